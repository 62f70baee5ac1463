#include "hostsim/DocumentDictionaries.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DictionarySuites.h"

namespace hostsim {

namespace {

using json = nlohmann::json;
using Model = DictionaryModel;

constexpr size_t kUIDNameLimit = 1024;
constexpr double kRealLimit = 3.4028234663852886e38;

// A dictionary value read from the file, to be made in the model at the commit.
struct StagedValue {
  int32_t type = kHostUnknownEntry;
  json scalar;
  // Dictionaries: keys with their values; arrays: values under empty keys.
  std::vector<std::pair<std::string, StagedValue>> members;
  // A unique-id reference: the unique id's name.
  std::string uidName;
};

// What the art's dictionary refers to: unique-id names with their JSON paths.
using References = std::vector<std::pair<std::string, DocumentValue>>;

StagedValue readValue(const DocumentValue& value, References& references);

StagedValue readMembers(const DocumentValue& value, int32_t type, References& references) {
  StagedValue staged;
  staged.type = type;
  if (type == kHostArrayEntry) {
    for (const DocumentValue& element : value.asList()) staged.members.emplace_back("", readValue(element, references));
    return staged;
  }
  for (auto member = value.json().begin(); member != value.json().end(); ++member) {
    const DocumentValue memberValue(member.value(), value.path() + "." + member.key());
    if (member.key().empty()) memberValue.fail("a dictionary key must not be empty");
    staged.members.emplace_back(member.key(), readValue(memberValue, references));
  }
  return staged;
}

// true/false, integers (32 bits), reals (within a 32-bit float's range), text, arrays, objects
// (dictionaries) and {"uid": "name"} (a reference to the art whose unique id has that name).
StagedValue readValue(const DocumentValue& value, References& references) {
  const json& raw = value.json();
  StagedValue staged;
  staged.scalar = raw;
  if (raw.is_boolean()) {
    staged.type = kHostBooleanEntry;
  } else if (raw.is_number_integer()) {
    value.asInteger(INT32_MIN, INT32_MAX);
    staged.type = kHostIntegerEntry;
  } else if (raw.is_number()) {
    value.asNumber(-kRealLimit, kRealLimit);
    staged.type = kHostRealEntry;
  } else if (raw.is_string()) {
    staged.type = kHostUnicodeStringEntry;
  } else if (raw.is_array()) {
    return readMembers(value, kHostArrayEntry, references);
  } else if (raw.is_object() && raw.size() == 1 && raw.contains("uid")) {
    staged.type = kHostUIDREFEntry;
    staged.uidName = value.member("uid").asText();
    references.emplace_back(staged.uidName, value.member("uid"));
  } else if (raw.is_object()) {
    return readMembers(value, kHostDictEntry, references);
  } else {
    value.fail("must be a boolean, number, text, array, object or {\"uid\": \"name\"}");
  }
  return staged;
}

// The model's entry for a staged value; unique ids are found among the document's art.
Model::Entry& makeEntry(Model& model, const StagedValue& staged, const ArtByUID& artByUID) {
  Model::Entry& entry = model.makeEntry(staged.type);
  switch (staged.type) {
    case kHostBooleanEntry: entry.boolean = staged.scalar.get<bool>(); break;
    case kHostIntegerEntry: entry.integer = staged.scalar.get<int32_t>(); break;
    case kHostRealEntry: entry.real = staged.scalar.get<double>(); break;
    case kHostUnicodeStringEntry: entry.text = staged.scalar.get<std::string>(); break;
    case kHostArrayEntry:
      entry.array = &model.make<Model::Array>();
      for (const auto& member : staged.members)
        entry.array->items.push_back(&makeEntry(model, member.second, artByUID));
      break;
    case kHostDictEntry:
      entry.dictionary = &model.make<Model::Dictionary>();
      for (const auto& member : staged.members)
        entry.dictionary->items[member.first] = &makeEntry(model, member.second, artByUID);
      break;
    case kHostUIDREFEntry:
      entry.reference = &model.make<Model::UIDRef>();
      entry.reference->uid = model.uidOf(*artByUID.at(staged.uidName), true, staged.uidName);
      break;
    default: break;
  }
  return entry;
}

}  // namespace

void readArtDictionary(DocumentBuild& build, HostArt& art, const DocumentValue& description) {
  Host* host = &build.host;
  HostArt* owner = &art;
  if (description.has("uid")) {
    const DocumentValue uid = description.member("uid");
    const std::string name = uid.asText();
    if (name.empty() || name.size() > kUIDNameLimit) uid.fail("must be 1 to 1024 bytes long");
    if (!build.artByUID.emplace(name, &art).second) uid.fail("names a unique id twice: \"" + name + "\"");
    build.onCommit([host, owner, name](HostDocument&) { host->state<Model>().uidOf(*owner, true, name); });
  }
  if (!description.has("dictionary")) return;
  const DocumentValue dictionary = description.member("dictionary");
  dictionary.object();
  auto references = std::make_shared<References>();
  auto staged = std::make_shared<StagedValue>(readMembers(dictionary, kHostDictEntry, *references));
  DocumentBuild* reading = &build;
  // References may name unique ids declared further on: checked once the whole file is read, and
  // made after every unique id.
  build.afterReading([reading, references, staged, host, owner] {
    for (const auto& reference : *references)
      if (!reading->artByUID.count(reference.first))
        reference.second.fail("names no unique id of the document: \"" + reference.first + "\"");
    // The build outlives its commit actions.
    reading->onCommit([host, owner, staged, reading](HostDocument&) {
      Model& model = host->state<Model>();
      Model::Dictionary& target = model.dictionaryOf(*owner);
      for (const auto& member : staged->members)
        target.items[member.first] = &makeEntry(model, member.second, reading->artByUID);
    });
  });
}

}  // namespace hostsim
