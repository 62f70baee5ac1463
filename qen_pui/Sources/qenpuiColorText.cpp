/*
 * Converts colours to and from drag text and prepares them for and from the host's picker.
 * colorDragText writes each channel rounded to an integer on its text scale. colorFromDragText
 * chooses a format by its leading word and walks it with Reader, which matches literals and reads
 * clamped integers in order. pickerStartColor gives the picker gray, Lab and HSB colours as RGB,
 * and pickedColor maps the answer back, turning near-neutral colours into gray.
 */
#include "qen_pui/Sources/qenpuiColorText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/geometry/NumericUtils.h"

namespace qen {
namespace pui {

namespace {

using aip::ArtColor;

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kDegree = "\xC2\xB0";
// Digit runs stop growing here, well above every channel's range.
constexpr int64_t kSaturated = 1000000000;
// Process channels closer than this are one gray.
constexpr double kGrayTolerance = 0.11 / 255.0;
// In a Lab answer, a and b within this distance of one target count as neutral.
constexpr double kLabTolerance = 0.0001;

// Rounds first so that std::to_string prints a whole number: gray 0.5 becomes "50" in "Gray(50%)".
std::string number(double value) { return std::to_string(utils::roundToInteger(value)); }

// Reads the expected pieces of a drag text in order.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  bool literal(const char* piece) {
    const std::string expected(piece);
    // at_ only moves past matched text, so it never passes the end; compare then checks only the
    // characters left, and a short text fails here instead of throwing.
    if (text_.compare(at_, expected.size(), expected) != 0) return false;
    at_ += expected.size();
    return true;
  }
  // An optional '-' and a run of digits, clamped to [low, high].
  bool integer(double low, double high, double& value) {
    // Always returns true because a missing run of digits reads as 0, so "RGB(,,)" parses as
    // black.
    const bool negative = at_ < text_.size() && text_[at_] == '-';
    if (negative) ++at_;
    int64_t digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      // Saturating keeps a long run from overflowing int64: "99999999999" stops at 1000000000 and
      // is then clamped to the channel's upper bound.
      digits = std::min(kSaturated, digits * 10 + (text_[at_] - '0'));
      ++at_;
    }
    // The sign is applied before clamping, so "-5" in an RGB channel becomes 0.
    value = std::clamp(static_cast<double>(negative ? -digits : digits), low, high);
    return true;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

bool isProcessOrCustom(int32_t type, int32_t process, int32_t custom) { return type == process || type == custom; }

}  // namespace

bool colorDragText(const ArtColor& color, std::string& text) {
  switch (color.typeCode()) {
    case ArtColor::GrayType: text = "Gray(" + number(color.grayValue() * 100) + "%)"; return true;
    case ArtColor::RGBType:
    case ArtColor::CustomRGBType: {
      const ArtColor::RGB v = color.rgbValues();
      text = "RGB(" + number(v.red * 255) + "," + number(v.green * 255) + "," + number(v.blue * 255) + ")";
      return true;
    }
    case ArtColor::CMYKType:
    case ArtColor::CustomCMYKType: {
      const ArtColor::CMYK v = color.cmykValues();
      text = "CMYK(" + number(v.cyan * 100) + "%," + number(v.magenta * 100) + "%," + number(v.yellow * 100) + "%," +
             number(v.black * 100) + "%)";
      return true;
    }
    case ArtColor::LabType:
    case ArtColor::CustomLabType: {
      const ArtColor::Lab v = color.labValues();
      // L is scaled by 100 and a and b by 128, the scales colorFromDragText divides by; for
      // example, a = -0.5 is written as -64.
      text = "Lab(" + number(v.L * 100) + "," + number(v.a * 128) + "," + number(v.b * 128) + ")";
      return true;
    }
    case ArtColor::HSBType: {
      const ArtColor::HSB v = color.hsbValues();
      // Hue is held in radians and written in degrees: π/2 gives 90.
      text = "HSB(" + number(v.hue * 180 / kPi) + kDegree + "," + number(v.saturation * 100) + "%," +
             number(v.brightness * 100) + "%)";
      return true;
    }
    default:
      // Only the host's none colour gets a text; any other unlisted kind returns false and leaves
      // text unchanged.
      if (color.hostColor().kind != kHostNoneColor) return false;
      text = "None";
      return true;
  }
}

std::unique_ptr<ArtColor> colorFromDragText(const std::string& text) {
  Reader read(text);
  double v[4] = {};
  // The format is chosen by its first word; Reader then matches that word again together with the
  // opening parenthesis.
  if (text.compare(0, 3, "RGB") == 0) {
    if (read.literal("RGB(") && read.integer(0, 255, v[0]) && read.literal(",") && read.integer(0, 255, v[1]) &&
        read.literal(",") && read.integer(0, 255, v[2]) && read.literal(")"))
      return std::unique_ptr<ArtColor>(ArtColor::makeRGB(v[0] / 255, v[1] / 255, v[2] / 255));
    return nullptr;
  }
  // a and b are read within -16384 to 16256, which is -128 to 127 after dividing by 128.
  if (text.compare(0, 3, "Lab") == 0) {
    // The writer's scale: L × 100, a × 128, b × 128.
    if (read.literal("Lab(") && read.integer(0, 10000, v[0]) && read.literal(",") &&
        read.integer(-128 * 128, 127 * 128, v[1]) && read.literal(",") && read.integer(-128 * 128, 127 * 128, v[2]) &&
        read.literal(")"))
      return std::unique_ptr<ArtColor>(ArtColor::makeLab(v[0] / 100, v[1] / 128, v[2] / 128));
    return nullptr;
  }
  if (text.compare(0, 3, "HSB") == 0) {
    if (read.literal("HSB(") && read.integer(0, 360, v[0]) && read.literal(kDegree) && read.literal(",") &&
        read.integer(0, 100, v[1]) && read.literal("%,") && read.integer(0, 100, v[2]) && read.literal("%)"))
      return std::unique_ptr<ArtColor>(ArtColor::makeHSB(v[0] * kPi / 180, v[1] / 100, v[2] / 100));
    return nullptr;
  }
  if (text.compare(0, 4, "Gray") == 0) {
    if (read.literal("Gray(") && read.integer(0, 100, v[0]) && read.literal("%)"))
      return std::unique_ptr<ArtColor>(ArtColor::makeGray(v[0] / 100));
    return nullptr;
  }
  if (text.compare(0, 4, "CMYK") == 0) {
    if (read.literal("CMYK(") && read.integer(0, 100, v[0]) && read.literal("%,") && read.integer(0, 100, v[1]) &&
        read.literal("%,") && read.integer(0, 100, v[2]) && read.literal("%,") && read.integer(0, 100, v[3]) &&
        read.literal("%)"))
      return std::unique_ptr<ArtColor>(ArtColor::makeCMYK(v[0] / 100, v[1] / 100, v[2] / 100, v[3] / 100));
    return nullptr;
  }
  // Whatever follows "None" is ignored, so "Nonexistent" also yields the none colour.
  if (text.compare(0, 4, "None") == 0) return std::unique_ptr<ArtColor>(ArtColor::makeNone());
  return nullptr;
}

HostArtColor pickerStartColor(const ArtColor& color) {
  const int32_t type = color.typeCode();
  // asRGB hands back a new colour, which the unique_ptr frees once its host record has been taken.
  if (type == ArtColor::GrayType || type == ArtColor::LabType || type == ArtColor::HSBType)
    return std::unique_ptr<ArtColor>(color.asRGB())->hostColor();
  return color.hostColor();
}

std::unique_ptr<ArtColor> pickedColor(const HostArtColor& answer) {
  const ArtColor picked(answer);
  const int32_t type = picked.typeCode();
  bool gray = type == ArtColor::GrayType;
  if (isProcessOrCustom(type, ArtColor::RGBType, ArtColor::CustomRGBType) ||
      isProcessOrCustom(type, ArtColor::CMYKType, ArtColor::CustomCMYKType)) {
    const ArtColor::RGB v = picked.rgbValues();
    // RGB and CMYK answers, process or custom, are judged by their RGB values: channels within
    // 0.11/255 of one another count as gray.
    gray = std::fabs(v.red - v.green) < kGrayTolerance && std::fabs(v.green - v.blue) < kGrayTolerance;
  } else if (isProcessOrCustom(type, ArtColor::LabType, ArtColor::CustomLabType)) {
    const ArtColor::Lab v = picked.labValues();
    const auto near = [&v](double target) {
      return std::fabs(v.a - target) < kLabTolerance && std::fabs(v.b - target) < kLabTolerance;
    };
    // A Lab answer counts as gray when a and b are both near 0 or both near -1.
    gray = near(0.0) || near(-1.0);
  }
  if (gray) return std::unique_ptr<ArtColor>(picked.asGray());
  if (isProcessOrCustom(type, ArtColor::RGBType, ArtColor::CustomRGBType))
    return std::unique_ptr<ArtColor>(picked.asRGB());
  if (isProcessOrCustom(type, ArtColor::CMYKType, ArtColor::CustomCMYKType))
    return std::unique_ptr<ArtColor>(picked.asCMYK());
  if (isProcessOrCustom(type, ArtColor::LabType, ArtColor::CustomLabType))
    return std::unique_ptr<ArtColor>(picked.asLab());
  // Any kind not handled above gives null.
  return nullptr;
}

}  // namespace pui
}  // namespace qen
