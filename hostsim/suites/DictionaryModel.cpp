// The dictionary model's own operations (DictionarySuites.h): keys, art dictionaries and unique
// ids, and how unique-id names are written.
#include <cstdio>

#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DictionarySuites.h"

namespace hostsim {

// The handle passes isKnown before the cast. The object must then be of the asked kind and still
// referenced, so a released object (refs 0) or one of another kind gives null.
DictionaryModel::Object* DictionaryModel::held(const void* handle, Kind kind) const {
  if (!isKnown(handle)) return nullptr;
  auto* object = const_cast<Object*>(static_cast<const Object*>(handle));
  return object->kind == kind && object->refs > 0 ? object : nullptr;
}

// Keys are interned: the same text always gives the same handle, the address of its heap string,
// which stays put while that key lives.
HostDictKey DictionaryModel::key(const std::string& text) {
  std::unique_ptr<std::string>& interned = keys[text];
  if (!interned) interned = std::make_unique<std::string>(text);
  return reinterpret_cast<HostDictKey>(interned.get());
}

// A linear search over every key, since a handle is only an address. An unknown handle gives null.
const std::string* DictionaryModel::keyText(HostDictKey key) const {
  for (const auto& known : keys)
    if (reinterpret_cast<HostDictKey>(known.second.get()) == key) return known.second.get();
  return nullptr;
}

// Made on the first request and kept for that art from then on.
DictionaryModel::Dictionary& DictionaryModel::dictionaryOf(const HostArt& art) {
  Dictionary*& dictionary = artDictionaries[&art];
  if (!dictionary) dictionary = &make<Dictionary>();
  return *dictionary;
}

// A linear search over every art's id; the first with the name wins.
DictionaryModel::UID* DictionaryModel::uidNamed(const std::string& name) const {
  for (const auto& owned : artUIDs)
    if (owned.second->name == name) return owned.second;
  return nullptr;
}

// An existing id is returned even when `name` differs from its name. Only with `create` set is a
// new one made.
DictionaryModel::UID* DictionaryModel::uidOf(const HostArt& art, bool create, const std::string& name) {
  auto found = artUIDs.find(&art);
  if (found != artUIDs.end()) return found->second;
  if (!create) return nullptr;
  // With no name given, ID1, ID2 and so on are tried, skipping any in use. A given name is kept
  // even if another art already has it.
  UID& made = make<UID>();
  made.art = const_cast<HostArt*>(&art);
  // A made name is new to every document; a given one is the document's affair.
  made.name = name;
  while (made.name.empty() || (name.empty() && uidNamed(made.name))) made.name = "ID" + std::to_string(++madeNames);
  artUIDs[&art] = &made;
  return &made;
}

// The sum of refs over all objects; 0 means the plug-in holds nothing.
int32_t DictionaryModel::outstandingReferences() const {
  int32_t total = 0;
  for (const auto& object : objects) total += object->refs;
  return total;
}

namespace {

// The code point at `at` of UTF-8 text and its length in bytes; a malformed byte stands alone.
uint32_t codePointAt(const std::string& text, size_t at, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  // The lead byte sets the length: below 0x80 one byte, from 0xC0 two, from 0xE0 three, from 0xF0
  // four. A continuation byte as lead stays one byte. For example, 0xE2 0x82 0xAC gives length 3
  // and code point 0x20AC.
  length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text falls back to the lone lead byte.
  if (at + length > text.size()) length = 1;
  if (length == 1) return lead;
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(at + i) & 0x3F);
  return code;
}

bool escapesCharacter(uint32_t code) {
  // Every printable ASCII punctuation mark escapes except ':' and '_'. Space, letters and digits
  // do not, and neither does any non-ASCII code point besides the six listed.
  const bool punctuation = (code >= 0x21 && code <= 0x2F) || (code >= 0x3B && code <= 0x40) ||
                           (code >= 0x5B && code <= 0x5E) || code == 0x60 || (code >= 0x7B && code <= 0x7E);
  return punctuation || code == 0xA9 || code == 0xAE || code == 0x2013 || code == 0x2014 || code == 0x20AC ||
         code == 0x2122;
}

}  // namespace

std::string escapedUIDName(const std::string& name) {
  std::string written;
  for (size_t at = 0, length = 0; at < name.size(); at += length) {
    const uint32_t code = codePointAt(name, at, length);
    // An escaped character is written as _x<hex>_, so '-' becomes _x2D_. A leading digit escapes
    // too, so "3a" becomes "_x33_a". Everything else, malformed bytes included, is copied as it
    // stands.
    if (escapesCharacter(code) || (at == 0 && code >= '0' && code <= '9')) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "_x%X_", static_cast<unsigned>(code));
      written += escape;
    } else {
      written.append(name, at, length);
    }
  }
  return written;
}

}  // namespace hostsim
