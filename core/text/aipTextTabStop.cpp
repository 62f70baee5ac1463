/*
 * Converts the tab stop's text and character between the engine's UTF-16 and UTF-8 through
 * HostString, reading into a fixed-size buffer and checking the single character for surrogates.
 */
#include "core/text/aipTextTabStop.h"

#include <vector>

#include "core/host/HostString.h"

namespace qen {
namespace aip {

namespace {
constexpr int32_t kTextCapacity = 511;

bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

std::string utf8Of(const char16_t* terminated) {
  HostString host = HostString::fromUtf16(terminated);
  return hostStringToUtf8(host);
}
}  // namespace

std::string TextTabStop::textAt36() const {
  std::vector<char16_t> buffer(kTextCapacity + 1, u'\0');
  wrapper.getTextAt36(buffer.data(), kTextCapacity);
  // Forces a terminator even if the engine fills all 511 units, so utf8Of stops inside the
  // 512-unit buffer.
  buffer[kTextCapacity] = u'\0';
  return utf8Of(buffer.data());
}

void TextTabStop::setTextAt40(const std::string& text) const {
  const std::u16string units = utf8ToHostString(text).toWide();
  wrapper.setTextAt40(units.c_str());
}

std::string TextTabStop::charAt44() const {
  const char16_t unit[2] = {wrapper.getCharAt44(), u'\0'};
  // A lone surrogate is no character: nothing to convert.
  return isSurrogate(unit[0]) ? std::string() : utf8Of(unit);
}

void TextTabStop::setCharAt48(const std::string& text) const {
  if (text.empty()) return;
  const std::u16string units = utf8ToHostString(text).toWide();
  // Only a unit outside 0xD800 to 0xDFFF passes: "é" is sent as one unit, while an emoji begins
  // with a surrogate and is refused.
  if (units.empty() || isSurrogate(units[0])) return;
  wrapper.setCharAt48(units[0]);
}

}  // namespace aip
}  // namespace qen
