/*
 * Keeps an implementation colour as one host colour record plus optional Lab or HSB values, and
 * answers its type code, custom colour name, flags, tint and gradient or pattern layout by reading
 * that record. The factories fill a record of one kind. Lab and HSB colours keep host kind none
 * and set a flag instead, so hostColor() converts them to a four-colour or three-colour record
 * before they reach the host. A custom colour's definition is asked of the custom colour suite on
 * each query. Equality compares type codes first, then converted values within a tolerance, or
 * pattern and gradient handles.
 */
#include "core/art/aipArtColor.h"

#include <cstring>
#include <memory>

#include "core/art/aipDocumentState.h"
#include "core/art/aipGradient.h"
#include "core/art/aipPattern.h"
#include "core/geometry/NumericUtils.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIColorConversionSuite.h"
#include "platform/host/AICustomColorSuite.h"

namespace qen {
namespace aip {

namespace {

// The tolerance given to isNearlyEqual for every channel that operator== compares.
const double kTolerance = 1e-6;

bool close(double a, double b) { return utils::isNearlyEqual(a, b, kTolerance); }

// Compares two arrays of the same length element by element and stops at the first pair out of
// tolerance; the braced lists in operator== make N 3 or 4.
template <size_t N>
bool allClose(const double (&a)[N], const double (&b)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (!close(a[i], b[i])) return false;
  return true;
}

// Names the host keeps for its own inks and selections.
bool isReservedName(const std::string& name) {
  // The empty name is in the list, so makeCustomColor refuses an unnamed colour; matching is exact
  // and case-sensitive.
  for (const char* reserved : {"", "All", "None", "Cyan", "Magenta", "Yellow", "Black"})
    if (name == reserved) return true;
  return false;
}

// A zero-filled record with only the kind set, so any channel a factory does not write reads as
// zero.
HostArtColor recordOfKind(int32_t kind) {
  HostArtColor record{};
  record.kind = kind;
  return record;
}

}  // namespace

// A none record: makeNone uses it as it is, and makeLab and makeHSB set their flag on top of it.
ArtColor::ArtColor() : host_(recordOfKind(kHostNoneColor)) { acquireSuites(); }

ArtColor::ArtColor(const HostArtColor& host) : host_(host) { acquireSuites(); }

// acquireSuites clears the Lab and HSB values, so assign has to run after it to copy them back
// from `other`.
ArtColor::ArtColor(const ArtColor& other) : host_(other.host_) {
  acquireSuites();
  assign(other);
}

ArtColor::~ArtColor() {}

// Every constructor calls this. The lookups' results are not kept, and each method fetches its
// suite again.
void ArtColor::acquireSuites() {
  hostSuite<AICustomColorSuite>();
  hostSuite<AIColorConversionSuite>();
  labFlag_ = hsbFlag_ = false;
  lab_ = Lab{};
  hsb_ = HSB{};
}

// The value is stored unchecked. packedRGB reads it as 1 - gray per channel, so gray 0 packs as
// white, 0xFFFFFF.
ArtColor* ArtColor::makeGray(double gray) {
  ArtColor* color = new ArtColor(recordOfKind(kHostGrayColor));
  color->host_.c.gray.gray = gray;
  return color;
}

ArtColor* ArtColor::makeCMYK(double cyan, double magenta, double yellow, double black) {
  ArtColor* color = new ArtColor(recordOfKind(kHostFourColor));
  color->host_.c.four = HostFourChannels{cyan, magenta, yellow, black};
  return color;
}

ArtColor* ArtColor::makeNone() { return new ArtColor(); }

ArtColor* ArtColor::makeRGB(double red, double green, double blue) {
  ArtColor* color = new ArtColor(recordOfKind(kHostThreeColor));
  color->host_.c.three = HostThreeChannels{red, green, blue};
  return color;
}

// The record stays kind none, so typeCode reaches its default branch and reports LabType from the
// flag.
ArtColor* ArtColor::makeLab(double L, double a, double b) {
  ArtColor* color = new ArtColor();
  color->labFlag_ = true;
  color->lab_ = Lab{L, a, b};
  return color;
}

// Hue is in radians. As with Lab, the record stays none and the flag alone makes typeCode report
// HSBType.
ArtColor* ArtColor::makeHSB(double hue, double saturation, double brightness) {
  ArtColor* color = new ArtColor();
  color->hsbFlag_ = true;
  color->hsb_ = HSB{hue, saturation, brightness};
  return color;
}

// Copies the flags too, so a Lab or HSB colour stays one; returns this for chaining.
ArtColor* ArtColor::assign(const ArtColor& other) {
  host_ = other.host_;
  labFlag_ = other.labFlag_;
  lab_ = other.lab_;
  hsbFlag_ = other.hsbFlag_;
  hsb_ = other.hsb_;
  return this;
}

// Unlike assign, this drops any Lab or HSB values, because the host record alone now decides the
// kind.
void ArtColor::assignHost(const HostArtColor& host) {
  host_ = host;
  labFlag_ = hsbFlag_ = false;
  lab_ = Lab{};
  hsb_ = HSB{};
}

// Kind -1 matches none of the custom kinds, so without a suite typeCode answers CMYKType and
// sample stays at OtherSource.
HostCustomColor ArtColor::customDefinition() const {
  HostCustomColor definition{};
  definition.kind = -1;
  if (const AICustomColorSuite* suite = hostSuite<AICustomColorSuite>())
    QEN_HOST_CALL(suite, GetCustomColor, host_.c.custom.color, &definition);
  return definition;
}

// Process and paint kinds map one to one. A custom colour asks the host for its definition on
// every call, and a definition of unknown kind counts as CMYK. Any other host kind is LabType or
// HSBType by flag, Lab first, else NoneType.
int32_t ArtColor::typeCode() const {
  switch (host_.kind) {
    case kHostGrayColor: return GrayType;
    case kHostThreeColor: return RGBType;
    case kHostFourColor: return CMYKType;
    case kHostPatternColor: return PatternType;
    case kHostGradientColor: return GradientType;
    case kHostCustomColor:
      switch (customDefinition().kind) {
        case kHostCustomThreeColor: return CustomRGBType;
        case kHostCustomFourColor: return CustomCMYKType;
        case kHostCustomLabColor: return CustomLabType;
        default: return CMYKType;
      }
    default: return labFlag_ ? LabType : hsbFlag_ ? HSBType : NoneType;
  }
}

std::string ArtColor::customColorName() const {
  const AICustomColorSuite* suite = hostSuite<AICustomColorSuite>();
  // The mask tests all three custom codes at once. Any other type, or no suite, gives an empty
  // name without a host call.
  if (!suite || !(typeCode() & (CustomRGBType | CustomCMYKType | CustomLabType))) return "";
  // Starting from an empty host string means a host call that writes nothing still yields an empty
  // name.
  HostString name = HostString::fromBytes("", 0);
  QEN_HOST_CALL(suite, GetCustomColorName, host_.c.custom.color, name.handle());
  return hostStringToUtf8(name);
}

// Lab and HSB have no host record of their own, so a temporary converted colour supplies one and
// the unique_ptr deletes it. Lab goes to CMYK and HSB to RGB.
HostArtColor ArtColor::hostColor() const {
  if (labFlag_) return std::unique_ptr<ArtColor>(asCMYK())->host_;
  if (hsbFlag_) return std::unique_ptr<ArtColor>(asRGB())->host_;
  return host_;
}

ArtColor::GradientStyle::GradientStyle() = default;
ArtColor::GradientStyle::GradientStyle(GradientStyle&& other) noexcept = default;
ArtColor::GradientStyle::~GradientStyle() = default;

// Any other colour gets the default style, whose gradient is null.
ArtColor::GradientStyle ArtColor::gradientStyle() const {
  GradientStyle style;
  if (typeCode() != GradientType || host_.kind != kHostGradientColor) return style;
  const HostGradientPaint& paint = host_.c.gradient;
  IllustratorApp* app = IllustratorApp::instance();
  // The origin is scaled by the document scale and its v is negated. Without a current document
  // the scale is 1. For example, origin (10, 20) at scale 2 gives (20, -40).
  const double scale = app && app->currentDocument() ? documentScale() : 1.0;
  style.origin = ArtboardPoint(paint.origin.h * scale, -paint.origin.v * scale);
  style.angle = geo::Angle(paint.angle, core::kDegrees);
  style.length = paint.length;
  style.matrix = TransformMatrix(paint.matrix);
  style.hiliteAngle = geo::Angle(paint.hiliteAngle, core::kDegrees);
  style.hiliteLength = paint.hiliteLength;
  // The style owns the new Gradient over the paint's handle.
  style.gradient.reset(new Gradient(paint.gradient));
  return style;
}

ArtColor::PatternStyle::PatternStyle() = default;
ArtColor::PatternStyle::PatternStyle(PatternStyle&& other) noexcept = default;
ArtColor::PatternStyle::~PatternStyle() = default;

ArtColor::PatternStyle ArtColor::patternStyle() const {
  PatternStyle style;
  if (typeCode() != PatternType || host_.kind != kHostPatternColor) return style;
  const HostPatternPaint& paint = host_.c.pattern;
  const auto degrees = [](double value) { return geo::Angle(value, core::kDegrees); };
  style.pattern.reset(new Pattern(paint.pattern));
  style.shiftDistance = paint.shiftDistance;
  style.shiftAngle = degrees(paint.shiftAngle);
  // The host keeps scale as a percentage, so 150 gives the factor 1.5.
  style.scale = Size(paint.scaleH / 100, paint.scaleV / 100);
  style.rotation = degrees(paint.rotate);
  style.reflect = paint.reflect != 0;
  style.reflectAngle = degrees(paint.reflectAngle);
  style.shearAngle = degrees(paint.shearAngle);
  style.shearAxis = degrees(paint.shearAxis);
  style.transform = TransformMatrix(paint.transform);
  return style;
}

// Builds a custom definition from this colour's process values. Gray becomes three-colour with 1 -
// gray in each channel (gray 0.25 gives 0.75 each). HSB goes through its RGB values, and Lab keeps
// its own values. Pattern, gradient and none colours change nothing.
void ArtColor::makeCustomColor(const std::string& name, double tint, uint16_t flags) {
  const AICustomColorSuite* suite = hostSuite<AICustomColorSuite>();
  // A colour that is already custom keeps its definition.
  if (!suite || isReservedName(name) || host_.kind == kHostCustomColor) return;
  HostCustomColor definition{};
  definition.kind = kHostCustomThreeColor;
  const HostArtColor record = hostColor();
  switch (typeCode()) {
    case GrayType: {
      const double level = 1 - record.c.gray.gray;
      definition.c.three = HostThreeChannels{level, level, level};
      break;
    }
    case RGBType: definition.c.three = record.c.three; break;
    case CMYKType:
      definition.kind = kHostCustomFourColor;
      definition.c.four = record.c.four;
      break;
    case LabType: {
      const Lab lab = labValues();
      definition.kind = kHostCustomLabColor;
      definition.c.lab = HostLabChannels{lab.L, lab.a, lab.b};
      break;
    }
    case HSBType: {
      const RGB rgb = rgbValues();
      definition.c.three = HostThreeChannels{rgb.red, rgb.green, rgb.blue};
      break;
    }
    default: return;
  }
  definition.flags = flags;
  HostCustomColorHandle handle = nullptr;
  QEN_HOST_CALL(suite, NewCustomColor, &definition, utf8ToHostString(name).handle(), &handle);
  host_ = recordOfKind(kHostCustomColor);
  host_.c.custom.color = handle;
  host_.c.custom.tint = tint;
  // The record now carries the colour as custom, so the Lab and HSB values are dropped.
  labFlag_ = hsbFlag_ = false;
}

// Non-custom colours answer 0. Flags are read from the host definition on each call, while the
// tint comes from the record.
uint16_t ArtColor::customColorFlags() const { return host_.kind == kHostCustomColor ? customDefinition().flags : 0; }

double ArtColor::customColorTint() const { return host_.kind == kHostCustomColor ? host_.c.custom.tint : 0; }

// Types must match first, so an RGB colour never equals a custom RGB colour with the same values.
// Custom colours must also share a name; for process types both names are empty. Pattern and
// gradient colours compare host handles, not contents.
bool ArtColor::operator==(const ArtColor& other) const {
  const int32_t type = typeCode();
  if (type != other.typeCode()) return false;
  switch (type) {
    case NoneType: return true;
    case GrayType: return close(grayValue(), other.grayValue());
    case RGBType:
    case CustomRGBType: {
      const RGB a = rgbValues(), b = other.rgbValues();
      return allClose({a.red, a.green, a.blue}, {b.red, b.green, b.blue}) &&
             customColorName() == other.customColorName();
    }
    case CMYKType:
    case CustomCMYKType: {
      const CMYK a = cmykValues(), b = other.cmykValues();
      return allClose({a.cyan, a.magenta, a.yellow, a.black}, {b.cyan, b.magenta, b.yellow, b.black}) &&
             customColorName() == other.customColorName();
    }
    case LabType:
    case CustomLabType: {
      const Lab a = labValues(), b = other.labValues();
      return allClose({a.L, a.a, a.b}, {b.L, b.a, b.b}) && customColorName() == other.customColorName();
    }
    case HSBType: {
      const HSB a = hsbValues(), b = other.hsbValues();
      return allClose({a.hue, a.saturation, a.brightness}, {b.hue, b.saturation, b.brightness});
    }
    case PatternType: return host_.c.pattern.pattern == other.host_.c.pattern.pattern;
    case GradientType: return host_.c.gradient.gradient == other.host_.c.gradient.gradient;
    default: return false;
  }
}

bool ArtColor::operator!=(const ArtColor& other) const { return !(*this == other); }

}  // namespace aip
}  // namespace qen
