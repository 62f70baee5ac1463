/*
 * Turns poppler colour spaces and graphics states into cached JSON-like paint text, and records
 * which inks and blending spaces a document uses. The constructor first reads the output intent's
 * profile. startPage, beginGroup and endGroup keep a stack of transparency-group blending
 * families. artSource builds a binary key from the state. On a cache miss it writes text through
 * sideText, colorText and deviceNText, and describes the source colours through sourceColor and
 * spaceOf. colorText records inks as a side effect, and inks() reports them in plate order, then
 * in first-seen spot order.
 */
#include "hostsim/pdf/PdfPaints.h"

#include <poppler/Function.h>
#include <poppler/GfxState.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hostsim/pdf/PdfText.h"

namespace hostsim {

namespace {

// A number as the format writes it: within [low, high], to 1/10,000 (poppler keeps colour components
// to 1/65,536, so 0.1 reads back as 0.0999908).
std::string number(double value, double low = 0, double high = 1) {
  // A NaN or infinite value prints as the low bound, so the text never holds "nan" or "inf".
  if (!std::isfinite(value)) value = low;
  // Rounding comes before clamping. For example, 0.0999908 becomes round(999.908)/10000 = 0.1, and
  // 1.00004 rounds to 1.
  value = std::min(std::max(std::round(value * 10000) / 10000, low), high);
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  // %.6g can print "-0" for small negatives rounded to zero, and that is normalised so equal
  // values print alike.
  return std::strcmp(text, "-0") == 0 ? std::string("0") : std::string(text);
}

// Writes a bracketed, comma-separated list, each value clamped to the same range; a count of 0
// gives "[]".
std::string numbers(const double* values, size_t count, double low = 0, double high = 1) {
  std::string text = "[";
  for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + number(values[i], low, high);
  return text + "]";
}

// Appends raw object bytes to a cache key, so the key compares exact bit patterns rather than
// formatted numbers.
void appendBytes(std::string& key, const void* bytes, size_t count) {
  key.append(static_cast<const char*>(bytes), count);
}

// The components of `space` (after Indexed is looked up) and their number.
int componentsOf(GfxColorSpace& space) { return std::min(space.getNComps(), gfxColorMaxComps); }

// The family of a space a transparency group may blend in: "gray", "RGB", or "" for CMYK; none for
// a space no group blends in.
std::optional<std::string> blendingFamily(GfxColorSpace* space) {
  // A null space, which happens when parsing fails, has no family.
  if (!space) return std::nullopt;
  switch (space->getMode()) {
    case csDeviceGray:
    case csCalGray: return std::string("gray");
    case csDeviceRGB:
    case csCalRGB: return std::string("RGB");
    case csDeviceCMYK: return std::string();
    // ICC spaces are classed by component count alone; a 2-component profile has no family.
    case csICCBased:
      if (space->getNComps() == 1) return std::string("gray");
      if (space->getNComps() == 3) return std::string("RGB");
      if (space->getNComps() == 4) return std::string();
      return std::nullopt;
    default: return std::nullopt;
  }
}

// The definition of a spot colour from its alternate space's colour: "cmyk", "rgb" or "lab" member
// text (gray becomes black ink).
std::string definitionText(GfxColorSpace& alternate, const GfxColor& color) {
  double values[gfxColorMaxComps] = {};
  const int count = componentsOf(alternate);
  for (int i = 0; i < count; ++i) values[i] = colToDbl(color.c[i]);
  switch (alternate.getMode()) {
    case csDeviceGray:
    case csCalGray: {
      // Gray is stored as lightness, so it becomes ink coverage on black: gray 0.25 gives
      // "cmyk":[0,0,0,0.75].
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
  // Lab with its own ranges falls through to here only for unlisted modes or ICC counts other than
  // 1, 3 or 4, which are converted by poppler to CMYK.
  GfxCMYK cmyk{};
  alternate.getCMYK(&color, &cmyk);
  const double channels[4] = {colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k)};
  return "\"cmyk\":" + numbers(channels, 4);
}

// The alternate colour of a tint transform at these tints.
GfxColor alternateAt(const Function* transform, GfxColorSpace& alternate, const std::vector<double>& tints) {
  GfxColor color{};
  // With no tint transform, or one too wide for the fixed arrays, the result is all zero
  // components.
  if (!transform) return color;
  double out[funcMaxOutputs] = {};
  double in[funcMaxInputs] = {};
  for (size_t i = 0; i < tints.size() && i < static_cast<size_t>(funcMaxInputs); ++i) in[i] = tints[i];
  // Tints beyond funcMaxInputs were already dropped above; this check stops transform from writing
  // past out or reading past in.
  if (transform->getInputSize() > funcMaxInputs || transform->getOutputSize() > funcMaxOutputs) return color;
  transform->transform(in, out);
  const int count = componentsOf(alternate);
  // Non-finite outputs become 0 so dblToCol never receives NaN.
  for (int i = 0; i < count && i < funcMaxOutputs; ++i) color.c[i] = dblToCol(std::isfinite(out[i]) ? out[i] : 0);
  return color;
}

// Depends on the exact text from number(): only zero CMYK, RGB of all ones, or any Lab with L of
// 100 count as white.
bool definitionIsWhite(const std::string& definition) {
  return definition == "\"cmyk\":[0,0,0,0]" || definition == "\"rgb\":[1,1,1]" ||
         definition.compare(0, 11, "\"lab\":[100,") == 0;
}

// The base colour of a palette's entry at `index`.
GfxColor entryOf(GfxIndexedColorSpace& indexed, double index) {
  GfxColorSpace& baseSpace = *indexed.getBase();
  const int baseCount = componentsOf(baseSpace);
  // The index rounds to the nearest entry and is clamped to [0, indexHigh]: 2.4 gives 2, 2.5 gives
  // 3, and -1 gives 0.
  const int entry = std::min(std::max(static_cast<int>(index + 0.5), 0), indexed.getIndexHigh());
  double low[gfxColorMaxComps] = {}, range[gfxColorMaxComps] = {};
  // Lookup bytes are 0..255 and are scaled into the base space's default range; for RGB, byte 255
  // gives 1.0.
  baseSpace.getDefaultRanges(low, range, indexed.getIndexHigh());
  GfxColor base{};
  for (int i = 0; i < baseCount; ++i)
    base.c[i] = dblToCol(low[i] + indexed.getLookup()[entry * baseCount + i] / 255.0 * range[i]);
  return base;
}

// The object is left open. The caller appends ",\"overprint\":…}" to close it.
std::string spotText(const std::string& name, double tint, const std::string& definition) {
  return "{\"spot\":" + jsonText(name) + ",\"tint\":" + number(tint) + "," + definition;
}

// A profile longer than this is taken for another than the output intent's, unread.
constexpr size_t kProfileBytes = size_t{16} << 20;

// The decoded bytes of a stream, up to one past `limit`; false when it is no stream.
bool decodedBytes(Object& object, size_t limit, std::string& out) {
  // Reports false for a non-stream without touching the stream; out is empty in that case.
  out.clear();
  if (!object.isStream()) return false;
  Stream* stream = object.getStream();
  stream->reset();
  unsigned char buffer[4096];
  int count = 0;
  // Reading stops once more than limit bytes are held, so a longer stream always reads back longer
  // than limit, and a comparison with a limit-sized text fails without decoding it all.
  while (out.size() <= limit && (count = stream->doGetChars(sizeof buffer, buffer)) > 0)
    out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
  stream->close();
  return true;
}

// The key of a space record: its kind and what else it holds.
std::string spaceKey(const PaintSpace& space) {
  // Kind, component count and profile class each take one byte, so equal descriptors give equal
  // keys.
  std::string key(1, static_cast<char>(space.kind));
  key += static_cast<char>(space.components);
  key += static_cast<char>(space.profile);
  for (const std::string& colorant : space.colorants) key += colorant + '\0';
  // An Indexed base is nested in brackets, so a base's key cannot run into the colorant list.
  if (space.base) key += '[' + spaceKey(*space.base) + ']';
  return key;
}

}  // namespace

// The returned index is also the CMYK channel position used by deviceNText; -1 means a spot name.
int processPlate(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kProcessColorants[i]) return i;
  return -1;
}

bool isProcessColorant(const std::string& name) { return processPlate(name) >= 0; }

// Gray is inverted to coverage and channels are rounded to 1/10,000 but not clamped. out is reset
// first, so a false return leaves it default.
bool PdfPaints::processColor(GfxColorSpace& space, const GfxColor& color, HostArtColor& out) {
  const int count = componentsOf(space);
  const GfxColorSpaceMode mode = space.getMode();
  // Rounding matches number(), so a value reads back the same whether it is converted here or
  // written as text.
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

// Only the first OutputIntents entry whose DestOutputProfile decodes as a stream is used; the loop
// stops once hasIntent_ is set.
PdfPaints::PdfPaints(PDFDoc& doc) : xref_(doc.getXRef()) {
  Object catalog = xref_->getCatalog();
  Object intents = catalog.isDict() ? catalog.dictLookup("OutputIntents") : Object(objNull);
  for (int i = 0; intents.isArray() && i < intents.arrayGetLength() && !hasIntent_; ++i) {
    Object intent = intents.arrayGet(i);
    if (!intent.isDict()) continue;
    // The unresolved entry tells whether the profile is an indirect object, whose number lets
    // profileOf match by reference without reading bytes.
    const Object& named = intent.dictLookupNF("DestOutputProfile");
    Object profile = intent.dictLookup("DestOutputProfile");
    if (!decodedBytes(profile, kProfileBytes, intentProfile_)) continue;
    hasIntent_ = true;
    // An inline profile gets -1, which no ICC space's object number equals, so it can only be
    // matched by comparing bytes.
    intentObject_ = named.isRef() ? named.getRef().num : -1;
  }
}

// Classifies an ICC space by whether its profile is the output intent's: first by object number,
// then by cached result, then by comparing decoded bytes.
PaintSpace::Profile PdfPaints::profileOf(GfxICCBasedColorSpace& space) {
  if (!hasIntent_) return PaintSpace::Profile::NoOutputIntent;
  const Ref ref = space.getRef();
  // An ICC space with no object number cannot be looked up, so it is classed as another profile.
  if (ref.num < 0) return PaintSpace::Profile::OtherThanOutputIntent;
  if (ref.num == intentObject_) return PaintSpace::Profile::OutputIntent;
  // Results are cached per object number, so each profile stream is decoded at most once.
  const auto known = profiles_.find(ref.num);
  if (known != profiles_.end()) return known->second;
  Object stream = xref_->fetch(ref);
  std::string bytes;
  // An intent profile over kProfileBytes is never compared, so every other profile reads as
  // different. Otherwise the other stream is decoded only up to the intent's length, plus at most
  // one buffer, before comparing.
  const bool same = intentProfile_.size() <= kProfileBytes && decodedBytes(stream, intentProfile_.size(), bytes) &&
                    bytes == intentProfile_;
  return profiles_[ref.num] = same ? PaintSpace::Profile::OutputIntent : PaintSpace::Profile::OtherThanOutputIntent;
}

// Builds a descriptor of the space and interns it, so equal spaces share one pointer. Returns null
// for a pattern, or an Indexed space over an unsupported base.
std::shared_ptr<const PaintSpace> PdfPaints::spaceOf(GfxColorSpace& space) {
  PaintSpace made;
  switch (space.getMode()) {
    case csDeviceGray:
    case csCalGray: made.kind = PaintSpace::Kind::Gray; break;
    case csDeviceRGB:
    case csCalRGB: made.kind = PaintSpace::Kind::RGB; break;
    case csLab: made.kind = PaintSpace::Kind::Lab; break;
    case csICCBased:
      made.kind = PaintSpace::Kind::ICCBased;
      made.components = static_cast<uint8_t>(componentsOf(space));
      made.profile = profileOf(static_cast<GfxICCBasedColorSpace&>(space));
      break;
    case csIndexed:
      made.kind = PaintSpace::Kind::Indexed;
      // Indexed recurses into its base, and the base descriptor becomes part of the key through
      // spaceKey.
      made.base = spaceOf(*static_cast<GfxIndexedColorSpace&>(space).getBase());
      if (!made.base) return nullptr;
      break;
    case csSeparation: {
      made.kind = PaintSpace::Kind::Separation;
      const GooString* name = static_cast<GfxSeparationColorSpace&>(space).getName();
      made.colorants = {name ? name->toStr() : std::string()};
      break;
    }
    case csDeviceN: {
      made.kind = PaintSpace::Kind::DeviceN;
      auto& deviceN = static_cast<GfxDeviceNColorSpace&>(space);
      for (int i = 0; i < componentsOf(space); ++i) made.colorants.push_back(deviceN.getColorantName(i));
      break;
    }
    case csDeviceCMYK: made.kind = PaintSpace::Kind::CMYK; break;
    // A pattern: no colour of a space.
    default: return nullptr;
  }
  // The map entry is created empty on first use and filled once; later calls with the same key
  // return the same shared object.
  std::shared_ptr<const PaintSpace>& shared = spaces_[spaceKey(made)];
  if (!shared) shared = std::make_shared<const PaintSpace>(std::move(made));
  return shared;
}

// For Indexed, the space stays the Indexed descriptor while the components are the looked-up base
// colour. An unsupported space returns with no components.
SourceColor PdfPaints::sourceColor(GfxColorSpace& space, const GfxColor& color) {
  SourceColor given;
  given.space = spaceOf(space);
  if (!given.space) return given;
  if (space.getMode() == csIndexed) {
    auto& indexed = static_cast<GfxIndexedColorSpace&>(space);
    const GfxColor entry = entryOf(indexed, colToDbl(color.c[0]));
    for (int i = 0; i < componentsOf(*indexed.getBase()); ++i) given.components.push_back(colToDbl(entry.c[i]));
  } else {
    for (int i = 0; i < componentsOf(space); ++i) given.components.push_back(colToDbl(color.c[i]));
  }
  return given;
}

// Shared by every art that neither fills nor strokes; it is built once as a function-local static.
const SharedText& PdfPaints::unpaintedSource() {
  static const SharedText kNone = "{\"fill\":null,\"stroke\":null}";
  return kNone;
}

// Writes everything that changes a side's text or source colour: mode, component count, raw
// component bits, colorant names and, for ICC, the profile class.
void PdfPaints::appendColorKey(std::string& key, GfxColorSpace& space, const GfxColor& color,
                               const GfxPattern* pattern) {
  if (space.getMode() == csPattern) {
    key += static_cast<char>(csPattern);
    // A pattern is keyed by its object number only, with -1 when there is no pattern object.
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
  // The mode and count bytes come before the raw components, so colours of different spaces with
  // equal bytes still differ.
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
  } else if (space.getMode() == csICCBased) {
    // The profile class affects the PaintSpace that sourceColor records, though not the text.
    key += static_cast<char>(profileOf(static_cast<GfxICCBasedColorSpace&>(space)));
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
  // Indexes into values cover every colorant, including "None" ones, which are only skipped.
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
  // Example: Cyan 0.3 and Black 0.5 give "cmyk":[0.3,0,0,0.5], with the unnamed process channels
  // at 0.
  if (process) {
    double cmyk[4] = {};
    for (int i : marking) cmyk[processPlate(deviceN.getColorantName(i))] = values[i];
    return "{\"cmyk\":" + numbers(cmyk, 4);
  }
  // The alternate colour is taken with every marking colorant at 1 and every "None" at 0, giving
  // one fixed definition whatever the current tints.
  std::vector<double> full(static_cast<size_t>(count), 0.0);
  for (int i : marking) full[static_cast<size_t>(i)] = 1.0;
  const GfxColor alternate = alternateAt(deviceN.getTintTransformFunc(), *deviceN.getAlt(), full);
  if (marking.size() == 1) {
    const std::string& name = deviceN.getColorantName(marking[0]);
    // "All" alone is the registration colour, defined as full CMYK.
    if (name == "All") return spotText(kRegistrationColorName, values[marking[0]], "\"cmyk\":[1,1,1,1]");
    return spotText(name, values[marking[0]], definitionText(*deviceN.getAlt(), alternate));
  }
  // Example: Cyan 0.2 and "Spot" 0.7 give a spot named "Cyan + Spot" at tint 0.7.
  double largest = 0;
  std::string name;
  for (int i : marking) {
    largest = std::max(largest, values[i]);
    name += (name.empty() ? "" : " + ") + deviceN.getColorantName(i);
  }
  // All tints 0 give white without evaluating a definition.
  if (largest <= 0) return "{\"cmyk\":[0,0,0,0]";
  std::string definition = definitionText(*deviceN.getAlt(), alternate);
  // A white definition would make a non-zero tint look like no ink, so it is replaced by black.
  if (definitionIsWhite(definition)) definition = "\"cmyk\":[0,0,0,1]";
  return spotText(name, largest, definition);
}

// paints is set true here and cleared only by a "None" separation or DeviceN. The returned object
// is left open for the caller to close.
std::string PdfPaints::colorText(GfxColorSpace& space, const GfxColor& color, bool& paints) {
  paints = true;
  noteInks(space);
  double values[gfxColorMaxComps] = {};
  const int count = componentsOf(space);
  for (int i = 0; i < count; ++i) values[i] = colToDbl(color.c[i]);
  switch (space.getMode()) {
    case csDeviceGray:
    // Gray is written as coverage: gray 0.2 gives "gray":0.8.
    case csCalGray: return "{\"gray\":" + number(1 - values[0]);
    case csDeviceRGB:
    case csCalRGB: return "{\"rgb\":" + numbers(values, 3);
    case csDeviceCMYK: processInks_ = true; return "{\"cmyk\":" + numbers(values, 4);
    case csLab:
      return "{\"lab\":[" + number(values[0], 0, 100) + "," + number(values[1], -128, 127) + "," +
             number(values[2], -128, 127) + "]";
    case csICCBased:
      if (count == 1) return "{\"gray\":" + number(1 - values[0]);
      if (count == 3) return "{\"rgb\":" + numbers(values, 3);
      if (count == 4) {
        processInks_ = true;
        return "{\"cmyk\":" + numbers(values, 4);
      }
      break;
    case csIndexed: {
      auto& indexed = static_cast<GfxIndexedColorSpace&>(space);
      // The palette entry is written as a colour of the base space; the recursion also notes the
      // base's inks.
      return colorText(*indexed.getBase(), entryOf(indexed, values[0]), paints);
    }
    case csSeparation: {
      processInks_ = true;
      auto& separation = static_cast<GfxSeparationColorSpace&>(space);
      const std::string name = separation.getName() ? separation.getName()->toStr() : std::string();
      // A "None" separation marks nothing, so no text is given and paints is false.
      if (name == "None") {
        paints = false;
        return std::string();
      }
      if (name == "All") return spotText(kRegistrationColorName, values[0], "\"cmyk\":[1,1,1,1]");
      // The definition is the alternate colour at full tint, not at the current tint, which is
      // carried separately.
      const GfxColor full = alternateAt(separation.getFunc(), *separation.getAlt(), {1.0});
      return spotText(name, values[0], definitionText(*separation.getAlt(), full));
    }
    case csDeviceN: {
      processInks_ = true;
      return deviceNText(static_cast<GfxDeviceNColorSpace&>(space), values, paints);
    }
    default: break;
  }
  // Anything else: its CMYK.
  GfxCMYK cmyk{};
  space.getCMYK(&color, &cmyk);
  const double channels[4] = {colToDbl(cmyk.c), colToDbl(cmyk.m), colToDbl(cmyk.y), colToDbl(cmyk.k)};
  return "{\"cmyk\":" + numbers(channels, 4);
}

// Process names only set their plate flag. Spot names are kept once each, in first-seen order, and
// "None" is never kept.
void PdfPaints::addInk(const std::string& name) {
  const int plate = processPlate(name);
  if (plate >= 0)
    processPlates_[plate] = true;
  else if (name != "None" && std::find(spotInks_.begin(), spotInks_.end(), name) == spotInks_.end())
    spotInks_.push_back(name);
}

// Records the inks that painting in this space can use. RGB and Lab are counted as printing on all
// four process plates.
void PdfPaints::noteInks(GfxColorSpace& space) {
  const int count = componentsOf(space);
  switch (space.getMode()) {
    case csDeviceGray:
    case csCalGray: addInk("Black"); return;
    case csDeviceRGB:
    case csCalRGB:
    case csDeviceCMYK:
    case csLab:
      // kProcessColorants has four entries, matching the four plates that processPlate indexes.
      for (const char* plate : kProcessColorants) addInk(plate);
      return;
    case csICCBased:
      if (count == 1) addInk("Black");
      if (count == 3 || count == 4)
        for (const char* plate : kProcessColorants) addInk(plate);
      return;
    case csSeparation: {
      const GooString* name = static_cast<GfxSeparationColorSpace&>(space).getName();
      // "All" prints on every plate.
      if (name && name->toStr() == "All")
        for (const char* plate : kProcessColorants) addInk(plate);
      else if (name)
        addInk(name->toStr());
      return;
    }
    case csDeviceN: {
      auto& deviceN = static_cast<GfxDeviceNColorSpace&>(space);
      for (int i = 0; i < count; ++i) addInk(deviceN.getColorantName(i));
      return;
    }
    default: return;  // Indexed notes its base when its colour is read; a pattern paints no ink of its own
  }
}

// Returns the process plates in plate order, followed by the spot inks in the order first seen.
std::vector<std::string> PdfPaints::inks() const {
  std::vector<std::string> inks;
  for (int plate = 0; plate < 4; ++plate)
    if (processPlates_[plate]) inks.push_back(kProcessColorants[plate]);
  inks.insert(inks.end(), spotInks_.begin(), spotInks_.end());
  return inks;
}

// A pattern side always paints and is named by its object number, with 0 when there is no pattern
// object; the object is left open like colorText's.
std::string PdfPaints::sideText(GfxColorSpace& space, const GfxColor& color, const GfxPattern* pattern, bool& paints) {
  if (space.getMode() != csPattern) return colorText(space, color, paints);
  paints = true;
  return "{\"pattern\":" + jsonText("pattern " + std::to_string(pattern ? pattern->getPatternRefNum() : 0));
}

// Resets the blending stack to the single page entry. The empty family means CMYK, or no blending
// space at all.
void PdfPaints::startPage(Dict* group, GfxState* state) {
  blending_.assign(1, std::string());
  // Only a Transparency group with a CS entry sets a page family; a space that fails to parse or
  // has no family leaves "".
  if (!group || !group->lookup("S").isName("Transparency")) return;
  Object cs = group->lookup("CS");
  if (cs.isNull()) return;
  const std::unique_ptr<GfxColorSpace> space(GfxColorSpace::parse(nullptr, &cs, nullptr, state));
  if (const std::optional<std::string> family = blendingFamily(space.get())) blending_.back() = *family;
}

// Pushes a family for each group, so every beginGroup needs a matching endGroup.
void PdfPaints::beginGroup(GfxColorSpace* space, bool isolated) {
  if (blending_.empty()) blending_.emplace_back();
  // Only an isolated group with a recognised space starts its own family; all others inherit the
  // enclosing one.
  const std::optional<std::string> family = isolated ? blendingFamily(space) : std::nullopt;
  std::string inherited = family ? *family : blending_.back();
  blending_.push_back(std::move(inherited));
}

// The page entry is never popped, so an extra endGroup leaves the stack usable.
void PdfPaints::endGroup() {
  if (blending_.size() > 1) blending_.pop_back();
}

// Returns the cached text and source colours for this state and use. The reference comes from the
// sources_ entry that holds it.
const SharedText& PdfPaints::artSource(GfxState& state, Use use) {
  std::string key;
  key.reserve(96);
  const bool fillOverprint = state.getFillOverprint();
  const bool strokeOverprint = state.getStrokeOverprint();
  const int overprintMode = state.getOverprintMode() ? 1 : 0;
  // One flag byte holds fill, stroke, even-odd and both overprints and the mode, so states that
  // differ in any of these get different keys.
  key += static_cast<char>((use.fill ? 1 : 0) | (use.stroke ? 2 : 0) | (use.evenOdd ? 4 : 0) | (fillOverprint ? 8 : 0) |
                           (strokeOverprint ? 16 : 0) | (overprintMode ? 32 : 0));
  const std::string blending = blending_.empty() ? std::string() : blending_.back();
  // The first character is enough to tell "gray", "RGB" and "" apart.
  key += blending.empty() ? '\0' : blending[0];
  if (use.fill) appendColorKey(key, *state.getFillColorSpace(), *state.getFillColor(), state.getFillPattern());
  double width = 0, miterLimit = 0, dashStart = 0, scale = 1;
  int cap = 0, join = 0;
  const std::vector<double>* dash = nullptr;
  if (use.stroke) {
    appendColorKey(key, *state.getStrokeColorSpace(), *state.getStrokeColor(), state.getStrokePattern());
    width = state.getTransformedLineWidth();
    // scale converts user-space lengths to device lengths. With a zero line width the ratio cannot
    // be taken, so the width of 1 unit is transformed instead.
    scale = state.getLineWidth() > 0 ? width / state.getLineWidth() : state.transformWidth(1);
    cap = state.getLineCap();
    join = state.getLineJoin();
    miterLimit = state.getMiterLimit();
    dash = &state.getLineDash(&dashStart);
    const double numbersOfStroke[] = {width, miterLimit, dashStart, scale};
    appendBytes(key, numbersOfStroke, sizeof numbersOfStroke);
    key += static_cast<char>(cap);
    key += static_cast<char>(join);
    // Only the first six dash entries enter the key, matching the six written to the text below.
    appendBytes(key, dash->data(), std::min<size_t>(dash->size(), 6) * sizeof(double));
  }
  // On a hit, no text is built and colorText is not run, so inks are recorded only on the first
  // art with each key.
  const auto found = sources_.find(key);
  if (found != sources_.end()) return found->second;

  std::string text = "{\"fill\":";
  SourcePaints given;
  bool paints = false;
  std::string fill =
      use.fill ? sideText(*state.getFillColorSpace(), *state.getFillColor(), state.getFillPattern(), paints) : "";
  // The "}" after the overprint value closes the object that colorText or sideText left open; a
  // side that paints nothing becomes null.
  text += paints ? fill + ",\"overprint\":" + (fillOverprint ? "true}" : "false}") : std::string("null");
  if (paints) given.fill = sourceColor(*state.getFillColorSpace(), *state.getFillColor());
  text += ",\"stroke\":";
  paints = false;
  std::string stroke =
      use.stroke ? sideText(*state.getStrokeColorSpace(), *state.getStrokeColor(), state.getStrokePattern(), paints)
                 : std::string();
  if (paints) {
    given.stroke = sourceColor(*state.getStrokeColorSpace(), *state.getStrokeColor());
    // Width is clamped to [0,1000] and the miter limit to [1,500]. Cap and join codes outside 1
    // and 2 fall back to butt and miter.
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
      // Dash lengths and offset are scaled to device units: a dash of 3 at scale 2 is written as
      // 6.
      for (size_t i = 0; i < dash->size() && i < 6; ++i) lengths.push_back((*dash)[i] * scale);
      text += ",\"dash\":" + numbers(lengths.data(), lengths.size(), 0, 1000) +
              ",\"dashOffset\":" + number(dashStart * scale, -1000, 1000);
    }
    text += "}";
  } else {
    text += "null";
  }
  if (use.evenOdd) text += ",\"evenOdd\":true";
  text += ",\"overprintMode\":" + std::to_string(overprintMode);
  if (!blending.empty()) text += ",\"blendingSpace\":" + jsonText(blending);
  text += "}";
  // The text and the source colours are stored together under the key; the stored entry is
  // returned.
  return sources_.emplace(std::move(key), SharedText(std::move(text), std::move(given))).first->second;
}

}  // namespace hostsim
