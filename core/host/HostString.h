// Host Unicode strings ("AI Unicode String Suite") and the text conversions that go through them.
//
// Operations that ask the host throw ai::Error with the host's code when it fails them; length,
// toWide, toWCHARStr and release pass the host's answer on unchanged. Without the suite every
// operation answers its neutral value (an empty holder, 0, an empty string).
#pragma once

#include <cstdint>
#include <string>

#include "core/host/HostHandle.h"
#include "platform/host/AIUnicodeStringSuite.h"

namespace ai {
class WCHARStr;
}

namespace qen {
namespace aip {

// Gives a host string back, only while the suite is acquired: after shut-down has given the suite
// back there is nothing to give the string back to.
void disposeHostString(HostUnicodeString str);

// Holds one host Unicode string and gives it back when destroyed.
class HostString {
 public:
  // Always asks the host, also for an empty string.
  static HostString fromBytes(const std::string& bytes, int32_t encoding);
  // The text up to its NUL; null gives the empty holder.
  static HostString fromCString(const char* text, int32_t encoding);
  // NUL-terminated UTF-16; null gives the empty holder.
  static HostString fromUtf16(const char16_t* text);
  static HostString fromWide(const ai::WCHARStr& text);
  // count copies of the code point; count 0 gives the empty holder without asking the host.
  static HostString fromCodePoint(int32_t count, uint32_t codePoint);

  void append(const HostString& other);
  // Copies the other string's value into this one.
  void assign(const HostString& other);
  uint32_t charAt(int32_t index) const;
  // The number of positions charAt indexes.
  int32_t length() const;
  std::string toEncoded(int32_t encoding) const;
  // Empty when the host hands back no buffer.
  std::u16string toWide() const;
  ai::WCHARStr toWCHARStr() const;
  // Gives the string back (only when the suite is acquired) and empties the holder.
  void release();

  HostUnicodeString handle() const { return handle_.get(); }
  // Empties the holder and hands out its variable, for a host call that makes a string into it.
  HostUnicodeString* out();

 private:
  UniqueHostHandle<HostUnicodeString, &disposeHostString> handle_;
};

// UTF-8 text up to its first NUL, as a new host string.
HostString utf8ToHostString(const std::string& text);
std::string hostStringToUtf8(const HostString& text);
// Both convert the text up to its first NUL.
std::string utf16ToUtf8(const std::u16string& text);
std::u16string utf8ToUtf16(const std::string& text);
// One host character per element, through the host string.
std::string utf32ToUtf8(const std::u32string& text);
std::u32string utf8ToUtf32(const std::string& text);
std::string toLowerASCII(const std::string& text);
int32_t countOccurrences(const std::string& text, const std::string& search);

}  // namespace aip
}  // namespace qen

namespace ai {

// UTF-16 text taken from a host string.
class WCHARStr {
 public:
  explicit WCHARStr(const qen::aip::HostString& text);
  explicit WCHARStr(std::u16string text);
  virtual ~WCHARStr();

  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace ai
