#include "hostsim/pdf/PdfPaints.h"

#include <poppler/Function.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hostsim/pdf/PdfText.h"

namespace hostsim {

namespace {

// A number as the format writes it: within [low, high], to 1/10,000 (poppler keeps colour components
// to 1/65,536, so 0.1 reads back as 0.0999908).
std::string number(double value, double low = 0, double high = 1) {
  if (!std::isfinite(value)) value = low;
  value = std::min(std::max(std::round(value * 10000) / 10000, low), high);
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return std::strcmp(text, "-0") == 0 ? std::string("0") : std::string(text);
}

std::string numbers(const double* values, size_t count, double low = 0, double high = 1) {
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + number(values[i], low, high);
  return text + "]";
}

int processIndex(const std::string& name) {
  static const char* const kInks[] = {"Cyan", "Magenta", "Yellow", "Black"};
  for (int i = 0; i < 4; ++i)
    if (name == kInks[i]) return i;
  return -1;
}

void appendBytes(std::string& key, const void* bytes, size_t count) {
  key.append(static_cast<const char*>(bytes), count);
}

// The components of `space` (after Indexed is looked up) and their number.
int componentsOf(GfxColorSpace& space) { return std::min(space.getNComps(), gfxColorMaxComps); }

// The definition of a spot colour from its alternate space's colour: "cmyk", "rgb" or "lab" member
// text (gray becomes black ink).
std::string definitionText(GfxColorSpace& alternate, const GfxColor& color) {
  double values[gfxColorMaxComps] = {};
  const int count = componentsOf(alternate);
  for (int i = 0; i < count; ++i) values[i] = colToDbl(color.c[i]);
  switch (alternate.getMode()) {
    case csDeviceGray:
    case csCalGray: {
      const double cmyk[4] = {0, 0, 0, 1 - values[0]};
      return "\"cmyk\":" + numbers(cmyk, 4);
    }
    case csDeviceRGB:
    case csCalRGB: return "\"rgb\":" + numbers(values, 3);
    case csDeviceCMYK: return "\"cmyk\":" + numbers(values, 4);
    case csLab:
      return "\"lab\":[" + number(values[0], 0, 100) + "," + number(values[1], -128, 127) + "," +
             number(values[2], -128, 127) + "]";
    case csICCBased:
      if (count == 1) {
        const double cmyk[4] = {0, 0, 0, 1 - values[0]};
        return "\"cmyk\":" + numbers(cmyk, 4);
      }
      if (count == 3) return "\"rgb\":" + numbers(values, 3);
      if (count == 4) return "\"cmyk\":" + numbers(values, 4);
      break;
    default: break;
  }
  GfxCMYK cmyk{};
  alternate.getCMYK(&color, &cmyk);
  const double channels[4] = {colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k)};
  return "\"cmyk\":" + numbers(channels, 4);
}

// The alternate colour of a tint transform at these tints.
GfxColor alternateAt(const Function* transform, GfxColorSpace& alternate, const std::vector<double>& tints) {
  GfxColor color{};
  if (!transform) return color;
  double out[funcMaxOutputs] = {};
  double in[funcMaxInputs] = {};
  for (size_t i = 0; i < tints.size() && i < static_cast<size_t>(funcMaxInputs); ++i) in[i] = tints[i];
  if (transform->getInputSize() > funcMaxInputs || transform->getOutputSize() > funcMaxOutputs) return color;
  transform->transform(in, out);
  const int count = componentsOf(alternate);
  for (int i = 0; i < count && i < funcMaxOutputs; ++i) color.c[i] = dblToCol(std::isfinite(out[i]) ? out[i] : 0);
  return color;
}

bool definitionIsWhite(const std::string& definition) {
  return definition == "\"cmyk\":[0,0,0,0]" || definition == "\"rgb\":[1,1,1]" ||
         definition.compare(0, 11, "\"lab\":[100,") == 0;
}

// The base colour of a palette's entry at `index`.
GfxColor entryOf(GfxIndexedColorSpace& indexed, double index) {
  GfxColorSpace& baseSpace = *indexed.getBase();
  const int baseCount = componentsOf(baseSpace);
  const int entry = std::min(std::max(static_cast<int>(index + 0.5), 0), indexed.getIndexHigh());
  double low[gfxColorMaxComps] = {}, range[gfxColorMaxComps] = {};
  baseSpace.getDefaultRanges(low, range, indexed.getIndexHigh());
  GfxColor base{};
  for (int i = 0; i < baseCount; ++i)
    base.c[i] = dblToCol(low[i] + indexed.getLookup()[entry * baseCount + i] / 255.0 * range[i]);
  return base;
}

constexpr char kFromIccBased[] = ",\"colorSpace\":\"ICCBased\"";
constexpr char kFromSeparation[] = ",\"colorSpace\":\"Separation\"";

std::string spotText(const std::string& name, double tint, const std::string& definition) {
  return "{\"spot\":" + jsonText(name) + ",\"tint\":" + number(tint) + "," + definition;
}

}  // namespace

