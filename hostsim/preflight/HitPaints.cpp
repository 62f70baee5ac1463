#include "hostsim/preflight/HitPaints.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentPaints.h"
#include "hostsim/Host.h"
#include "hostsim/pdf/PdfPaints.h"
#include "hostsim/suites/ColorSuites.h"
#include "hostsim/suites/PaintSpace.h"

namespace hostsim {
namespace preflight {

namespace {

using nlohmann::json;

// The plug-in's reading of white: ink and gray sums below this, RGB at full, Lab at L 100 with a
// and b within half a unit, a spot or global colour at a tint below this or with a white definition.
constexpr double kNearZero = 0.0001;
constexpr double kLabTolerance = 0.5;

std::vector<double> numbersOf(const json& paint, const char* key, size_t count) {
  std::vector<double> values(count, 0.0);
  const json& list = paint.at(key);
  for (size_t i = 0; i < count && i < list.size(); ++i)
    if (list[i].is_number()) values[i] = list[i].get<double>();
  return values;
}

double sum(const std::vector<double>& values) {
  double total = 0;
  for (const double value : values) total += value;
  return total;
}

std::vector<double> scaled(std::vector<double> values, double factor) {
  for (double& value : values) value *= factor;
  return values;
}

std::string joined(const std::vector<double>& values, int decimals) {
  std::string text;
  for (const double value : values) {
    if (!text.empty()) text += '/';
    text += shownNumber(value, decimals);
  }
  return text;
}

// A process colour: its space, the values shown (percent, 0 to 255 or Lab units), its text, and
// whether it leaves no ink. Channels are the document's (0 to 1; Lab as L a b; HSB as h s b).
struct Process {
  std::string space;
  std::vector<double> values;
  bool noInk = false;
};

Process cmyk(const std::vector<double>& channels) { return {"CMYK", scaled(channels, 100), sum(channels) < kNearZero}; }
Process gray(double black) { return {"gray", {black * 100}, black < kNearZero}; }
Process rgb(const std::vector<double>& channels) {
  std::vector<double> shown = scaled(channels, 255);
  for (double& value : shown) value = std::round(value);
  return {"RGB", shown, sum(channels) == 3.0};
}
Process lab(const std::vector<double>& channels) {
  return {"Lab", channels,
          channels[0] == 100.0 && std::fabs(channels[1]) <= kLabTolerance && std::fabs(channels[2]) <= kLabTolerance};
}
Process hsb(const std::vector<double>& channels) {
  return {"HSB", {channels[0], channels[1] * 100, channels[2] * 100}, channels[2] == 1.0 && channels[1] < kNearZero};
}

std::string processText(const Process& process) {
  return process.space + " " + joined(process.values, process.space == "RGB" ? 0 : 1);
}

// Why a white of this process space still paints all four plates; "" when it vanishes or the
// document does not say.
std::string processKnockout(const std::string& space, const PaintRules& rules) {
  if (space != "CMYK") return space;
  if (rules.overprintMode && *rules.overprintMode == 0) return "OPM 0";
  if (!rules.blendingSpace.empty()) return "group blends in " + rules.blendingSpace;
  return "";
}

void setProcess(const Process& process, const PaintRules& rules, HitPaint& out, bool& noInk) {
  out.space = process.space;
  out.values = process.values;
  out.color = processText(process);
  out.knocksOut = processKnockout(process.space, rules);
  noInk = process.noInk;
}

// A spot or global colour: `kind` "spot" or "global", its tint (1 full ink) and definition.
void setCustom(const std::string& kind, const std::string& name, double tint, const Process& definition,
               const PaintRules& rules, HitPaint& out, bool& noInk) {
  out.space = kind;
  out.spot = name;
  out.values = {tint * 100};
  out.color = kind + " \"" + name + "\" " + shownNumber(tint * 100) + " %";
  noInk = tint < kNearZero || definition.noInk;
  if (kind == "global")
    out.knocksOut = processKnockout(definition.space, rules);
  else
    out.knocksOut = name == kRegistrationColorName ? "registration" : "";
}

// The definition of a spot or global colour of the document format.
Process definitionOf(const json& paint) {
  if (paint.contains("cmyk")) return cmyk(numbersOf(paint, "cmyk", 4));
  if (paint.contains("rgb")) return rgb(numbersOf(paint, "rgb", 3));
  if (paint.contains("lab")) return lab(numbersOf(paint, "lab", 3));
  return Process{};
}

Process definitionOf(const HostCustomColor& definition) {
  const HostCustomColorChannels& c = definition.c;
  switch (definition.kind) {
    case kHostCustomFourColor: return cmyk({c.four.cyan, c.four.magenta, c.four.yellow, c.four.black});
    case kHostCustomThreeColor: return rgb({c.three.red, c.three.green, c.three.blue});
    case kHostCustomLabColor: return lab({c.lab.L, c.lab.a, c.lab.b});
    default: return Process{};
  }
}

bool isZero(double tint) { return tint < kNearZero; }

// Whether the colorant is a process plate's or every plate's ("All").
bool namesProcessPlate(const std::string& colorant) { return colorant == "All" || isProcessColorant(colorant); }

// Whether the space paints the four process plates of a CMYK colour, directly or through a profile.
bool isFourColorProcess(const PaintSpace& space) {
  return space.kind == PaintSpace::Kind::CMYK || (space.kind == PaintSpace::Kind::ICCBased && space.components == 4);
}

// A paint whose colour space, not the host's kind of paint, decides what its white paints; the
// colour text is given as the file gives it.
// - ICCBased CMYK is DeviceCMYK when its profile is the output intent's (so the overprint mode
//   applies); otherwise it paints all four plates.
// - Indexed: overprint mode 1 does not apply to it, so over CMYK it paints all four plates; over
//   other spaces it paints as its base.
// - A Separation or DeviceN naming a process colorant paints that plate, zero included; a DeviceN
//   of spot colorants alone paints only their plates.
void applySourceSpace(const SourceColor& given, HitPaint& out) {
  const PaintSpace& space = *given.space;
  switch (space.kind) {
    case PaintSpace::Kind::ICCBased:
      out.base = out.space;
      out.space = "ICCBased";
      out.color = "ICCBased " + out.color;
      if (space.components == 4 && space.profile != PaintSpace::Profile::OutputIntent)
        out.knocksOut = space.profile == PaintSpace::Profile::NoOutputIntent
                            ? "ICCBased, no output intent"
                            : "ICCBased, not the output intent's profile";
      break;
    case PaintSpace::Kind::Indexed:
      if (!space.base) break;
      applySourceSpace(SourceColor{space.base, given.components}, out);
      out.base = out.space == "ICCBased" ? "ICCBased " + out.base : out.space;
      out.space = "Indexed";
      out.color = "Indexed " + out.color;
      if (isFourColorProcess(*space.base)) out.knocksOut = "Indexed";
      break;
    case PaintSpace::Kind::Separation:
      if (!space.colorants.empty() && isProcessColorant(space.colorants[0])) out.knocksOut = "Separation";
      break;
    case PaintSpace::Kind::DeviceN: {
      bool process = false, all = false;
      out.space = "DeviceN";
      out.spot.clear();
      out.values.clear();
      out.colorants.clear();
      out.color = "DeviceN";
      for (size_t i = 0; i < space.colorants.size() && i < given.components.size(); ++i) {
        const std::string& colorant = space.colorants[i];
        if (colorant == "None") continue;
        process = process || isProcessColorant(colorant);
        all = all || colorant == "All";
        out.colorants.push_back(colorant);
        out.values.push_back(given.components[i] * 100);
        out.color += (out.colorants.size() > 1 ? ", " : " ") + colorant + " " + shownNumber(out.values.back()) + " %";
      }
      out.knocksOut = all ? "registration" : process ? "DeviceN" : "";
      break;
    }
    default: break;
  }
}

}  // namespace

std::string shownNumber(double value, int decimals) {
  std::string shown;
  appendNumber(shown, value, decimals);
  return shown;
}

void appendNumber(std::string& out, double value, int decimals) {
  static constexpr double kPowers[] = {1,   10,  100,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double factor = decimals >= 0 && decimals <= 15 ? kPowers[decimals] : std::pow(10.0, decimals);
  const double scaled = std::round(value * factor);
  // Whole units of 10^-decimals that a double holds exactly: their digits are the text that
  // printf("%.*f") gives of scaled / factor.
  if (decimals >= 0 && decimals <= 15 && std::fabs(scaled) < 1e15) {
    const long long units = static_cast<long long>(scaled);
    char text[40];
    char* at =
        fixedDigits(text + sizeof text, static_cast<unsigned long long>(units < 0 ? -units : units), decimals, 0);
    if (units < 0) *--at = '-';  // no "-0"
    out.append(at, static_cast<size_t>(text + sizeof text - at));
    return;
  }
  double rounded = scaled / factor;
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  std::string shown = text;
  if (shown.find('.') != std::string::npos) {
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  out += shown;
}

std::vector<std::string> erasedColorants(const SourceColor& given) {
  std::vector<std::string> erased;
  if (!given.space) return erased;
  const PaintSpace& space = *given.space;
  if (space.kind == PaintSpace::Kind::Indexed) return erasedColorants(SourceColor{space.base, given.components});
  if (space.kind != PaintSpace::Kind::Separation && space.kind != PaintSpace::Kind::DeviceN) return erased;
  for (size_t i = 0; i < space.colorants.size() && i < given.components.size(); ++i) {
    const std::string& colorant = space.colorants[i];
    if (namesProcessPlate(colorant)) return {};
    if (colorant != "None" && isZero(given.components[i])) erased.push_back(colorant);
  }
  return erased;
}

bool inksColorant(const SourceColor& given, const std::string& colorant) {
  if (!given.space) return false;
  const PaintSpace& space = *given.space;
  if (space.kind == PaintSpace::Kind::Indexed) return inksColorant(SourceColor{space.base, given.components}, colorant);
  if (space.kind != PaintSpace::Kind::Separation && space.kind != PaintSpace::Kind::DeviceN) return false;
  for (size_t i = 0; i < space.colorants.size() && i < given.components.size(); ++i)
    if ((space.colorants[i] == colorant || space.colorants[i] == "All") && !isZero(given.components[i])) return true;
  return false;
}

PaintRules paintRulesOf(const json& source) {
  PaintRules rules;
  if (!source.is_object()) return rules;
  const auto mode = source.find("overprintMode");
  if (mode != source.end() && mode->is_number_integer()) rules.overprintMode = mode->get<int>();
  const auto blending = source.find("blendingSpace");
  if (blending != source.end() && blending->is_string()) rules.blendingSpace = blending->get<std::string>();
  return rules;
}

bool describeDocumentPaint(const json& paint, const SourceColor* given, const PaintRules& rules, HitPaint& out,
                           bool& noInk) {
  if (!paint.is_object()) return false;
  for (const char* kind : {"spot", "global"}) {
    if (!paint.contains(kind) || !paint.at(kind).is_string()) continue;
    const json& tint = paint.contains("tint") ? paint.at("tint") : json(1.0);
    setCustom(kind, paint.at(kind).get<std::string>(), tint.is_number() ? tint.get<double>() : 1.0, definitionOf(paint),
              rules, out, noInk);
    if (given && given->space) applySourceSpace(*given, out);
    return true;
  }
  if (paint.contains("cmyk")) {
    setProcess(cmyk(numbersOf(paint, "cmyk", 4)), rules, out, noInk);
  } else if (paint.contains("gray") && paint.at("gray").is_number()) {
    setProcess(gray(paint.at("gray").get<double>()), rules, out, noInk);
  } else if (paint.contains("rgb")) {
    setProcess(rgb(numbersOf(paint, "rgb", 3)), rules, out, noInk);
  } else if (paint.contains("lab")) {
    setProcess(lab(numbersOf(paint, "lab", 3)), rules, out, noInk);
  } else if (paint.contains("hsb")) {
    setProcess(hsb(numbersOf(paint, "hsb", 3)), rules, out, noInk);
  } else {
    return false;
  }
  if (given && given->space) applySourceSpace(*given, out);
  return true;
}

bool describeColorRecord(Host& host, const HostArtColor& color, const PaintRules& rules, HitPaint& out, bool& noInk) {
  const HostPaintChannels& c = color.c;
  switch (color.kind) {
    case kHostGrayColor: setProcess(gray(c.gray.gray), rules, out, noInk); return true;
    case kHostFourColor:
      setProcess(cmyk({c.four.cyan, c.four.magenta, c.four.yellow, c.four.black}), rules, out, noInk);
      return true;
    case kHostThreeColor: setProcess(rgb({c.three.red, c.three.green, c.three.blue}), rules, out, noInk); return true;
    case kHostCustomColor: {
      const CustomColorState::Color* custom = host.state<CustomColorState>().find(c.custom.color);
      if (!custom) return false;
      // The record keeps how much of the ink is taken away: 1 - the tint.
      setCustom(custom->definition.flags & kCustomSpotFlag ? "spot" : "global", custom->name, 1.0 - c.custom.tint,
                definitionOf(custom->definition), rules, out, noInk);
      return true;
    }
    default: return false;
  }
}

}  // namespace preflight
}  // namespace hostsim
