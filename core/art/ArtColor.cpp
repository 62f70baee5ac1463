/*
 * Each ArtColor owns one implementation colour, or none when the nothrow allocation failed or a
 * null pointer was adopted, and every query then answers neutrally. Conversions adopt the new
 * implementation object the conversion hands back. channels and the gradient and pattern styles
 * copy the implementation's values into public structs: Lab values are rescaled, and the gradient
 * or pattern is cloned so the style owns its own handle. Implementation type codes are mapped to
 * public ones.
 */
#include "core/art/ArtColor.h"

#include <new>

#include "core/art/Gradient.h"
#include "core/art/Pattern.h"
#include "core/art/aipArtColor.h"
#include "core/art/aipGradient.h"
#include "core/art/aipPattern.h"
#include "core/geometry/ValueAccess.h"
#include "core/geometry/geoAngle.h"
#include "core/plugin/HandleFactories.h"

namespace qen {
namespace core {

namespace {

const double kLabLightnessScale = 1 / 100.0;
const double kLabChromaScale = 0.0078125;  // 1 / 128

// Process types map to their public codes; custom, pattern and gradient types keep their
// implementation code unchanged; every other type, NoneType included, gives 0, so colorType
// handles NoneType before calling this.
int32_t publicType(int32_t implType) {
  switch (implType) {
    case aip::ArtColor::GrayType: return ArtColor::TypeGray;
    case aip::ArtColor::RGBType: return ArtColor::TypeRGB;
    case aip::ArtColor::CMYKType: return ArtColor::TypeCMYK;
    case aip::ArtColor::LabType: return ArtColor::TypeLab;
    case aip::ArtColor::HSBType: return ArtColor::TypeHSB;
    case aip::ArtColor::CustomRGBType:
    case aip::ArtColor::CustomCMYKType:
    case aip::ArtColor::CustomLabType:
    case aip::ArtColor::PatternType:
    case aip::ArtColor::GradientType: return implType;
    default: return 0;
  }
}

// The public code of the process model a colour of that implementation type is defined in; 0 when
// it has none.
uint8_t channelModel(int32_t implType) {
  // Unlike publicType, custom colours report the process model their channels are defined in, e.g.
  // CustomCMYKType gives TypeCMYK; pattern and gradient colours give 0.
  switch (implType) {
    case aip::ArtColor::NoneType: return ArtColor::TypeNone;
    case aip::ArtColor::GrayType: return ArtColor::TypeGray;
    case aip::ArtColor::RGBType:
    case aip::ArtColor::CustomRGBType: return ArtColor::TypeRGB;
    case aip::ArtColor::CMYKType:
    case aip::ArtColor::CustomCMYKType: return ArtColor::TypeCMYK;
    case aip::ArtColor::LabType:
    case aip::ArtColor::CustomLabType: return ArtColor::TypeLab;
    case aip::ArtColor::HSBType: return ArtColor::TypeHSB;
    default: return 0;
  }
}

template <class... Args>
aip::ArtColor* newImpl(Args&&... args) {
  // A failed allocation yields null instead of throwing, leaving an empty colour that answers
  // neutrally.
  return new (std::nothrow) aip::ArtColor(std::forward<Args>(args)...);
}

}  // namespace

// The default colour is a none colour, not an empty one.
ArtColor::ArtColor() : impl(newImpl(HostArtColor{kHostNoneColor, 0, {}})) {}

ArtColor::ArtColor(double gray) : impl(aip::ArtColor::makeGray(gray)) {}

// A copy of an empty colour stays empty rather than becoming a none colour.
ArtColor::ArtColor(const ArtColor& other) : impl(other.impl ? newImpl(*other.impl) : nullptr) {}

ArtColor::ArtColor(const aip::ArtColor& impl) : impl(newImpl(impl)) {}

ArtColor::ArtColor(Adopt, aip::ArtColor* impl) : impl(impl) {}

ArtColor::~ArtColor() { delete impl; }  // the colour's one implementation object

int32_t ArtColor::colorType() const {
  if (!impl) return 0;
  const int32_t type = impl->typeCode();
  return type == aip::ArtColor::NoneType ? TypeNone : publicType(type);
}

std::string ArtColor::customColorName() const { return impl ? impl->customColorName() : std::string(); }

// The conversion returns a new implementation object, which the result adopts; an empty colour
// converts to gray 1.0 instead.
ArtColor ArtColor::converted(aip::ArtColor* (aip::ArtColor::*as)() const) const {
  return impl ? ArtColor(Adopt{}, (impl->*as)()) : ArtColor(1.0);
}

ArtColor ArtColor::asGray() const { return converted(&aip::ArtColor::asGray); }
ArtColor ArtColor::asRGB() const { return converted(&aip::ArtColor::asRGB); }
ArtColor ArtColor::asLab() const { return converted(&aip::ArtColor::asLab); }
ArtColor ArtColor::asHSB() const { return converted(&aip::ArtColor::asHSB); }
ArtColor ArtColor::asCMYK() const { return converted(&aip::ArtColor::asCMYK); }

ArtColor::Channels ArtColor::channels() const {
  Channels out;
  if (!impl) return out;
  const uint8_t model = channelModel(impl->typeCode());
  // Without a process model, model and every channel keep their defaults; otherwise all channels
  // are copied, whatever the model.
  if (!model) return out;
  out.model = model;
  const aip::ArtColor::Values values = impl->allValues();
  out.gray = values.gray;
  out.rgb.red = values.rgb.red, out.rgb.green = values.rgb.green, out.rgb.blue = values.rgb.blue;
  out.cmyk.cyan = values.cmyk.cyan, out.cmyk.magenta = values.cmyk.magenta, out.cmyk.yellow = values.cmyk.yellow;
  out.cmyk.black = values.cmyk.black;
  // Lightness is divided by 100 and a, b by 128: a stored L of 50 becomes 0.5 and an a of -64
  // becomes -0.5.
  out.lab.L = values.lab.L * kLabLightnessScale, out.lab.a = values.lab.a * kLabChromaScale;
  out.lab.b = values.lab.b * kLabChromaScale;
  // Radians are stored as given: the angle the channels own takes the hue in place.
  __IntValueAccess::impl(out.hsb.hue)->storedRadians = values.hsb.hue;
  out.hsb.saturation = values.hsb.saturation, out.hsb.brightness = values.hsb.brightness;
  return out;
}

ArtColor::GradientStyle::GradientStyle() = default;
ArtColor::GradientStyle::GradientStyle(GradientStyle&& other) noexcept = default;
ArtColor::GradientStyle::~GradientStyle() = default;

ArtColor::GradientStyle ArtColor::gradientStyle() const {
  GradientStyle style;
  if (!impl) return style;
  aip::ArtColor::GradientStyle from = impl->gradientStyle();
  if (!from.gradient) return style;
  // The style's handle is made over a clone, never over the colour's own gradient; without a
  // gradient the style keeps all its defaults.
  aip::Gradient* copy = from.gradient->clone();
  style.gradient.reset(new Gradient(makeGradient(copy)));
  style.origin = makeArtboardPoint(from.origin);
  style.angle = makeAngle(from.angle);
  style.length = from.length;
  style.matrix = makeTransformMatrix(from.matrix);
  style.hiliteAngle = makeAngle(from.hiliteAngle);
  style.hiliteLength = from.hiliteLength;
  return style;
}

ArtColor::PatternStyle::PatternStyle() = default;
ArtColor::PatternStyle::PatternStyle(PatternStyle&& other) noexcept = default;
ArtColor::PatternStyle::~PatternStyle() = default;

ArtColor::PatternStyle ArtColor::patternStyle() const {
  PatternStyle style;
  if (!impl) return style;
  const aip::ArtColor::PatternStyle from = impl->patternStyle();
  if (!from.pattern) return style;
  // As with gradients, the pattern is cloned for the style's handle; a colour without a pattern
  // yields a default style.
  aip::Pattern* copy = from.pattern->clone();
  style.pattern.reset(new Pattern(makePattern(copy)));
  style.shiftDistance = from.shiftDistance;
  style.shiftAngle = makeAngle(from.shiftAngle);
  style.scaleH = from.scale.width;
  style.scaleV = from.scale.height;
  style.rotation = makeAngle(from.rotation);
  style.reflect = from.reflect;
  style.reflectAngle = makeAngle(from.reflectAngle);
  style.shearAngle = makeAngle(from.shearAngle);
  style.shearAxis = makeAngle(from.shearAxis);
  style.transform = makeTransformMatrix(from.transform);
  return style;
}

bool ArtColor::makeCustomColor(const std::string& name, double tint, int32_t flags) {
  if (!impl) return false;
  // Only process colours can be made custom; custom, pattern, gradient and none colours return
  // false and are left unchanged.
  switch (impl->typeCode()) {
    case aip::ArtColor::GrayType:
    case aip::ArtColor::RGBType:
    case aip::ArtColor::CMYKType:
    case aip::ArtColor::LabType:
    // The flags are cut to their low two bits, the same mask customColorFlags applies when reading
    // them back.
    case aip::ArtColor::HSBType: impl->makeCustomColor(name, tint, static_cast<uint16_t>(flags & 0x3)); return true;
    default: return false;
  }
}

double ArtColor::customColorTint() const { return impl ? impl->customColorTint() : 0; }

int32_t ArtColor::customColorFlags() const { return impl ? impl->customColorFlags() & 0x3 : 0; }

ArtColor& ArtColor::operator=(const ArtColor& other) {
  // The copy happens only when both sides have an implementation; assigning from or to an empty
  // colour leaves this one unchanged.
  if (this != &other && impl && other.impl) impl->assign(*other.impl);
  return *this;
}

bool ArtColor::operator==(const ArtColor& other) const {
  // Two empty colours compare equal; an empty and a non-empty one never do.
  if (!impl || !other.impl) return !impl && !other.impl;
  return *impl == *other.impl;
}

bool ArtColor::operator!=(const ArtColor& other) const { return !(*this == other); }

ArtColor makeArtColor(const aip::ArtColor& impl) { return ArtColor(impl); }

}  // namespace core
}  // namespace qen
