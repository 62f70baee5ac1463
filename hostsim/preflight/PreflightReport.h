// What the preflight found in one file, as the child process hands it to the command and as the
// command's JSON report holds it (docs/preflight.schema.json).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hostsim {
namespace preflight {

// One paint of a hit that is white and set to overprint, as the document gives it.
struct HitPaint {
  std::string side;  // "fill" or "stroke"
  // The colour's space ("CMYK", "gray", "RGB", "Lab", "spot", "registration") and values in the
  // units `color` shows them: CMYK and gray in percent, RGB from 0 to 255, Lab as L a b, a spot's
  // tint in percent.
  std::string space;
  std::vector<double> values;
  std::string spot;   // the spot colour's name
  std::string color;  // "CMYK 0/0/0/0", "spot \"Gold\" 0 %", ...
  // Why the paint still changes the press sheet ("OPM 0", "gray", ...); "" when it vanishes, or
  // when the document gives no overprint mode to tell.
  std::string knocksOut;
  // A text frame's run: its number (1 the first) and its text; 0 and "" for other art.
  int run = 0;
  std::string runText;
};

// One art the plug-in selected.
struct Hit {
  int number = 0;  // 1 the first of its file, in paint order
  int page = 0;    // 1 the first; 0 for art not imported from a PDF
  std::string name;
  std::string kind;  // "path", "compound path", "text", ...
  std::vector<HitPaint> paints;
  std::optional<int> overprintMode;  // the PDF's OPM, where the document gives one
  // Left, bottom, right, top in points: in the page's own space (y up) for art imported from a PDF,
  // else in the document's artwork coordinates.
  std::optional<std::vector<double>> box;
};

enum class FileOutcome {
  Hits,        // checked, something found
  Clean,       // checked, nothing found
  NotChecked,  // read, but the plug-in did not check it (its message says why)
  NotRead,     // the file could not be read, or its check crashed or hung
};

struct FileReport {
  std::string file;  // as listed
  FileOutcome outcome = FileOutcome::NotRead;
  // The plug-in's alert for a file it checked or refused; the cause for a file not read.
  std::string message;
  int pages = 0;
  int objects = 0;
  // Where the file was read only in part ("page 3: <why>"): a file not wholly checked.
  std::vector<std::string> readInPart;
  double seconds = 0;
  std::vector<Hit> hits;
  std::vector<std::string> pictures;
};

// "hits", "clean", "not checked", "not read".
const char* outcomeName(FileOutcome outcome);
bool outcomeNamed(const std::string& name, FileOutcome& outcome);

nlohmann::json toJson(const FileReport& report);
// The report a child wrote; false with `why` set when the text is no such report.
bool fromJson(const nlohmann::json& value, FileReport& report, std::string& why);

// The whole run: every file in the order given, the counts and the exit status.
nlohmann::json reportJson(const std::vector<FileReport>& files, int exitStatus);

// The command's exit status for these files: 2 when any was not read or not checked, else 1 when
// any has a hit, else 0.
int exitStatusOf(const std::vector<FileReport>& files);

// Points to millimetres.
double millimetres(double points);

}  // namespace preflight
}  // namespace hostsim
