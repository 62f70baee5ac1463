// What the preflight found in one file, as the child process hands it to the command and as the
// command's JSON report holds it (docs/preflight.schema.json).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/preflight/Mend.h"

namespace hostsim {
namespace preflight {

// One paint of a hit that is white and set to overprint, as the document gives it.
struct HitPaint {
  std::string side;  // "fill" or "stroke"
  // The colour's space ("CMYK", "gray", "RGB", "Lab", "HSB", "spot", "global", and as a PDF gives
  // them "ICCBased", "Indexed", "DeviceN") and values in the units `color` shows them: CMYK and
  // gray in percent, RGB from 0 to 255, Lab as L a b, a spot's and DeviceN's tints in percent; an
  // ICCBased or Indexed colour's are its base space's.
  std::string space;
  std::vector<double> values;
  std::string base;                    // ICCBased and Indexed: the space of the values ("CMYK", "ICCBased CMYK")
  std::vector<std::string> colorants;  // DeviceN: the colorants of the values, "None" left out
  std::string spot;                    // the spot colour's name
  std::string color;                   // "CMYK 0/0/0/0", "spot \"Gold\" 0 %", ...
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
  // Left, bottom, right, top in points: for art imported from a PDF on its page as displayed (with
  // its rotation, the bottom left corner of its media box at the origin, y up), else in the
  // document's artwork coordinates.
  std::optional<std::vector<double>> box;
  // Why the art does not print or show, where it lies in hidden content: "layer \"Notes\" off for
  // print", "layer \"Notes\" off", "art hidden"; "" for art that shows.
  std::string hidden;
};

// Pages of one size: the artboard's (the trim box where the page has one, else its media box).
struct PageSize {
  double width = 0;  // points
  double height = 0;
  int pages = 0;
};

enum class FileOutcome {
  Hits,        // checked, something found
  Clean,       // checked, nothing found
  NotChecked,  // read, but the plug-in did not check it (its message says why)
  NotRead,     // the file could not be read, or its check crashed or hung
  Skipped,     // found in a folder with a PDF's name but no file to read (a FIFO, a link to nothing)
};

struct FileReport {
  std::string file;  // as listed: the name's bytes, which need not be UTF-8
  FileOutcome outcome = FileOutcome::NotRead;
  // The plug-in's alert for a file it checked or refused; the cause for a file not read or skipped.
  std::string message;
  int pages = 0;
  int objects = 0;
  // Where the file was read only in part ("page 3: <why>"): a file not wholly checked.
  std::vector<std::string> readInPart;
  // What the file held that was left out and cannot print ("page 3: <what and why>").
  std::vector<std::string> leftOut;
  double seconds = 0;
  // The pages' sizes in the order first met, and the inks the file's paints use (process plates,
  // then spot colours).
  std::vector<PageSize> pageSizes;
  std::vector<std::string> inks;
  std::vector<Hit> hits;
  size_t hitsNotListed = 0;  // hits found past those listed in `hits`
  std::vector<std::string> pictures;
  // What --fix mended; absent without it, or for a file without hits.
  std::optional<MendReport> mend;
  std::vector<std::string> pictureFailures;  // each picture not written, and why
};

// "hits", "clean", "not checked", "not read", "skipped".
const char* outcomeName(FileOutcome outcome);

// A file's result, as its line, the JSON's `result`, the table and the counts give it: its outcome,
// but a file checked only in part is never clean, and one with hits keeps them.
enum class FileResult {
  Hits,
  HitsReadInPart,  // checked in part, something found
  Clean,
  ReadInPart,  // checked in part, nothing found
  NotChecked,
  NotRead,
  Skipped,
};
FileResult resultOf(const FileReport& report);
// "hits", "hits, read in part", "clean", "read in part", "not checked", "not read", "skipped".
const char* resultName(FileResult result);

// The JSON report of the whole run (docs/preflight.schema.json): every file in the order given, the
// counts, the run's time and the exit status; laid out with two spaces a level, no line break at
// its end.
std::string reportJsonText(const std::vector<FileReport>& files, double seconds, int exitStatus);

// The length of the UTF-8 sequence at `at` of `text` (1 to 4), or 0 where the bytes are none.
size_t utf8Length(const std::string& text, size_t at);

// A file's name as the report shows it: its bytes, with each that is no part of UTF-8 text or is a
// control character written as \xNN ("caf\xe9.pdf").
std::string shownName(const std::string& bytes);

// The counts of a run's closing line and of its JSON summary, by the files' results. A file read only
// in part counts as not read (not checked whole), whatever it found; its hits still count, and with
// them the file among those with hits.
struct OutcomeCounts {
  size_t hits = 0;           // in all files, listed or not
  size_t filesWithHits = 0;  // files whose check found hits
  size_t clean = 0;          // files checked whole with nothing found
  size_t notChecked = 0;
  size_t notRead = 0;     // files not read, or not checked whole
  size_t readInPart = 0;  // of those, the files checked only in part
  size_t skipped = 0;
};
OutcomeCounts countOutcomes(const std::vector<FileReport>& files);

// The command's exit status for these files: 2 when any was not read or not checked, or its mend
// not written, else 1 when any has a hit, else 0 (a file skipped changes nothing).
int exitStatusOf(const std::vector<FileReport>& files);

// Points to millimetres.
double millimetres(double points);

// The digits of `units` / 10^`decimals`, written backwards to end at `end`, the zeros that end its
// fraction dropped but `keptDecimals` of them, and the point with the last: "12.5", "3.0" (1 kept),
// "3" (none kept). Returns where they start; `end` has room for 21 + `decimals` characters before
// it.
char* fixedDigits(char* end, unsigned long long units, int decimals, int keptDecimals);

}  // namespace preflight
}  // namespace hostsim
