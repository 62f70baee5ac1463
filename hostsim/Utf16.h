// UTF-8 text as the UTF-16 the windows and the host's strings hold, and back, through the
// platform's conversion (malformed input becomes U+FFFD).
#pragma once

#include <string>

#include "platform/win/WinNls.h"

namespace hostsim {

inline std::u16string utf16Of(const std::string& utf8) {
  std::u16string text;
  const int count = static_cast<int>(utf8.size());
  const int units = count ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, nullptr, 0) : 0;
  if (units <= 0) return text;
  text.resize(static_cast<size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), count, &text[0], units);
  return text;
}

inline std::string utf8Of(const std::u16string& utf16) {
  std::string text;
  const LPCWSTR units = reinterpret_cast<LPCWSTR>(utf16.data());
  const int count = static_cast<int>(utf16.size());
  const int bytes = count ? WideCharToMultiByte(CP_UTF8, 0, units, count, nullptr, 0, nullptr, nullptr) : 0;
  if (bytes <= 0) return text;
  text.resize(static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, 0, units, count, &text[0], bytes, nullptr, nullptr);
  return text;
}

}  // namespace hostsim
