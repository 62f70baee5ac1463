/*
 * Checks and converts the paints the host keeps in another form: spot and global custom colours,
 * Lab and HSB. checkDocumentPaint validates them through DocumentValue's throwing readers.
 * documentPaintColor reads the raw JSON without checks, so it expects a paint that passed them. It
 * either defines the custom colour in the host's CustomColorState or converts Lab and HSB to
 * three-colour RGB. Two further helpers find the compound path whose paint an art shows.
 */
#include "hostsim/DocumentPaints.h"

#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/ColorSuites.h"
#include "platform/host/AIColorConversionSuite.h"

namespace hostsim {

namespace {

using nlohmann::json;

// The definitions a custom colour may have: (member, kind, channel count).
struct Definition {
  const char* member;
  HostCustomColorKind kind;
  size_t channels;
};
// Checking and reading both take the first member found in this order, so a paint with both "cmyk"
// and "rgb" uses cmyk.
const Definition kDefinitions[] = {
    {"cmyk", kHostCustomFourColor, 4}, {"rgb", kHostCustomThreeColor, 3}, {"lab", kHostCustomLabColor, 3}};

void checkLab(const DocumentValue& value) {
  const std::vector<DocumentValue> lab = value.asList(3);
  lab[0].asNumber(0, 100);
  lab[1].asNumber(-128, 127);
  lab[2].asNumber(-128, 127);
}

// The custom colour kinds: member naming the colour, and whether it is a spot colour.
const std::pair<const char*, bool> kCustomKinds[] = {{"spot", true}, {"global", false}};

// Up to `count` numbers of the member into `out`.
void numbersOf(const json& paint, const char* key, double* out, size_t count) {
  // Non-numbers are skipped, and a short array leaves the rest of `out` as it was.
  const json& values = paint.at(key);
  for (size_t i = 0; i < count && i < values.size(); ++i)
    if (values[i].is_number()) out[i] = values[i].get<double>();
}

// The file's tint is the ink's strength (1 full, 0 none); the host's record keeps how much of the
// ink is taken away (0 full, 1 none).
double hostTintOf(double strength) { return 1.0 - strength; }

}  // namespace

bool checkDocumentPaint(const DocumentValue& paint) {
  for (const auto& custom : kCustomKinds) {
    if (!paint.has(custom.first)) continue;
    // The name must be text; its value is not needed for the check.
    paint.member(custom.first).asText();
    const Definition* found = nullptr;
    for (const Definition& definition : kDefinitions)
      if (!found && paint.has(definition.member)) found = &definition;
    // fail never returns, so `found` is set on the lines below.
    if (!found) paint.fail(std::string("a ") + custom.first + " colour needs \"cmyk\", \"rgb\" or \"lab\"");
    if (found->kind == kHostCustomLabColor)
      checkLab(paint.member("lab"));
    else
      paint.member(found->member).asNumbers(found->channels, 0, 1);
    // The tint is only checked here; documentPaintColor reads it again.
    paint.number("tint", 1, 0, 1);
    return true;
  }
  // Lab is tried before HSB, in the same order documentPaintColor uses.
  if (paint.has("lab")) {
    checkLab(paint.member("lab"));
  } else if (paint.has("hsb")) {
    const std::vector<DocumentValue> hsb = paint.member("hsb").asList(3);
    hsb[0].asNumber(0, 360);
    hsb[1].asNumber(0, 1);
    hsb[2].asNumber(0, 1);
  } else {
    return false;
  }
  return true;
}

const HostArt* compoundPathOf(const HostArt& art) {
  const HostArt* outermost = nullptr;
  // Every ancestor is visited and the last compound path seen is kept, so among nested compound
  // paths the outermost wins.
  for (const HostArt* holder = art.parent; holder; holder = holder->parent)
    if (holder->type == kHostCompoundPathArt) outermost = holder;
  return outermost;
}

const HostArt& paintedArtOf(const HostArt& art) {
  const HostArt* compound = compoundPathOf(art);
  return compound ? *compound : art;
}

HostThreeChannels threeOfHsb(double hue, double saturation, double brightness) {
  // Worked case: hue 120, saturation 1 and brightness 1 give sector 2, chroma 1, second 0 and low
  // 0, so index 2 picks (0, 1, 0), pure green. fmod maps hue 360 to sector 0.
  const double sector = std::fmod(hue, 360.0) / 60.0;
  const double chroma = brightness * saturation;
  const double second = chroma * (1 - std::fabs(std::fmod(sector, 2.0) - 1));
  const double low = brightness - chroma;
  const int index = static_cast<int>(sector);
  const double r[] = {chroma, second, 0, 0, second, chroma};
  const double g[] = {second, chroma, chroma, second, 0, 0};
  const double b[] = {0, 0, second, chroma, chroma, second};
  return HostThreeChannels{r[index] + low, g[index] + low, b[index] + low};
}

bool documentPaintColor(Host& host, const json& paint, HostArtColor& color) {
  for (const auto& custom : kCustomKinds) {
    if (!paint.contains(custom.first) || !paint.at(custom.first).is_string()) continue;
    HostCustomColor definition{};
    definition.flags = custom.second ? kCustomSpotFlag : 0;
    for (const Definition& kind : kDefinitions) {
      if (!paint.contains(kind.member)) continue;
      definition.kind = kind.kind;
      numbersOf(paint, kind.member, definition.c.raw, kind.channels);
      break;
    }
    color.kind = kHostCustomColor;
    color.c.custom.color = host.state<CustomColorState>().define(paint.at(custom.first).get<std::string>(), definition);
    // A tint of 0.25 is stored as 0.75, and an absent tint gives 0, full ink.
    color.c.custom.tint = hostTintOf(paint.value("tint", 1.0));
    return true;
  }
  if (paint.contains("lab") && paint.at("lab").is_array()) {
    double lab[3] = {0, 0, 0};
    numbersOf(paint, "lab", lab, 3);
    // convertSample works on floats, so the Lab values are narrowed before conversion to RGB.
    const float source[3] = {static_cast<float>(lab[0]), static_cast<float>(lab[1]), static_cast<float>(lab[2])};
    float rgb[3] = {0, 0, 0};
    convertSample(kHostLabSpace, source, kHostRGBSpace, rgb);
    color.kind = kHostThreeColor;
    color.c.three = HostThreeChannels{rgb[0], rgb[1], rgb[2]};
    return true;
  }
  if (paint.contains("hsb") && paint.at("hsb").is_array()) {
    double hsb[3] = {0, 0, 0};
    numbersOf(paint, "hsb", hsb, 3);
    color.kind = kHostThreeColor;
    color.c.three = threeOfHsb(hsb[0], hsb[1], hsb[2]);
    return true;
  }
  return false;
}

}  // namespace hostsim