bool isProcessColorant(const std::string& name) {
  return name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black";
}

bool PdfPaints::processColor(GfxColorSpace& space, const GfxColor& color, HostArtColor& out) {
  const int count = componentsOf(space);
  const GfxColorSpaceMode mode = space.getMode();
  const auto channel = [&](int i) { return std::round(colToDbl(color.c[i]) * 10000) / 10000; };
  out = HostArtColor{};
  if (mode == csDeviceGray || mode == csCalGray || (mode == csICCBased && count == 1)) {
    out.kind = kHostGrayColor;
    out.c.gray.gray = 1 - channel(0);
  } else if (mode == csDeviceRGB || mode == csCalRGB || (mode == csICCBased && count == 3)) {
    out.kind = kHostThreeColor;
    out.c.three = HostThreeChannels{channel(0), channel(1), channel(2)};
  } else if (mode == csDeviceCMYK || (mode == csICCBased && count == 4)) {
    out.kind = kHostFourColor;
    out.c.four = HostFourChannels{channel(0), channel(1), channel(2), channel(3)};
  } else {
    return false;
  }
  return true;
}

const SharedText& PdfPaints::unpaintedSource() {
  static const SharedText kNone = "{\"fill\":null,\"stroke\":null}";
  return kNone;
}

void PdfPaints::appendColorKey(std::string& key, GfxColorSpace& space, const GfxColor& color,
                               const GfxPattern* pattern) const {
  if (space.getMode() == csPattern) {
    key += static_cast<char>(csPattern);
    const int number = pattern ? pattern->getPatternRefNum() : -1;
    appendBytes(key, &number, sizeof number);
    return;
  }
  // An entry of a palette is keyed as the base colour it looks up: the same index of two palettes
  // is two colours.
  if (space.getMode() == csIndexed) {
    auto& indexed = static_cast<GfxIndexedColorSpace&>(space);
    key += static_cast<char>(csIndexed);
    appendColorKey(key, *indexed.getBase(), entryOf(indexed, colToDbl(color.c[0])));
    return;
  }
  const char mode = static_cast<char>(space.getMode());
  key += mode;
  const int count = componentsOf(space);
  key += static_cast<char>(count);
  appendBytes(key, color.c, sizeof(GfxColorComp) * static_cast<size_t>(count));
  if (space.getMode() == csSeparation) {
    const GooString* name = static_cast<GfxSeparationColorSpace&>(space).getName();
    if (name) key.append(name->c_str(), name->getLength());
    key += '\0';
  } else if (space.getMode() == csDeviceN) {
    auto& deviceN = static_cast<GfxDeviceNColorSpace&>(space);
    for (int i = 0; i < count; ++i) key += deviceN.getColorantName(i) + '\0';
  }
}

