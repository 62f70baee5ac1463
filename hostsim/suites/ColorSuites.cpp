// "AI Custom Color Suite" and "AI Color Conversion Suite" over the in-memory model.
#include "hostsim/suites/ColorSuites.h"

#include <algorithm>
#include <cmath>

#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIColorConversionSuite.h"
#include "platform/host/AICustomColorSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kCustomSuite = kHostSuiteName<AICustomColorSuite>;
constexpr const char* kConversionSuite = kHostSuiteName<AIColorConversionSuite>;

// D65 white of sRGB.
const double kWhiteX = 0.95047;
const double kWhiteY = 1.0;
const double kWhiteZ = 1.08883;

struct RGB {
  double r, g, b;
};

double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The inverse encoding, clamped to 0..1 so that a Lab colour outside the sRGB gamut still gives a
// usable component.
double encoded(double c) { return clamp01(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055); }
// CIE Lab's f: the cube root above (6/29)^3 = 216/24389, about 0.008856, and the linear segment
// below it, which meets the cube root at that point.
double labF(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }
// Inverse of labF. It picks the branch by comparing f cubed with the same threshold.
double labInverse(double f) { return f * f * f > 216.0 / 24389 ? f * f * f : (116 * f - 16) * 27 / 24389; }

// Reads componentCount(space) floats from `in` without a length check, so the caller must supply
// that many. CMYK multiplies each complement by the complement of K: C = 0.2 with K = 0.5 gives r
// = 0.8 * 0.5 = 0.4.
bool toRGB(int32_t space, const float* in, RGB& out) {
  switch (space) {
    case kHostGraySpace: out = {in[0], in[0], in[0]}; return true;
    case kHostRGBSpace: out = {in[0], in[1], in[2]}; return true;
    case kHostCMYKSpace:
      out = {(1 - in[0]) * (1 - in[3]), (1 - in[1]) * (1 - in[3]), (1 - in[2]) * (1 - in[3])};
      return true;
    case kHostLabSpace: {
      // Lab goes back through XYZ scaled by the D65 white, then the linear-sRGB matrix and the
      // encoding. For example, L = 100 with a = b = 0 gives fy = 1, XYZ equal to the white itself,
      // and r, g and b of about 1.
      const double fy = (in[0] + 16) / 116;
      const double x = kWhiteX * labInverse(fy + in[1] / 500.0);
      const double y = kWhiteY * labInverse(fy);
      const double z = kWhiteZ * labInverse(fy - in[2] / 200.0);
      out = {encoded(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
             encoded(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
             encoded(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
      return true;
    }
    // An unknown space leaves `out` unwritten and answers false.
    default: return false;
  }
}

bool fromRGB(const RGB& in, int32_t space, float* out) {
  switch (space) {
    // Gray uses weights of 0.30, 0.59 and 0.11, so pure red becomes gray 0.30.
    case kHostGraySpace: out[0] = float(0.30 * in.r + 0.59 * in.g + 0.11 * in.b); return true;
    case kHostRGBSpace: out[0] = float(in.r), out[1] = float(in.g), out[2] = float(in.b); return true;
    case kHostCMYKSpace: {
      // K is what the brightest channel leaves. C, M and Y are each channel's shortfall from that
      // brightest value, relative to it. For example, r, g, b = 0.5, 0.25, 0 gives k = 0.5, c = 0,
      // m = 0.5 and y = 1. Black (rest = 0) gives zero chromatic components instead of dividing by
      // zero.
      const double k = 1 - std::max({in.r, in.g, in.b});
      const double rest = 1 - k;
      out[3] = float(k);
      out[0] = float(rest > 0 ? (rest - in.r) / rest : 0);
      out[1] = float(rest > 0 ? (rest - in.g) / rest : 0);
      out[2] = float(rest > 0 ? (rest - in.b) / rest : 0);
      return true;
    }
    case kHostLabSpace: {
      // Each component is decoded to linear light, turned into XYZ by the sRGB matrix, divided by
      // the D65 white and passed through labF. White 1, 1, 1 gives fy of about 1, so L is about
      // 100 and a and b are about 0.
      const double r = linear(in.r), g = linear(in.g), b = linear(in.b);
      const double fx = labF((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX);
      const double fy = labF((0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY);
      const double fz = labF((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ);
      out[0] = float(116 * fy - 16), out[1] = float(500 * (fx - fy)), out[2] = float(200 * (fy - fz));
      return true;
    }
    default: return false;
  }
}

// The number of floats in a sample of the space. A 0 marks an unknown space, which convertSample
// treats as failure.
int componentCount(int32_t space) {
  switch (space) {
    case kHostGraySpace: return 1;
    case kHostRGBSpace:
    case kHostLabSpace: return 3;
    case kHostCMYKSpace: return 4;
    default: return 0;
  }
}

HostErr convertSampleColor(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination,
                           const int32_t* options, bool* inGamut) {
  Host& host = Host::current();
  auto& state = host.state<ColorConversionState>();
  if (HostErr error = enterEntry(host, state, kConversionSuite, 2)) return error;
  if (!source || !destination || !options || !inGamut) return invalidCall(state);
  // The options word is kept before converting, so it is recorded even when the conversion fails.
  // `inGamut` is set true on every success and never false.
  state.lastOptions = *options;
  if (!convertSample(sourceSpace, source, destinationSpace, destination)) return invalidCall(state);
  *inGamut = true;
  return kHostNoErr;
}

HostErr newCustomColor(const HostCustomColor* definition, HostUnicodeString name, HostCustomColorHandle* color) {
  Host& host = Host::current();
  auto& state = host.state<CustomColorState>();
  if (HostErr error = enterEntry(host, state, kCustomSuite, 0)) return error;
  if (!definition || !color) return invalidCall(state);
  *color = state.define(hostStringText(host, name), *definition);
  return kHostNoErr;
}

HostErr getCustomColor(HostCustomColorHandle color, HostCustomColor* definition) {
  Host& host = Host::current();
  auto& state = host.state<CustomColorState>();
  // The looked-up colour (null for a handle that define never gave out) goes to enterEntry
  // together with the action to run on it. Inside, a null out-pointer is an invalid call.
  return enterEntry(host, state, kCustomSuite, 2, state.find(color), [&](CustomColorState::Color& found) {
    if (!definition) return invalidCall(state);
    *definition = found.definition;
    return kHostNoErr;
  });
}

HostErr getCustomColorName(HostCustomColorHandle color, HostUnicodeString name) {
  Host& host = Host::current();
  auto& state = host.state<CustomColorState>();
  return enterEntry(host, state, kCustomSuite, 4, state.find(color), [&](CustomColorState::Color& found) {
    // Writing the name into the plug-in's string can fail, and that answers an invalid call.
    return setHostStringText(host, name, found.name) ? kHostNoErr : invalidCall(state);
  });
}

void install(Host& host) {
  AICustomColorSuite custom;
  custom.NewCustomColor = &newCustomColor;
  custom.GetCustomColor = &getCustomColor;
  custom.GetCustomColorName = &getCustomColorName;
  host.provide(custom);
  AIColorConversionSuite conversion;
  conversion.ConvertSampleColor = &convertSampleColor;
  host.provide(conversion);
}

HOSTSIM_SUITES(install);

}  // namespace

bool convertSample(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination) {
  const int count = componentCount(destinationSpace);
  if (!componentCount(sourceSpace) || !count) return false;
  // The same space copies the components without the trip through RGB, which could change them.
  // For example, CMYK with C = M = Y = 0.2 and K = 0 would come back as K = 0.2 with no C, M or Y.
  if (sourceSpace == destinationSpace) {
    std::copy(source, source + count, destination);
    return true;
  }
  RGB rgb;
  return toRGB(sourceSpace, source, rgb) && fromRGB(rgb, destinationSpace, destination);
}

// A handle is only a pointer cast. Checking it against `known_` first means a handle that define
// did not make gives null instead of being dereferenced.
CustomColorState::Color* CustomColorState::find(HostCustomColorHandle handle) {
  Color* color = reinterpret_cast<Color*>(handle);
  return known_.count(color) ? color : nullptr;
}

HostCustomColorHandle CustomColorState::findByName(const std::string& name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : reinterpret_cast<HostCustomColorHandle>(found->second);
}

// Each colour is allocated on its own, so its address, which is its handle, stays put as `colors`
// grows. byName_ and known_ both index that address.
HostCustomColorHandle CustomColorState::define(const std::string& name, const HostCustomColor& definition) {
  if (HostCustomColorHandle existing = findByName(name)) return existing;
  colors.push_back(std::make_unique<Color>(Color{name, definition}));
  byName_.emplace(name, colors.back().get());
  known_.insert(colors.back().get());
  return reinterpret_cast<HostCustomColorHandle>(colors.back().get());
}

}  // namespace hostsim
