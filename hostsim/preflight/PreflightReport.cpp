#include "hostsim/preflight/PreflightReport.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

namespace hostsim {
namespace preflight {

namespace {

using nlohmann::json;

const std::pair<FileOutcome, const char*> kOutcomes[] = {{FileOutcome::Hits, "hits"},
                                                         {FileOutcome::Clean, "clean"},
                                                         {FileOutcome::NotChecked, "not checked"},
                                                         {FileOutcome::NotRead, "not read"},
                                                         {FileOutcome::Skipped, "skipped"}};

// Numbers kept to 1/1000 of their unit, so that the report reads the same from any run.
double rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

json numbers(const std::vector<double>& values) {
  json list = json::array();
  for (const double value : values) list.push_back(rounded(value));
  return list;
}

json paintJson(const HitPaint& paint) {
  json out = {{"side", paint.side},
              {"space", paint.space},
              {"values", numbers(paint.values)},
              {"color", paint.color},
              {"knocksOut", nullptr}};
  if (!paint.base.empty()) out["base"] = paint.base;
  if (!paint.colorants.empty()) out["colorants"] = paint.colorants;
  if (!paint.spot.empty()) out["spot"] = paint.spot;
  if (!paint.knocksOut.empty()) out["knocksOut"] = paint.knocksOut;
  if (paint.run > 0) {
    out["run"] = paint.run;
    out["runText"] = paint.runText;
  }
  return out;
}

json hitJson(const Hit& hit) {
  json paints = json::array();
  for (const HitPaint& paint : hit.paints) paints.push_back(paintJson(paint));
  json out = {{"number", hit.number}, {"page", hit.page},
              {"name", hit.name},     {"kind", hit.kind},
              {"paints", paints},     {"overprintMode", hit.overprintMode ? json(*hit.overprintMode) : json(nullptr)},
              {"box", nullptr},       {"hidden", hit.hidden.empty() ? json(nullptr) : json(hit.hidden)}};
  if (hit.box) {
    std::vector<double> mm;
    for (const double value : *hit.box) mm.push_back(millimetres(value));
    out["box"] = {{"points", numbers(*hit.box)}, {"millimetres", numbers(mm)}};
  }
  return out;
}

// Readers that throw a message naming the member at fault.
const json& member(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw std::runtime_error(std::string("no member \"") + key + "\"");
  return object.at(key);
}
std::string text(const json& object, const char* key) {
  const json& value = member(object, key);
  if (!value.is_string()) throw std::runtime_error(std::string("\"") + key + "\" is no text");
  return value.get<std::string>();
}
double number(const json& object, const char* key) {
  const json& value = member(object, key);
  if (!value.is_number()) throw std::runtime_error(std::string("\"") + key + "\" is no number");
  return value.get<double>();
}
int integer(const json& object, const char* key) { return static_cast<int>(number(object, key)); }
std::vector<double> numberList(const json& value) {
  std::vector<double> out;
  if (!value.is_array()) throw std::runtime_error("a list of numbers is no list");
  for (const json& element : value) {
    if (!element.is_number()) throw std::runtime_error("a list of numbers holds something else");
    out.push_back(element.get<double>());
  }
  return out;
}

HitPaint paintOf(const json& value) {
  HitPaint paint;
  paint.side = text(value, "side");
  paint.space = text(value, "space");
  paint.values = numberList(member(value, "values"));
  paint.color = text(value, "color");
  if (value.contains("base")) paint.base = text(value, "base");
  if (value.contains("colorants"))
    for (const json& colorant : member(value, "colorants")) {
      if (!colorant.is_string()) throw std::runtime_error("a colorant is no text");
      paint.colorants.push_back(colorant.get<std::string>());
    }
  if (value.contains("spot")) paint.spot = text(value, "spot");
  if (member(value, "knocksOut").is_string()) paint.knocksOut = text(value, "knocksOut");
  if (value.contains("run")) {
    paint.run = integer(value, "run");
    paint.runText = text(value, "runText");
  }
  return paint;
}

Hit hitOf(const json& value) {
  Hit hit;
  hit.number = integer(value, "number");
  hit.page = integer(value, "page");
  hit.name = text(value, "name");
  hit.kind = text(value, "kind");
  for (const json& paint : member(value, "paints")) hit.paints.push_back(paintOf(paint));
  if (member(value, "overprintMode").is_number()) hit.overprintMode = integer(value, "overprintMode");
  const json& box = member(value, "box");
  if (box.is_object()) hit.box = numberList(member(box, "points"));
  if (member(value, "hidden").is_string()) hit.hidden = text(value, "hidden");
  return hit;
}

json pageSizeJson(const PageSize& size) {
  return {{"points", numbers({size.width, size.height})},
          {"millimetres", numbers({millimetres(size.width), millimetres(size.height)})},
          {"pages", size.pages}};
}

PageSize pageSizeOf(const json& value) {
  const std::vector<double> points = numberList(member(value, "points"));
  if (points.size() != 2) throw std::runtime_error("a page size is no width and height");
  return PageSize{points[0], points[1], integer(value, "pages")};
}

std::vector<std::string> textList(const json& value) {
  std::vector<std::string> out;
  if (!value.is_array()) throw std::runtime_error("a list of texts is no list");
  for (const json& element : value) {
    if (!element.is_string()) throw std::runtime_error("a list of texts holds something else");
    out.push_back(element.get<std::string>());
  }
  return out;
}

// The length of the UTF-8 sequence at `at` (1 to 4), or 0 where the bytes are none.
size_t utf8Length(const std::string& text, size_t at) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  unsigned code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

const char* outcomeName(FileOutcome outcome) {
  for (const auto& known : kOutcomes)
    if (known.first == outcome) return known.second;
  return "";
}

bool outcomeNamed(const std::string& name, FileOutcome& outcome) {
  for (const auto& known : kOutcomes) {
    if (name != known.second) continue;
    outcome = known.first;
    return true;
  }
  return false;
}

double millimetres(double points) { return points * 25.4 / 72.0; }

std::string shownName(const std::string& bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const size_t length = utf8Length(bytes, at);
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (length == 0 || byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
      ++at;
      continue;
    }
    shown.append(bytes, at, length);
    at += length;
  }
  return shown;
}

std::string jsonText(const json& value, int indent) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

json toJson(const FileReport& report) {
  json hits = json::array();
  for (const Hit& hit : report.hits) hits.push_back(hitJson(hit));
  json sizes = json::array();
  for (const PageSize& size : report.pageSizes) sizes.push_back(pageSizeJson(size));
  json pictures = json::array();
  for (const std::string& picture : report.pictures) pictures.push_back(shownName(picture));
  json out = {{"file", shownName(report.file)},
              {"result", outcomeName(report.outcome)},
              {"message", report.message},
              {"seconds", std::round(report.seconds * 100.0) / 100.0},
              {"hits", hits},
              {"pictures", pictures}};
  if (report.hitsNotListed > 0) out["hitsNotListed"] = report.hitsNotListed;
  if (!report.pictureFailures.empty()) {
    json failures = json::array();
    for (const std::string& failure : report.pictureFailures) failures.push_back(shownName(failure));
    out["pictureFailures"] = failures;
  }
  if (report.outcome != FileOutcome::NotRead && report.outcome != FileOutcome::Skipped) {
    out["pages"] = report.pages;
    out["objects"] = report.objects;
    out["pageSizes"] = sizes;
    out["inks"] = report.inks;
  }
  if (report.mend) out["mend"] = mendJson(*report.mend);
  if (!report.readInPart.empty()) out["readInPart"] = report.readInPart;
  return out;
}

bool fromJson(const json& value, FileReport& report, std::string& why) {
  try {
    FileReport read;
    read.file = text(value, "file");
    if (!outcomeNamed(text(value, "result"), read.outcome)) throw std::runtime_error("an unknown result");
    read.message = text(value, "message");
    read.seconds = number(value, "seconds");
    if (read.outcome != FileOutcome::NotRead && read.outcome != FileOutcome::Skipped) {
      read.pages = integer(value, "pages");
      read.objects = integer(value, "objects");
      for (const json& size : member(value, "pageSizes")) read.pageSizes.push_back(pageSizeOf(size));
      read.inks = textList(member(value, "inks"));
    }
    for (const json& part : value.value("readInPart", json::array()))
      read.readInPart.push_back(part.get<std::string>());
    for (const json& hit : member(value, "hits")) read.hits.push_back(hitOf(hit));
    if (value.contains("hitsNotListed")) read.hitsNotListed = static_cast<size_t>(number(value, "hitsNotListed"));
    read.pictures = textList(member(value, "pictures"));
    if (value.contains("pictureFailures")) read.pictureFailures = textList(member(value, "pictureFailures"));
    if (value.contains("mend")) read.mend = mendOf(value.at("mend"));
    report = std::move(read);
    return true;
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

int exitStatusOf(const std::vector<FileReport>& files) {
  int status = 0;
  for (const FileReport& file : files) {
    if (file.outcome == FileOutcome::NotRead || file.outcome == FileOutcome::NotChecked) return 2;
    if (!file.readInPart.empty()) return 2;
    if (file.outcome == FileOutcome::Hits) status = 1;
  }
  return status;
}

json reportJson(const std::vector<FileReport>& files, double seconds, int exitStatus) {
  json list = json::array();
  size_t hits = 0;
  size_t byOutcome[5] = {0, 0, 0, 0, 0};
  for (const FileReport& file : files) {
    list.push_back(toJson(file));
    hits += file.hits.size() + file.hitsNotListed;
    ++byOutcome[static_cast<size_t>(file.outcome)];
  }
  return {{"files", list},
          {"summary",
           {{"files", files.size()},
            {"hits", hits},
            {"filesWithHits", byOutcome[static_cast<size_t>(FileOutcome::Hits)]},
            {"clean", byOutcome[static_cast<size_t>(FileOutcome::Clean)]},
            {"notChecked", byOutcome[static_cast<size_t>(FileOutcome::NotChecked)]},
            {"notRead", byOutcome[static_cast<size_t>(FileOutcome::NotRead)]},
            {"skipped", byOutcome[static_cast<size_t>(FileOutcome::Skipped)]},
            {"seconds", std::round(seconds * 100.0) / 100.0},
            {"exitStatus", exitStatus}}}};
}

}  // namespace preflight
}  // namespace hostsim
