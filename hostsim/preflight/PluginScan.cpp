#include "hostsim/preflight/PluginScan.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/pdf/PdfImport.h"
#include "hostsim/pdf/PdfPaints.h"
#include "hostsim/preflight/HitDescription.h"
#include "hostsim/preflight/Mend.h"
#include "hostsim/preflight/PagePictures.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/user/UserScript.h"
#include "platform/host/HostArt.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinPaint.h"

namespace hostsim {
namespace preflight {

namespace {

// The plug-in's menu items and the controls of its preferences dialog.
constexpr char kPreferencesMenu[] = "Pelmora Plugins>Sorvella...";
constexpr char kScanMenu[] = "Object Utilities>Sorvella...";
constexpr char kAllAtOnce[] = "All at once";
constexpr char kSkipLockedHidden[] = "Skip locked or hidden items";

// The alerts of a scan that ran to its end: something found, nothing found (with or without the hint
// about the preferences), nothing to check.
const char* const kCompletedScanAlerts[] = {
    "This document may contain white paths or text that are set to overprint!",
    "No white paths or text were found that are set to overprint.",
    "No art objects were found to check for white overprint.",
};

// While it lives, a message loop that waits on a window nobody answers ends the check: `abandon`
// hands over the report of a file not checked, then the process ends.
class StallEndsCheck {
 public:
  StallEndsCheck(const PluginScanSettings& settings, AppDataFolder& appData)
      : previous_(winstub::setStallLimitHandler([&settings, &appData](const std::string& active) {
          FileReport report;
          report.file = settings.file;
          report.outcome = FileOutcome::NotChecked;
          report.message = "the plug-in's window " + active + " still waits after Enter was pressed for it 100 times";
          if (settings.abandon) settings.abandon(report);
          appData.removeTemporary();
          std::fflush(nullptr);
          std::_Exit(0);
        })) {}
  ~StallEndsCheck() { winstub::setStallLimitHandler(std::move(previous_)); }
  StallEndsCheck(const StallEndsCheck&) = delete;
  StallEndsCheck& operator=(const StallEndsCheck&) = delete;

 private:
  winstub::StallLimitHandler previous_;
};

// The message without the file's name in it: the report names the file once.
std::string withoutPath(std::string message, const std::string& path) {
  if (path.empty()) return message;
  if (message.rfind(path + ": ", 0) == 0) return message.substr(path.size() + 2);
  const size_t at = message.find(" " + path);
  if (at != std::string::npos) message.erase(at, path.size() + 1);
  return message;
}

// While it lives, windows paint only when something looks at them: nothing looks at a check's.
class PaintOnlyWhenLooked {
 public:
  PaintOnlyWhenLooked() : previous_(winstub::paintsOnlyWhenLooked()) { winstub::paintOnlyWhenLooked(true); }
  ~PaintOnlyWhenLooked() { winstub::paintOnlyWhenLooked(previous_); }
  PaintOnlyWhenLooked(const PaintOnlyWhenLooked&) = delete;
  PaintOnlyWhenLooked& operator=(const PaintOnlyWhenLooked&) = delete;

