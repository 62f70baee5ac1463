/*
 * Implements HostString over the host's Unicode string suite and builds the text conversions on
 * it: each conversion makes a host string from its input and reads it back in the wanted form.
 * Every method looks the suite up itself and answers an empty holder, 0 or an empty string without
 * it. Host failures throw through ai::check, except in length and toWide, which pass the host's
 * answer on. A string made into a holder is given back by disposeHostString when the holder is
 * reset or destroyed.
 */
#include "core/host/HostString.h"

#include <cstring>

#include "core/host/HostBlock.h"
#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace aip {

namespace {

const AIUnicodeStringSuite* suite() { return hostSuite<AIUnicodeStringSuite>(); }

}  // namespace

void disposeHostString(HostUnicodeString str) {
  // Reads the table already held rather than asking hostSuite; with no table the string is not
  // given back.
  if (const auto* strings = static_cast<const AIUnicodeStringSuite*>(suitePointer<AIUnicodeStringSuite>().table))
    QEN_HOST_CALL(strings, Destroy, str);
}

HostString HostString::fromBytes(const std::string& bytes, int32_t encoding) {
  HostString made;
  // The length passed is the string's size, not a search for NUL, so bytes after an embedded NUL
  // are handed to the host as well.
  if (const AIUnicodeStringSuite* strings = suite())
    ai::check(strings->Initialize(made.handle_.address(), bytes.data(), static_cast<int32_t>(bytes.size()), encoding));
  return made;
}

HostString HostString::fromCString(const char* text, int32_t encoding) {
  HostString made;
  const AIUnicodeStringSuite* strings = suite();
  if (text && strings)
    ai::check(strings->Initialize(made.handle_.address(), text, static_cast<int32_t>(std::strlen(text)), encoding));
  return made;
}

HostString HostString::fromUtf16(const char16_t* text) {
  HostString made;
  const AIUnicodeStringSuite* strings = suite();
  // Length -1 is passed instead of a count, so the text must end in a NUL as the header requires.
  if (text && strings) ai::check(strings->InitializeUTF16(made.handle_.address(), text, -1));
  return made;
}

HostString HostString::fromWide(const ai::WCHARStr& text) { return fromUtf16(text.text().c_str()); }

HostString HostString::fromCodePoint(int32_t count, uint32_t codePoint) {
  HostString made;
  const AIUnicodeStringSuite* strings = suite();
  if (count != 0 && strings) ai::check(strings->InitializeChar(made.handle_.address(), count, codePoint));
  return made;
}

void HostString::append(const HostString& other) {
  if (const AIUnicodeStringSuite* strings = suite()) ai::check(strings->Append(handle_.address(), other.handle()));
}

void HostString::assign(const HostString& other) {
  if (const AIUnicodeStringSuite* strings = suite()) ai::check(strings->Assign(handle_.address(), other.handle()));
}

uint32_t HostString::charAt(int32_t index) const {
  uint32_t codePoint = 0;
  if (const AIUnicodeStringSuite* strings = suite()) ai::check(strings->CharAt(handle(), index, &codePoint));
  return codePoint;
}

int32_t HostString::length() const {
  const AIUnicodeStringSuite* strings = suite();
  return strings ? strings->Length(handle()) : 0;
}

std::string HostString::toEncoded(int32_t encoding) const {
  const AIUnicodeStringSuite* strings = suite();
  if (!strings) return std::string();
  HostByteBuffer buffer{0, nullptr};
  uint32_t count = 0;
  // The buffer is freed before ai::check can throw, so a failed call does not keep the host's
  // block; the text is copied only when the call succeeded and a block came back.
  const HostErr error = strings->GetAs(handle(), encoding, &buffer, &count);
  std::string text;
  if (error == kHostNoErr && buffer.block) text.assign(static_cast<const char*>(buffer.block), count);
  blockFreeHolder(buffer);
  ai::check(error);
  return text;
}

std::u16string HostString::toWide() const {
  const AIUnicodeStringSuite* strings = suite();
  if (!strings) return std::u16string();
  const char16_t* buffer = nullptr;
  const int32_t count = strings->GetUTF16Buffer(handle(), &buffer);
  if (!buffer || count <= 0) return std::u16string();
  return std::u16string(buffer, static_cast<size_t>(count));
}

ai::WCHARStr HostString::toWCHARStr() const { return ai::WCHARStr(toWide()); }

void HostString::release() { handle_.reset(); }

HostUnicodeString* HostString::out() {
  // The old string is given back first, so the host's new string does not overwrite a handle that
  // is still owned.
  release();
  return handle_.address();
}

HostString utf8ToHostString(const std::string& text) {
  return HostString::fromCString(text.c_str(), kHostUtf8Encoding);
}

std::string hostStringToUtf8(const HostString& text) { return text.toEncoded(kHostUtf8Encoding); }

std::string utf16ToUtf8(const std::u16string& text) {
  // Cuts at the first NUL: u"ab\0c" keeps "ab". With no NUL, find answers npos and substr keeps
  // the whole text.
  const ai::WCHARStr wide(text.substr(0, text.find(u'\0')));
  return HostString::fromWide(wide).toEncoded(kHostUtf8Encoding);
}

std::u16string utf8ToUtf16(const std::string& text) {
  const std::u16string wide = utf8ToHostString(text).toWCHARStr().text();
  return wide.substr(0, wide.find(u'\0'));
}

std::string utf32ToUtf8(const std::u32string& text) {
  HostString joined;
  // Each code point becomes a one-character host string appended in turn, so "abc" costs three
  // host strings and three appends.
  for (char32_t codePoint : text) joined.append(HostString::fromCodePoint(1, codePoint));
  return joined.toEncoded(kHostUtf8Encoding);
}

std::u32string utf8ToUtf32(const std::string& text) {
  const HostString host = HostString::fromBytes(text, kHostUtf8Encoding);
  std::u32string codePoints;
  const int32_t count = host.length();
  // Visits indices 0 to length()-1 with one charAt call each, so the result has one element per
  // host character.
  for (int32_t i = 0; i < count; ++i) codePoints.push_back(static_cast<char32_t>(host.charAt(i)));
  return codePoints;
}

std::string toLowerASCII(const std::string& text) { return utils::toLowerASCII(text); }

int32_t countOccurrences(const std::string& text, const std::string& search) {
  return utils::countOccurrences(text, search);
}

}  // namespace aip
}  // namespace qen

namespace ai {

WCHARStr::WCHARStr(const qen::aip::HostString& text) : text_(text.toWide()) {}

WCHARStr::WCHARStr(std::u16string text) : text_(std::move(text)) {}

WCHARStr::~WCHARStr() = default;

}  // namespace ai
