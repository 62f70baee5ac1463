/*
 * Converts a colour held as four doubles to and from the host's RGB record (on an 8-bit or 16-bit
 * scale), its theme record, and a packed integer with one byte per channel. The anonymous helpers
 * hold the shared scaling. ThemeChannels pairs each colour channel with its theme field, so one
 * walk serves both directions; the lambda's parameter types decide which side gets written.
 */
#include "core/geometry/aipColor.h"

#include "core/geometry/NumericUtils.h"
#include "core/geometry/ValueFields.h"

namespace qen {
namespace aip {

namespace {

// Only the 16-bit range code selects 65535; any other code means 255.
double fullScale(int32_t rangeCode) { return rangeCode == kHostColorDepth16Bit ? 65535.0 : 255.0; }

// The three channels of a colour with the host's theme record, in either direction.
struct ThemeChannels {
  template <class F, class C, class T>
  static void each(F&& f, C& color, T& theme) {
    f(color.a, theme.alpha);
    f(color.r, theme.red);
    f(color.g, theme.green);
    f(color.b, theme.blue);
  }
};

// Truncates toward zero: a channel of 0.5 gives 127.5 and then 127, where toHostRGB with the 255
// scale would round it to 128.
uint8_t truncatedByte(double channel) {
  return static_cast<uint8_t>(static_cast<uint64_t>(utils::truncateToInteger(channel * 255)));
}

// Red comes from the low byte, green from the next and blue from the third; a byte of 0x80 gives
// 128 / 255, about 0.502.
double byteChannel(HostPackedColor packed, int shift) { return ((packed >> shift) & 0xFF) / 255.0; }

}  // namespace

Color::Color() : r(0), g(0), b(0), a(1) {}

Color::Color(double r, double g, double b, double a) : r(r), g(g), b(b), a(a) {}

Color::Color(const Color& other) : r(other.r), g(other.g), b(other.b), a(other.a) {}

Color::Color(const HostRGBColor& host, int32_t rangeCode)
    : r(host.red / fullScale(rangeCode)),
      g(host.green / fullScale(rangeCode)),
      b(host.blue / fullScale(rangeCode)),
      a(1) {}

Color::Color(const HostThemeColor& host) : Color() { setHostThemeColor(host); }

Color::Color(HostPackedColor packed) : Color() { setPackedRGB(packed); }

Color::~Color() {}

HostRGBColor& Color::toHostRGB(HostRGBColor& out, int32_t rangeCode) const {
  out = HostRGBColor{0, 0, 0};
  const double scale = fullScale(rangeCode);
  auto channel = [scale](double c) {
    return static_cast<uint16_t>(static_cast<uint64_t>(utils::roundToInteger(c * scale)));
  };
  out.red = channel(r);
  out.green = channel(g);
  out.blue = channel(b);
  return out;
}

void Color::lighten(double factor) {
  // c * factor + c is c(1 + factor): 0.6 with factor 0.5 gives 0.9, and with factor 1 gives 1.2,
  // which is held at 1. Alpha is left untouched.
  for (double* c : {&r, &g, &b}) *c = utils::minOfList(*c * factor + *c, 1.0);
}

void Color::darken(double factor) {
  // 0.6 with factor 0.5 gives 0.3; factor 2 gives -0.6, which is held at 0. Alpha is left
  // untouched.
  for (double* c : {&r, &g, &b}) *c = utils::maxOfList(*c - *c * factor, 0.0);
}

HostThemeColor& Color::toHostThemeColor(HostThemeColor& out) const {
  // Writes from this colour into out. Alpha goes into the theme record too, unlike the RGB and
  // packed forms.
  ThemeChannels::each([](double channel, double& field) { field = channel; }, *this, out);
  return out;
}

Color& Color::operator=(const Color& other) {
  geo::fields::copy<geo::fields::RGBA>(other, *this);
  return *this;
}

Color& Color::setPackedRGB(HostPackedColor packed) {
  r = byteChannel(packed, 0);
  g = byteChannel(packed, 8);
  b = byteChannel(packed, 16);
  a = 1;
  return *this;
}

Color& Color::setHostThemeColor(const HostThemeColor& host) {
  ThemeChannels::each([](double& channel, double field) { channel = field; }, *this, host);
  return *this;
}

HostPackedColor Color::toPackedRGB() const {
  return HostPackedColor(truncatedByte(r)) | HostPackedColor(truncatedByte(g)) << 8 |
         HostPackedColor(truncatedByte(b)) << 16;
}

Color Color::black() { return Color(0, 0, 0, 1); }

Color Color::darkGrey() { return Color(0.25, 0.25, 0.25, 1); }

Color Color::red() { return Color(1, 0, 0, 1); }

}  // namespace aip
}  // namespace qen