 private:
  bool previous_;
};

// While it lives, temporary folders are made in `folder` (when it is not ""), through TMPDIR.
class TemporaryFolders {
 public:
  explicit TemporaryFolders(const std::string& folder) : set_(!folder.empty()) {
    if (!set_) return;
    if (const char* previous = std::getenv("TMPDIR")) previous_ = previous;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolders() {
    if (!set_) return;
    if (previous_)
      ::setenv("TMPDIR", previous_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  TemporaryFolders(const TemporaryFolders&) = delete;
  TemporaryFolders& operator=(const TemporaryFolders&) = delete;

 private:
  bool set_;
  std::optional<std::string> previous_;
};

// Adds the artboards' sizes to those of the file, a size met before counting one page more.
void addPageSizes(const HostDocument& document, std::vector<PageSize>& sizes) {
  const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
  for (const HostArtboard& artboard : document.artboards) {
    const double width = std::abs(artboard.bounds.right - artboard.bounds.left);
    const double height = std::abs(artboard.bounds.top - artboard.bounds.bottom);
    const auto same = std::find_if(sizes.begin(), sizes.end(), [&](const PageSize& size) {
      return near(size.width, width) && near(size.height, height);
    });
    if (same != sizes.end())
      ++same->pages;
    else
      sizes.push_back(PageSize{width, height, 1});
  }
}

// Adds the document's inks to those of the file: process plates first, in plate order.
void addInks(const std::vector<std::string>& inks, std::vector<std::string>& all) {
  for (const std::string& ink : inks)
    if (std::find(all.begin(), all.end(), ink) == all.end()) all.push_back(ink);
  std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    const auto rank = [](const std::string& ink) {
      return std::find(std::begin(kProcessColorants), std::end(kProcessColorants), ink) - std::begin(kProcessColorants);
    };
    return rank(a) < rank(b);
  });
}

// The pages of `ranges` as a text: "1-1000", "3,7".
std::string rangesText(const std::vector<std::pair<int32_t, int32_t>>& ranges) {
  std::string text;
  for (const auto& range : ranges)
    text += (text.empty() ? "" : ",") + std::to_string(range.first) +
            (range.second > range.first ? "-" + std::to_string(range.second) : std::string());
  return text;
}

void reached(const PluginScanSettings& settings, CheckStep step) {
  if (settings.reached) settings.reached(step);
}

// Tells the command of each picture before it is written.
void notifyPictures(const PluginScanSettings& settings, const std::vector<std::string>& pictures) {
  if (!settings.notify) return;
  for (const std::string& picture : pictures) {
    CheckNotice notice;
    notice.picture = picture;
    settings.notify(notice);
  }
}

// The pictures of the file's pages with `hits`.
void drawPictures(const PluginScanSettings& settings, const std::vector<Hit>& hits, FileReport& report) {
  notifyPictures(settings, picturePaths(hits, settings.picturesFolder, settings.pictureName));
  report.pictures = drawPagePictures(settings.file, hits, settings.picturesFolder, settings.pictureName,
                                     settings.pictureResolution, report.pictureFailures);
  reached(settings, CheckStep::PicturesDrawn);
}

// Scans one document of the file (all of it, or one part of a PDF) in a host of its own, adding its
// pages, objects, sizes, inks and hits to the report; false when the part was not checked, with the
// report's outcome and message saying why. A file mended has its pictures drawn here, before the
// mended file takes its name (`picturesDrawn`).
bool scanPart(const PluginScanSettings& settings, const DocumentOpenOptions& options, bool singlePart,
              FileReport& report, bool& picturesDrawn) {
  winstub::clearDebugOutput();
  const PaintOnlyWhenLooked unseen;
  // The host's application data (the plug-in saves its preferences there, each save synced) in memory.
  std::optional<TemporaryFolders> inMemory(
      std::in_place, settings.temporaryFolder.empty() ? appDataFolder() : settings.temporaryFolder);
  Host host;
  inMemory.reset();
  applyTheme(host.state<ThemeState>(), false);
  std::string error;
  if (!host.load(settings.pluginPath, &error)) {
    report.outcome = FileOutcome::NotRead;
    report.message = error;
    return false;
  }
  HostDocument* document = openDocumentFile(host, settings.file, &error, options);
  if (!document) {
    report.outcome = FileOutcome::NotRead;
    report.message = withoutPath(error, settings.file);
    return false;
  }

  // The first text of the last window shown since the last menu choice: after the scan, its alert.
  std::string alert;
  std::string failure;
  bool progressClosed = false;
  UserScript* running = nullptr;
  // A menu choice starts afresh: the preferences dialog's first text is no alert of the scan.
  host.onLog = [&alert, &progressClosed](const std::string& line) {
    if (line.rfind("menu: chose ", 0) == 0) alert.clear();
    if (line.rfind("progress ", 0) == 0 && line.size() >= 6 && line.compare(line.size() - 6, 6, "closed") == 0)
      progressClosed = true;
  };
  UserScript script(
      [&alert, &running](const std::string& line) {
        if (!running || line.rfind("window \"", 0) != 0 || line.find("\" shown") == std::string::npos) return;
        const std::vector<std::string> texts = ScreenReader::texts(running->reader().shown().back());
        alert = texts.empty() ? std::string() : texts.front();
      },
      [&failure](const std::string& line) { failure = line; });
  running = &script;
  std::string wrong = script.add("--menu", kPreferencesMenu);
  wrong += script.add("--click", kAllAtOnce);
  if (settings.skipLockedHidden) wrong += script.add("--click", kSkipLockedHidden);
  wrong += script.add("--press", "Enter");
  wrong += script.add("--menu", kScanMenu);
  wrong += script.add("--press", "Enter");
  script.setHost(&host);
  script.install();
  // The plug-in shows the hidden art it selects; the report gives the art as the file has it.
  std::vector<HostArt*> hiddenArt;
  for (HostArt* art : document->artwork.allArt())
    if (art->attributes & kHostArtHidden) hiddenArt.push_back(art);
  bool checked = false;
  {
    const StallEndsCheck stall(settings, host.appData());
    host.startup();
    host.postStartup();
    const bool ran = wrong.empty() && script.run();
    script.uninstall();
    report.pages += static_cast<int>(document->artboards.size());
    report.objects += static_cast<int>(document->artwork.allArt().size());
    addPageSizes(*document, report.pageSizes);
    addInks(document->artwork.inks, report.inks);
    report.readInPart.insert(report.readInPart.end(), document->readInPart.begin(), document->readInPart.end());
    report.leftOut.insert(report.leftOut.end(), document->leftOut.begin(), document->leftOut.end());
    if (!ran) {
      report.outcome = FileOutcome::NotChecked;
      report.message = "the plug-in could not be driven: " + (wrong.empty() ? failure : wrong);
    } else if (alert.empty() && progressClosed) {
      // The scan ran through and found neither a path nor a text to examine: the plug-in says nothing.
      checked = true;
      if (report.message.empty()) report.message = "The plug-in found no path or text to examine.";
    } else if (!alertEndsCompletedScan(alert)) {
      report.outcome = FileOutcome::NotChecked;
      report.message = alert.empty() ? std::string("the plug-in showed no alert") : alert;
    } else {
      checked = true;
      for (HostArt* art : hiddenArt) art->attributes |= kHostArtHidden;
      const size_t listed = settings.hitsListed - std::min(settings.hitsListed, report.hits.size());
      size_t notListed = 0;
      std::vector<Hit> hits = describeSelection(host, *document, listed, notListed);
      report.hitsNotListed += notListed;
      if (report.message.empty() || !hits.empty() || notListed > 0) report.message = alert;
      for (size_t i = 0; i < hits.size(); ++i) hits[i].number = static_cast<int>(report.hits.size() + i) + 1;
      // A file scanned in parts is mended in one piece only; a part's save would lose the others.
      if (!settings.fixFile.empty() && !hits.empty()) {
        if (singlePart) {
          // Every picture is drawn, the mended file's from the written file, and the command told of
          // the mend before the mended file takes its name: the rename is the check's last step, and
          // should the check end after it, the command still reports the mend.
          const auto beforeRename = [&](MendReport& mend, const std::string& written) {
            if (!settings.picturesFolder.empty()) {
              drawPictures(settings, hits, report);
              picturesDrawn = true;
              notifyPictures(settings, picturePaths(mendedHits(mend, hits), settings.picturesFolder,
                                                    settings.pictureName, kMendedMarks));
              drawMendedPictures(mend, written, hits, settings.picturesFolder, settings.pictureName,
                                 settings.pictureResolution, report.pictureFailures);
            }
            struct stat info {};
            if (settings.notify && ::stat(written.c_str(), &info) == 0) {
              CheckNotice notice;
              notice.mend = mend;
              notice.device = info.st_dev;
              notice.inode = info.st_ino;
              settings.notify(notice);
            }
            reached(settings, CheckStep::Renaming);
          };
          report.mend = mendHits(host, *document, hits, settings.fixFile, settings.fixAll, options, beforeRename);
          if (!report.mend->file.empty()) reached(settings, CheckStep::Renamed);
        } else if (!report.mend) {
          report.mend.emplace().error =
              "a file checked in parts (more pages than the host's artboards) is not mended: a part's save would "
              "lose the others";
        }
      }
      for (Hit& hit : hits) report.hits.push_back(std::move(hit));
    }
    host.preShutdown();
    host.shutdown();
    host.onLog = nullptr;
  }
  std::istringstream debug(winstub::debugOutput());
  for (std::string line; std::getline(debug, line);) std::cerr << "debugger: " << line << "\n";
  return checked;
}

}  // namespace

std::string memoryFolder() {
  const char* const folder = "/dev/shm";
  struct statfs system {};
  if (::statfs(folder, &system) != 0 || system.f_type != TMPFS_MAGIC || ::access(folder, W_OK | X_OK) != 0)
    return std::string();
  return folder;
}

std::string appDataFolder() {
  const char* const chosen = std::getenv("TMPDIR");
  return chosen && *chosen ? std::string() : memoryFolder();
}

std::vector<std::vector<std::pair<int32_t, int32_t>>> pageParts(int count,
                                                                const std::vector<std::pair<int32_t, int32_t>>& chosen,
                                                                int pagesPerPart) {
  const std::vector<int32_t> pages = pagesOf(chosen, count);
  std::vector<std::vector<std::pair<int32_t, int32_t>>> parts;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i % static_cast<size_t>(std::max(pagesPerPart, 1)) == 0) parts.emplace_back();
    auto& ranges = parts.back();
    if (!ranges.empty() && ranges.back().second + 1 == pages[i])
      ranges.back().second = pages[i];
    else
      ranges.push_back({pages[i], pages[i]});
  }
  return parts;
}

bool alertEndsCompletedScan(const std::string& text) {
  for (const char* alert : kCompletedScanAlerts)
    if (text.rfind(alert, 0) == 0) return true;
  return false;
}

FileReport scanWithPlugin(const PluginScanSettings& settings) {
  FileReport report;
  report.file = settings.file;
  report.outcome = FileOutcome::Clean;
  // A PDF is scanned in parts of the pages the host's artboards hold.
  std::vector<DocumentOpenOptions> parts(1, settings.openOptions);
  if (isPdfFile(settings.file)) {
    std::string error;
    const int count = pdfPageCount(settings.file, &error);
    if (count <= 0) {
      report.outcome = FileOutcome::NotRead;
      report.message = error;
      return report;
    }
    const auto ranges = pageParts(count, settings.openOptions.pages, settings.pagesPerPart);
    // A file with none of the pages chosen is left for the import to refuse.
    if (!ranges.empty()) parts.clear();
    for (const auto& part : ranges) {
      parts.push_back(settings.openOptions);
      parts.back().pages = part;
    }
  }
  bool picturesDrawn = false;
  for (const DocumentOpenOptions& part : parts) {
    if (scanPart(settings, part, parts.size() == 1, report, picturesDrawn)) continue;
    if (parts.size() > 1) report.message = "pages " + rangesText(part.pages) + ": " + report.message;
    report.hits.clear();
    break;
  }
  if (report.outcome == FileOutcome::Clean && (!report.hits.empty() || report.hitsNotListed > 0))
    report.outcome = FileOutcome::Hits;
  if (!settings.picturesFolder.empty() && !report.hits.empty() && !picturesDrawn)
    drawPictures(settings, report.hits, report);
  return report;
}

}  // namespace preflight
}  // namespace hostsim
