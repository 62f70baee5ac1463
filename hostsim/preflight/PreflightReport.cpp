#include "hostsim/preflight/PreflightReport.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace hostsim {
namespace preflight {

namespace {

using nlohmann::json;

const std::pair<FileOutcome, const char*> kOutcomes[] = {{FileOutcome::Hits, "hits"},
                                                         {FileOutcome::Clean, "clean"},
                                                         {FileOutcome::NotChecked, "not checked"},
                                                         {FileOutcome::NotRead, "not read"}};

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
              {"box", nullptr}};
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
  return hit;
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

json toJson(const FileReport& report) {
  json hits = json::array();
  for (const Hit& hit : report.hits) hits.push_back(hitJson(hit));
  json out = {{"file", report.file},
              {"result", outcomeName(report.outcome)},
              {"message", report.message},
              {"seconds", std::round(report.seconds * 100.0) / 100.0},
              {"hits", hits},
              {"pictures", report.pictures}};
  if (report.outcome != FileOutcome::NotRead) {
    out["pages"] = report.pages;
    out["objects"] = report.objects;
  }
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
    if (read.outcome != FileOutcome::NotRead) {
      read.pages = integer(value, "pages");
      read.objects = integer(value, "objects");
    }
    for (const json& part : value.value("readInPart", json::array()))
      read.readInPart.push_back(part.get<std::string>());
    for (const json& hit : member(value, "hits")) read.hits.push_back(hitOf(hit));
    for (const json& picture : member(value, "pictures")) {
      if (!picture.is_string()) throw std::runtime_error("a picture is no file name");
      read.pictures.push_back(picture.get<std::string>());
    }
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

json reportJson(const std::vector<FileReport>& files, int exitStatus) {
  json list = json::array();
  size_t hits = 0;
  size_t byOutcome[4] = {0, 0, 0, 0};
  for (const FileReport& file : files) {
    list.push_back(toJson(file));
    hits += file.hits.size();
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
            {"exitStatus", exitStatus}}}};
}

}  // namespace preflight
}  // namespace hostsim
