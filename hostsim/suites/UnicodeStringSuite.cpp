// "AI Unicode String Suite": strings with real text, converted through the system's code pages.
#include "hostsim/suites/UnicodeStringSuite.h"

#include <cstring>
#include <vector>

#include "hostsim/suites/BlocksSuite.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinNls.h"

namespace hostsim {

namespace {

// The suite name every entry point passes to enterEntry, together with its own entry number (0 for
// Initialize up to 37 for GetAs).
constexpr const char* kSuite = kHostSuiteName<AIUnicodeStringSuite>;
// The highest code point InitializeChar accepts; a larger one is refused as an invalid call.
constexpr uint32_t kLargestCodePoint = 0x10FFFF;

// Every entry point reads the state of Host::current(), so the suite needs a current host; the
// exported helpers at the end take the host instead.
UnicodeStringState& strings() { return Host::current().state<UnicodeStringState>(); }

// Null when str is not a key of live, which covers null handles and strings already destroyed.
std::u16string* find(UnicodeStringState& state, HostUnicodeString str) {
  auto found = state.live.find(str);
  return found == state.live.end() ? nullptr : found->second.get();
}

// The handle is the address of the heap string itself, so it stays unique while the string lives;
// the map owns the string until destroy erases it.
HostUnicodeString make(UnicodeStringState& state, std::u16string text) {
  auto owned = std::make_unique<std::u16string>(std::move(text));
  auto handle = reinterpret_cast<HostUnicodeString>(owned.get());
  state.live.emplace(handle, std::move(owned));
  return handle;
}

// Stores the text into *str: a new string when it is null, else the live string it names.
HostErr store(HostUnicodeString* str, std::u16string text) {
  // A null handle gets a fresh string, so Append or Assign into a null *str creates one instead of
  // failing.
  if (!*str) {
    *str = make(strings(), std::move(text));
    return kHostNoErr;
  }
  std::u16string* target = find(strings(), *str);
  // A non-null handle that is not live is refused, and *str is left as it was.
  if (!target) return invalidCall(strings());
  *target = std::move(text);
  return kHostNoErr;
}

// False only for an encoding other than platform or UTF-8, or for UTF-8 that MultiByteToWideChar
// turns into no units; out is cleared first in every case.
bool decode(const char* bytes, int32_t count, int32_t encoding, std::u16string& out) {
  out.clear();
  // Empty input decodes to an empty string for any encoding, even an unknown one.
  if (count == 0) return true;
  if (encoding == kHostPlatformEncoding) {
    // Each byte becomes the unit of the same value (byte 0xE9 becomes U+00E9); the unsigned char
    // cast keeps bytes above 0x7F from sign-extending.
    for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>(bytes[i]));
    return true;
  }
  if (encoding != kHostUtf8Encoding) return false;
  // The first call measures the units needed and the second fills the resized buffer; the result
  // counts only if both agree.
  const int units = MultiByteToWideChar(CP_UTF8, 0, bytes, count, nullptr, 0);
  out.resize(static_cast<size_t>(units));
  return units > 0 && MultiByteToWideChar(CP_UTF8, 0, bytes, count, &out[0], units) == units;
}

bool encode(const std::u16string& text, int32_t encoding, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  if (encoding == kHostPlatformEncoding) {
    for (char16_t unit : text) out.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    return true;
  }
  if (encoding != kHostUtf8Encoding) return false;
  const int count = static_cast<int>(text.size());
  // The same two-pass measure-then-fill as decode, in the other direction.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes));
  return bytes > 0 && WideCharToMultiByte(CP_UTF8, 0, text.data(), count, &out[0], bytes, nullptr, nullptr) == bytes;
}

// A null string reads as empty; an unknown one is refused.
bool textOf(HostUnicodeString str, std::u16string& out) {
  out.clear();
  if (!str) return true;
  const std::u16string* text = find(strings(), str);
  if (!text) return false;
  out = *text;
  return true;
}

HostErr initialize(HostUnicodeString* str, const char* bytes, int32_t byteCount, int32_t encoding) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 0)) return error;
  // A null bytes pointer is allowed only with a zero count, which makes an empty string.
  if (!str || byteCount < 0 || (!bytes && byteCount > 0)) return invalidCall(strings());
  std::u16string text;
  // Bytes that fail to decode leave *str unchanged.
  if (!decode(bytes, byteCount, encoding, text)) return invalidCall(strings());
  *str = make(strings(), std::move(text));
  return kHostNoErr;
}

HostErr initializeUtf16(HostUnicodeString* str, const char16_t* text, int32_t length) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 1)) return error;
  if (!str || length < -1 || (!text && length != 0)) return invalidCall(strings());
  // -1 means the text ends at its first zero unit, which is counted here.
  if (length == -1) length = static_cast<int32_t>(std::char_traits<char16_t>::length(text));
  *str = make(strings(), length ? std::u16string(text, static_cast<size_t>(length)) : std::u16string());
  return kHostNoErr;
}

