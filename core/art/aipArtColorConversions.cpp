// Gray, RGB, CMYK, Lab and HSB values of an implementation colour: through the host's colour
// conversion, except HSB, which the host does not know.
#include <cmath>
#include <initializer_list>

#include "core/art/aipArtColor.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIColorConversionSuite.h"

namespace qen {
namespace aip {

namespace {

// Sources of the conversion tables.
enum Source : int32_t {
  // The record a sample came from. OtherSource covers none, pattern, gradient and unreadable
  // custom colours, and makes each value function give its fixed default.
  OtherSource,
  GraySource,
  FourColorSource,
  ThreeColorSource,
  CustomFourColorSource,
  CustomThreeColorSource,
  CustomLabSource,
  LabSource,
  HSBSource,
};

// Values reach the caller with the host's sample precision.
double widen(double value) { return static_cast<float>(value); }

uint32_t channelByte(double value) { return static_cast<uint32_t>(utils::truncateToInteger(value * 255) & 0xFF); }

// Sector conversion: the normalised hue in degrees over 60 picks sector i, c is the chroma and m
// is added to every channel. For example, hue pi/3, s 1, v 1 gives h 1, i 1, c 1, x 1 - |1 - 1 + 1
// - 1| = 1, so RGB (1, 1, 0).
ArtColor::RGB rgbFromHSB(const ArtColor::HSB& hsb) {
  const double v = hsb.brightness;
  const double s = hsb.saturation;
  // With no saturation the colour is a gray and the hue is ignored.
  if (s <= 0) return ArtColor::RGB{widen(v), widen(v), widen(v)};
  const double h = geo::Angle(hsb.hue, core::kRadians).normalized().degrees() / 60;
  const int64_t i = utils::truncateToInteger(h);
  const double c = v * s;
  const double x = c * (1 - std::fabs(h - i + (i % 2) - 1));
  double rgb[3];
  switch (i) {
    case 0: rgb[0] = c, rgb[1] = x, rgb[2] = 0; break;
    case 1: rgb[0] = x, rgb[1] = c, rgb[2] = 0; break;
    case 2: rgb[0] = 0, rgb[1] = c, rgb[2] = x; break;
    case 3: rgb[0] = 0, rgb[1] = x, rgb[2] = c; break;
    case 4: rgb[0] = x, rgb[1] = 0, rgb[2] = c; break;
    default: rgb[0] = c, rgb[1] = 0, rgb[2] = x; break;
  }
  const double m = v - c;
  return ArtColor::RGB{widen(rgb[0] + m), widen(rgb[1] + m), widen(rgb[2] + m)};
}

// The hue comes from the largest channel, with red winning ties and then green. Brightness is the
// max and saturation is d / max. For example, (1, 0.5, 0) gives d 1, h 0.5, so hue 30 degrees
// stored as radians and saturation 1.
ArtColor::HSB hsbFromRGB(const ArtColor::RGB& rgb) {
  const double r = rgb.red, g = rgb.green, b = rgb.blue;
  const double max = std::fmax(r, std::fmax(g, b));
  const double d = max - std::fmin(r, std::fmin(g, b));
  // Equal channels have no hue. Returning here also avoids dividing by d, and by max when it is
  // zero.
  if (d <= 0) return ArtColor::HSB{0, 0, max};
  const double h = r >= max ? (g - b) / d : g >= max ? (b - r) / d + 2 : (r - g) / d + 4;
  // A normalised angle keeps its value in radians.
  return ArtColor::HSB{geo::Angle(h * 60, core::kDegrees).normalized().storedRadians, d / max, max};
}

}  // namespace

// The steps of the value functions are inline: a colour's channels run every one of them at once.
inline ArtColor::Sample ArtColor::sample() const {
  // Host kinds that match no case, and custom definitions of other kinds, leave this OtherSource
  // with zero components.
  Sample s{OtherSource, 0, {0, 0, 0, 0}};
  const auto take = [&s](int32_t source, int32_t space, std::initializer_list<double> values) {
    s.source = source;
    s.space = space;
    int n = 0;
    // The lists hold three or four values, so n stays within the four slots; RGB and Lab leave the
    // fourth slot zero.
    for (double value : values) s.values[n++] = static_cast<float>(value);
  };
  const HostPaintChannels& c = host_.c;
  switch (host_.kind) {
    // A gray is marked GraySource so that componentsIn always passes it through the host.
    case kHostGrayColor: take(GraySource, kHostCMYKSpace, {0, 0, 0, c.gray.gray}); break;
    case kHostFourColor:
      take(FourColorSource, kHostCMYKSpace, {c.four.cyan, c.four.magenta, c.four.yellow, c.four.black});
      break;
    case kHostThreeColor: take(ThreeColorSource, kHostRGBSpace, {c.three.red, c.three.green, c.three.blue}); break;
    case kHostCustomColor: {
      const HostCustomColor d = customDefinition();
      const HostCustomColorChannels& v = d.c;
      if (d.kind == kHostCustomFourColor)
        take(CustomFourColorSource, kHostCMYKSpace, {v.four.cyan, v.four.magenta, v.four.yellow, v.four.black});
      else if (d.kind == kHostCustomThreeColor)
        take(CustomThreeColorSource, kHostRGBSpace, {v.three.red, v.three.green, v.three.blue});
      else if (d.kind == kHostCustomLabColor)
        take(CustomLabSource, kHostLabSpace, {v.lab.L, v.lab.a, v.lab.b});
      break;
    }
    case kHostPatternColor:
    case kHostGradientColor: break;
    default:
      if (labFlag_) {
        take(LabSource, kHostLabSpace, {lab_.L, lab_.a, lab_.b});
      } else if (hsbFlag_) {
        // HSB is sampled as its RGB equivalent, which the host can convert.
        const RGB rgb = rgbFromHSB(hsb_);
        take(HSBSource, kHostRGBSpace, {rgb.red, rgb.green, rgb.blue});
      }
  }
  return s;
}

inline void ArtColor::componentsIn(const Sample& s, int32_t space, float (&out)[4]) const {
  // Cleared first, so a missing suite answers zeros.
  for (float& value : out) value = 0;
  // A gray is always put through the host, CMYK to CMYK included.
  if (s.space == space && s.source != GraySource) {
    for (int i = 0; i < 4; ++i) out[i] = s.values[i];
    return;
  }
  const AIColorConversionSuite* suite = hostSuite<AIColorConversionSuite>();
  if (!suite) return;
  const int32_t options = s.source == GraySource && (space == kHostRGBSpace || space == kHostLabSpace) ? 1 : 0;
  bool inGamut = false;
  QEN_HOST_CALL(suite, ConvertSampleColor, s.space, s.values, space, out, &options, &inGamut);
}

inline double ArtColor::grayOf(const Sample& s) const {
  switch (s.source) {
    case OtherSource: return 1.0;
    // A gray answers its stored level directly, without a host call.
    case GraySource: return widen(host_.c.gray.gray);
    default: {
      float level[4];
      componentsIn(s, kHostGraySpace, level);
      // Answers 1 minus the gray-space component, so a host answer of 0.2 gives 0.8.
      return widen(1 - double(level[0]));
    }
  }
}

inline ArtColor::RGB ArtColor::rgbOf(const Sample& s) const {
  if (s.source == OtherSource) return RGB{0, 0, 0};
  float v[4];
  componentsIn(s, kHostRGBSpace, v);
  return RGB{v[0], v[1], v[2]};
}

inline ArtColor::CMYK ArtColor::cmykOf(const Sample& s) const {
  // No source reads as full black (0, 0, 0, 1), whereas RGB and Lab read as zeros.
  if (s.source == OtherSource) return CMYK{0, 0, 0, 1};
  float v[4];
  componentsIn(s, kHostCMYKSpace, v);
  return CMYK{v[0], v[1], v[2], v[3]};
}

inline ArtColor::Lab ArtColor::labOf(const Sample& s) const {
  if (s.source == OtherSource) return Lab{0, 0, 0};
  float v[4];
  componentsIn(s, kHostLabSpace, v);
  return Lab{v[0], v[1], v[2]};
}

inline ArtColor::HSB ArtColor::hsbOf(const Sample& s, const RGB& rgb) const {
  // An HSB colour answers its stored values and keeps its hue even at saturation 0, where
  // hsbFromRGB would answer hue 0.
  return s.source == HSBSource ? hsb_ : hsbFromRGB(rgb);
}

double ArtColor::grayValue() const { return grayOf(sample()); }
ArtColor::RGB ArtColor::rgbValues() const { return rgbOf(sample()); }
ArtColor::CMYK ArtColor::cmykValues() const { return cmykOf(sample()); }
ArtColor::Lab ArtColor::labValues() const { return labOf(sample()); }

ArtColor::HSB ArtColor::hsbValues() const {
  const Sample s = sample();
  return hsbOf(s, rgbOf(s));
}

// One sample and one RGB conversion feed all five answers. Calling the five functions separately
// would read a custom definition five times and convert to RGB twice.
ArtColor::Values ArtColor::allValues() const {
  const Sample s = sample();
  const RGB rgb = rgbOf(s);
  return Values{grayOf(s), rgb, cmykOf(s), labOf(s), hsbOf(s, rgb)};
}

ArtColor* ArtColor::asGray() const { return makeGray(grayValue()); }

ArtColor* ArtColor::asRGB() const {
  const RGB v = rgbValues();
  return makeRGB(v.red, v.green, v.blue);
}

ArtColor* ArtColor::asLab() const {
  const Lab v = labValues();
  return makeLab(v.L, v.a, v.b);
}

ArtColor* ArtColor::asHSB() const {
  const HSB v = hsbValues();
  return makeHSB(v.hue, v.saturation, v.brightness);
}

ArtColor* ArtColor::asCMYK() const {
  const CMYK v = cmykValues();
  return makeCMYK(v.cyan, v.magenta, v.yellow, v.black);
}

// Gray and RGB pack straight from the record; gray 0.25 packs each channel as 0.75 times 255,
// truncated to 191. None, pattern and gradient colours pack as 0.
uint32_t ArtColor::packedRGB() const {
  double red, green, blue;
  switch (typeCode()) {
    case GrayType: red = green = blue = 1 - host_.c.gray.gray; break;
    case RGBType: red = host_.c.three.red, green = host_.c.three.green, blue = host_.c.three.blue; break;
    case CMYKType:
    case LabType:
    case HSBType:
    case CustomRGBType:
    case CustomCMYKType:
    case CustomLabType: {
      const RGB v = rgbValues();
      red = v.red, green = v.green, blue = v.blue;
      break;
    }
    default: return 0;
  }
  // Red goes in the low byte, so (1, 0.5, 0) packs as 0x00007FFF.
  return channelByte(red) | channelByte(green) << 8 | channelByte(blue) << 16;
}

}  // namespace aip
}  // namespace qen