// DeviceN: the colorants named "None" paint nothing and are left out; of the others,
// - all process colorants (Cyan, Magenta, Yellow, Black): CMYK with those components, the others 0;
// - one spot colorant: that spot colour at its tint, as a Separation of it ("All": registration);
// - several colorants, some of them spots: all tints 0 give CMYK white; otherwise a spot colour named
//   by the colorants joined with " + " at the largest tint, defined by the alternate colour with
//   every colorant at full strength, or CMYK black where that would read as white.
// So all tints 0 read as white, and a non-zero tint of several colorants never does.
std::string PdfPaints::deviceNText(GfxDeviceNColorSpace& deviceN, const double* values, bool& paints) {
  const int count = deviceN.getNComps();
  std::vector<int> marking;
  bool process = true;
  for (int i = 0; i < count; ++i) {
    if (deviceN.getColorantName(i) == "None") continue;
    marking.push_back(i);
    process = process && isProcessColorant(deviceN.getColorantName(i));
  }
  if (marking.empty()) {
    paints = false;
    return std::string();
  }
  if (process) {
    double cmyk[4] = {};
    for (int i : marking) cmyk[processIndex(deviceN.getColorantName(i))] = values[i];
    return "{\"cmyk\":" + numbers(cmyk, 4);
  }
  std::vector<double> full(static_cast<size_t>(count), 0.0);
  for (int i : marking) full[static_cast<size_t>(i)] = 1.0;
  const GfxColor alternate = alternateAt(deviceN.getTintTransformFunc(), *deviceN.getAlt(), full);
  if (marking.size() == 1) {
    const std::string& name = deviceN.getColorantName(marking[0]);
    if (name == "All") return spotText(kRegistrationColorName, values[marking[0]], "\"cmyk\":[1,1,1,1]");
    return spotText(name, values[marking[0]], definitionText(*deviceN.getAlt(), alternate));
  }
  double largest = 0;
  std::string name;
  for (int i : marking) {
    largest = std::max(largest, values[i]);
    name += (name.empty() ? "" : " + ") + deviceN.getColorantName(i);
  }
  if (largest <= 0) return "{\"cmyk\":[0,0,0,0]";
  std::string definition = definitionText(*deviceN.getAlt(), alternate);
  if (definitionIsWhite(definition)) definition = "\"cmyk\":[0,0,0,1]";
  return spotText(name, largest, definition);
}

// The paint's colour space where it decides, beside the host's kind of paint, what a white set to
// overprint paints: overprint mode 1 is DeviceCMYK's alone, and a Separation or DeviceN paints the
// plates it names (its colorants listed), process plates included.
std::string PdfPaints::colorText(GfxColorSpace& space, const GfxColor& color, bool& paints) {
  paints = true;
  double values[gfxColorMaxComps] = {};
  const int count = componentsOf(space);
  for (int i = 0; i < count; ++i) values[i] = colToDbl(color.c[i]);
  switch (space.getMode()) {
    case csDeviceGray:
    case csCalGray: return "{\"gray\":" + number(1 - values[0]);
    case csDeviceRGB:
    case csCalRGB: return "{\"rgb\":" + numbers(values, 3);
    case csDeviceCMYK: processInks_ = true; return "{\"cmyk\":" + numbers(values, 4);
    case csLab:
      return "{\"lab\":[" + number(values[0], 0, 100) + "," + number(values[1], -128, 127) + "," +
             number(values[2], -128, 127) + "]";
    case csICCBased:
      if (count == 1) return "{\"gray\":" + number(1 - values[0]) + kFromIccBased;
      if (count == 3) return "{\"rgb\":" + numbers(values, 3) + kFromIccBased;
      if (count == 4) {
        processInks_ = true;
        return "{\"cmyk\":" + numbers(values, 4) + kFromIccBased;
      }
      break;
    case csIndexed: {
      auto& indexed = static_cast<GfxIndexedColorSpace&>(space);
      return colorText(*indexed.getBase(), entryOf(indexed, values[0]), paints);
    }
    case csSeparation: {
      processInks_ = true;
      auto& separation = static_cast<GfxSeparationColorSpace&>(space);
      const std::string name = separation.getName() ? separation.getName()->toStr() : std::string();
      if (name == "None") {
        paints = false;
        return std::string();
      }
      if (name == "All") return spotText(kRegistrationColorName, values[0], "\"cmyk\":[1,1,1,1]");
      const GfxColor full = alternateAt(separation.getFunc(), *separation.getAlt(), {1.0});
      return spotText(name, values[0], definitionText(*separation.getAlt(), full)) + kFromSeparation;
    }
    case csDeviceN: {
      processInks_ = true;
      auto& deviceN = static_cast<GfxDeviceNColorSpace&>(space);
      std::string colorants;
      for (int i = 0; i < count; ++i)
        if (deviceN.getColorantName(i) != "None")
          colorants += (colorants.empty() ? "" : ",") + jsonText(deviceN.getColorantName(i));
      const std::string text = deviceNText(deviceN, values, paints);
      return paints ? text + ",\"colorSpace\":\"DeviceN\",\"colorants\":[" + colorants + "]" : text;
    }
    default: break;
  }
  // Anything else: its CMYK.
  GfxCMYK cmyk{};
  space.getCMYK(&color, &cmyk);
  const double channels[4] = {colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k)};
  return "{\"cmyk\":" + numbers(channels, 4);
}

