// The scan of one file by the plug-in, as the preflight's child process runs it: a host with the
// plug-in opens the file; the user sets the reporting method to "All at once" (and "Skip locked or
// hidden items" when asked) in the plug-in's preferences dialog, chooses Object Utilities >
// Sorvella... and answers its alert; the host's selection is then the report. Nobody looks at the
// plug-in's windows, which therefore paint only when looked at, and the host's application data is
// kept in memory where the system can. A PDF of more pages
// than the host has artboards is scanned in parts, each a document of its own in a host of its own,
// its pages and hits numbered through the file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "hostsim/DocumentOpenOptions.h"
#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportCodec.h"

namespace hostsim {
namespace preflight {

// The steps of a check after which what it wrote stays should it end there.
enum class CheckStep {
  PicturesDrawn,  // the pictures of the pages with hits
  Renaming,       // the mended file, its pictures drawn, about to take its name
  Renamed,        // the mended file has taken its name
};

// The hits a file's report lists at most.
constexpr size_t kHitsListed = 10000;

struct PluginScanSettings {
  std::string pluginPath;
  std::string file;
  // The pages of a PDF to scan (none: all) and its colour mode.
  DocumentOpenOptions openOptions;
  bool skipLockedHidden = false;
  // Where the pictures of the pages with hits go ("" for none), named "<pictureName>-p<page>.png".
  std::string picturesFolder;
  std::string pictureName;
  double pictureResolution = 100;
  // The file --fix writes the mended file to ("" for no mending), and whether it mends every hit or
  // only those that vanish on press.
  std::string fixFile;
  bool fixAll = false;
  // The hits described in the report; those past them are only counted.
  size_t hitsListed = kHitsListed;
  // Where the host makes its application data ("": appDataFolder()).
  std::string temporaryFolder;
  // The most pages of one part (the host's artboards).
  int pagesPerPart = 1000;
  // Takes the report of a check that cannot go on (a window nobody answers) before the process ends.
  std::function<void(const FileReport&)> abandon;
  // Takes what the check tells the command before it writes each picture and before the mended file
  // takes its name.
  std::function<void(const CheckNotice&)> notify;
  // For the tests: called as the check passes each step.
  std::function<void(CheckStep)> reached;
};

// The file's report (its time left at 0: the command measures it).
FileReport scanWithPlugin(const PluginScanSettings& settings);

// A folder of the memory-backed file system (/dev/shm) this process may write into, "" when there is
// none.
std::string memoryFolder();

// Where a check makes the host's application data: the memory folder, so that the plug-in's synced
// saves of its preferences wait for no disk; "" (the temporary folder) when there is none or when
// TMPDIR names the place for temporary files.
std::string appDataFolder();

// The plug-in's alerts that end a scan it completed; any other alert means it did not check the file.
bool alertEndsCompletedScan(const std::string& text);

// The parts a PDF of `count` pages is scanned in: the pages `chosen` names (none: all), in order, at
// most `pagesPerPart` to a part, each part as ranges of pages; pages past the last are not. None when
// the file has none of the pages `chosen` names.
std::vector<std::vector<std::pair<int32_t, int32_t>>> pageParts(int count,
                                                                const std::vector<std::pair<int32_t, int32_t>>& chosen,
                                                                int pagesPerPart);

}  // namespace preflight
}  // namespace hostsim