HostErr initializeChar(HostUnicodeString* str, int32_t count, uint32_t codePoint) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 2)) return error;
  // A zero count makes an empty string, but the code point is still checked first.
  if (!str || count < 0 || codePoint > kLargestCodePoint) return invalidCall(strings());
  std::u16string one;
  if (codePoint < 0x10000) {
    one.push_back(static_cast<char16_t>(codePoint));
  } else {
    // Above 0xFFFF a surrogate pair is built, e.g. U+1F600: 0x1F600 - 0x10000 = 0xF600, high
    // 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
    one.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
    one.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
  }
  std::u16string text;
  // The result holds count copies of the one or two units, so its Length is count or twice count.
  for (int32_t i = 0; i < count; ++i) text += one;
  *str = make(strings(), std::move(text));
  return kHostNoErr;
}

HostErr destroy(HostUnicodeString str) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 3)) return error;
  // erase returns zero for a null, unknown or already destroyed handle, and that is refused.
  if (!strings().live.erase(str)) return invalidCall(strings());
  return kHostNoErr;
}

HostErr append(HostUnicodeString* str, HostUnicodeString other) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 4)) return error;
  std::u16string head, tail;
  // Both texts are copied before storing, so appending a string to itself doubles it, e.g. "ab"
  // gives "abab".
  if (!str || !textOf(*str, head) || !textOf(other, tail)) return invalidCall(strings());
  return store(str, head + tail);
}

HostErr assign(HostUnicodeString* str, HostUnicodeString other) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 6)) return error;
  std::u16string value;
  if (!str || !textOf(other, value)) return invalidCall(strings());
  return store(str, std::move(value));
}

HostErr charAt(HostUnicodeString str, int32_t index, uint32_t* codePoint) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, strings(), kSuite, 8)) return error;
  std::u16string text;
  // index counts UTF-16 units, so each half of a surrogate pair comes back as its own code point.
  if (!codePoint || !textOf(str, text) || index < 0 || static_cast<size_t>(index) >= text.size())
    return invalidCall(strings());
  *codePoint = text[static_cast<size_t>(index)];
  return kHostNoErr;
}

int32_t length(HostUnicodeString str) {
  // The result of enterEntry is not checked, so a count is returned even when entry fails; an
  // unknown handle is reported through invalidCall and reads as 0.
  enterEntry(Host::current(), strings(), kSuite, 16);
  std::u16string text;
  if (!textOf(str, text)) invalidCall(strings());
  return static_cast<int32_t>(text.size());
}

// An injected failure hands out no buffer, as a host without one would.
int32_t getUtf16Buffer(HostUnicodeString str, const char16_t** buffer) {
  const bool refused = enterEntry(Host::current(), strings(), kSuite, 36) != kHostNoErr;
  // A null handle is allowed and gives a null buffer and length 0; only an unknown non-null handle
  // is refused.
  std::u16string* text = str ? find(strings(), str) : nullptr;
  if (!buffer || (str && !text)) {
    invalidCall(strings());
    return 0;
  }
  *buffer = text && !refused ? text->c_str() : nullptr;
  // The length is returned even when the buffer itself was withheld.
  return text ? static_cast<int32_t>(text->size()) : 0;
}

// An injected failure still hands out the block, as a host that fails late in a conversion may.
HostErr getAs(HostUnicodeString str, int32_t encoding, HostByteBuffer* buffer, uint32_t* byteCount) {
  Host& host = Host::current();
  const HostErr injected = enterEntry(host, strings(), kSuite, 37);
  std::u16string text;
  std::string bytes;
  if (!buffer || !byteCount || !textOf(str, text) || !encode(text, encoding, bytes)) return invalidCall(strings());
  // One extra byte so the block ends in a zero byte; count and *byteCount leave it out.
  void* block = allocateHostBlock(host, bytes.size() + 1);
  std::memcpy(block, bytes.c_str(), bytes.size() + 1);
  buffer->block = block;
  buffer->count = static_cast<uint32_t>(bytes.size());
  *byteCount = buffer->count;
  // The injected error, or kHostNoErr, is returned only after the block is filled.
  return injected;
}

void install(Host& host) {
  AIUnicodeStringSuite suite;
  suite.Initialize = &initialize;
  suite.InitializeUTF16 = &initializeUtf16;
  suite.InitializeChar = &initializeChar;
  suite.Destroy = &destroy;
  suite.Append = &append;
  suite.Assign = &assign;
  suite.CharAt = &charAt;
  suite.Length = &length;
  suite.GetUTF16Buffer = &getUtf16Buffer;
  suite.GetAs = &getAs;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

HostUnicodeString newHostString(Host& host, const std::string& utf8) {
  std::u16string text;
  // decode's result is not checked: UTF-8 that converts to no units leaves an empty string.
  decode(utf8.data(), static_cast<int32_t>(utf8.size()), kHostUtf8Encoding, text);
  return make(host.state<UnicodeStringState>(), std::move(text));
}

std::string hostStringText(Host& host, HostUnicodeString str) {
  std::string text;
  // A null or unknown handle leaves text empty.
  if (const std::u16string* value = find(host.state<UnicodeStringState>(), str))
    encode(*value, kHostUtf8Encoding, text);
  return text;
}

bool setHostStringText(Host& host, HostUnicodeString str, const std::string& utf8) {
  std::u16string* value = find(host.state<UnicodeStringState>(), str);
  if (!value) return false;
  // Decodes straight into the live string, so the handle callers hold stays the same.
  decode(utf8.data(), static_cast<int32_t>(utf8.size()), kHostUtf8Encoding, *value);
  return true;
}

}  // namespace hostsim