std::string PdfPaints::sideText(GfxColorSpace& space, const GfxColor& color, const GfxPattern* pattern, bool& paints) {
  if (space.getMode() != csPattern) return colorText(space, color, paints);
  paints = true;
  return "{\"pattern\":" + jsonText("pattern " + std::to_string(pattern ? pattern->getPatternRefNum() : 0));
}

const SharedText& PdfPaints::artSource(GfxState& state, Use use) {
  std::string key;
  key.reserve(96);
  const bool fillOverprint = state.getFillOverprint();
  const bool strokeOverprint = state.getStrokeOverprint();
  const int overprintMode = state.getOverprintMode() ? 1 : 0;
  key += static_cast<char>((use.fill ? 1 : 0) | (use.stroke ? 2 : 0) | (use.evenOdd ? 4 : 0) | (fillOverprint ? 8 : 0) |
                           (strokeOverprint ? 16 : 0) | (overprintMode ? 32 : 0));
  if (use.fill) appendColorKey(key, *state.getFillColorSpace(), *state.getFillColor(), state.getFillPattern());
  double width = 0, miterLimit = 0, dashStart = 0, scale = 1;
  int cap = 0, join = 0;
  const std::vector<double>* dash = nullptr;
  if (use.stroke) {
    appendColorKey(key, *state.getStrokeColorSpace(), *state.getStrokeColor(), state.getStrokePattern());
    width = state.getTransformedLineWidth();
    scale = state.getLineWidth() > 0 ? width / state.getLineWidth() : state.transformWidth(1);
    cap = state.getLineCap();
    join = state.getLineJoin();
    miterLimit = state.getMiterLimit();
    dash = &state.getLineDash(&dashStart);
    const double numbersOfStroke[] = {width, miterLimit, dashStart, scale};
    appendBytes(key, numbersOfStroke, sizeof numbersOfStroke);
    key += static_cast<char>(cap);
    key += static_cast<char>(join);
    appendBytes(key, dash->data(), std::min<size_t>(dash->size(), 6) * sizeof(double));
  }
  const auto found = sources_.find(key);
  if (found != sources_.end()) return found->second;

  std::string text = "{\"fill\":";
  bool paints = false;
  std::string fill =
      use.fill ? sideText(*state.getFillColorSpace(), *state.getFillColor(), state.getFillPattern(), paints) : "";
  text += paints ? fill + ",\"overprint\":" + (fillOverprint ? "true}" : "false}") : std::string("null");
  text += ",\"stroke\":";
  paints = false;
  std::string stroke =
      use.stroke ? sideText(*state.getStrokeColorSpace(), *state.getStrokeColor(), state.getStrokePattern(), paints)
                 : std::string();
  if (paints) {
    text += stroke + ",\"overprint\":" + (strokeOverprint ? "true" : "false") + ",\"width\":" + number(width, 0, 1000) +
            ",\"cap\":" +
            (cap == 1   ? "\"round\""
             : cap == 2 ? "\"projecting\""
                        : "\"butt\"") +
            ",\"join\":" +
            (join == 1   ? "\"round\""
             : join == 2 ? "\"bevel\""
                         : "\"miter\"") +
            ",\"miterLimit\":" + number(miterLimit, 1, 500);
    if (dash && !dash->empty()) {
      std::vector<double> lengths;
      for (size_t i = 0; i < dash->size() && i < 6; ++i) lengths.push_back((*dash)[i] * scale);
      text += ",\"dash\":" + numbers(lengths.data(), lengths.size(), 0, 1000) +
              ",\"dashOffset\":" + number(dashStart * scale, -1000, 1000);
    }
    text += "}";
  } else {
    text += "null";
  }
  if (use.evenOdd) text += ",\"evenOdd\":true";
  text += ",\"overprintMode\":" + std::to_string(overprintMode) + "}";
  return sources_.emplace(std::move(key), std::move(text)).first->second;
}

}  // namespace hostsim
