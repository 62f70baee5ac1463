#include "hostsim/preflight/Mend.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "hostsim/DocumentOverprint.h"
#include "hostsim/DocumentPaints.h"
#include "hostsim/pdf/PdfSave.h"
#include "hostsim/preflight/PagePictures.h"
#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportText.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/HostArt.h"

namespace hostsim {
namespace preflight {

namespace {

// The selected art in paint order, each once, as describeSelection numbers its hits.
std::vector<HostArt*> selectedArt(HostDocument& document) {
  std::vector<HostArt*> out;
  std::set<const HostArt*> seen;
  for (HostArt* art : document.artwork.allArt()) {
    if (!(art->attributes & kHostArtSelected)) continue;
    HostArt& painted = const_cast<HostArt&>(paintedArtOf(*art));
    if (seen.insert(&painted).second) out.push_back(&painted);
  }
  return out;
}

void selectOnly(HostDocument& document, const std::vector<HostArt*>& arts) {
  for (HostArt* art : document.artwork.allArt()) art->attributes &= ~kHostArtSelected;
  for (HostArt* art : arts) art->attributes |= kHostArtSelected;
}

}  // namespace

MendReport mendHits(Host& host, HostDocument& document, const std::vector<Hit>& hits, const std::string& path,
                    bool all) {
  MendReport report;
  const std::vector<HostArt*> arts = selectedArt(document);
  if (arts.size() != hits.size()) {
    report.error = "the selection is not the hits reported";
    return report;
  }
  std::vector<HostArt*> bySide[2];  // fill, stroke
  for (size_t i = 0; i < hits.size(); ++i) {
    MendReport::Mended mended;
    mended.hit = hits[i].number;
    for (const HitPaint& paint : hits[i].paints) {
      const bool stroke = paint.side == "stroke";
      if ((!all && !paint.knocksOut.empty()) ||
          std::find(mended.sides.begin(), mended.sides.end(), paint.side) != mended.sides.end())
        continue;
      mended.sides.push_back(paint.side);
      bySide[stroke ? 1 : 0].push_back(arts[i]);
    }
    if (!mended.sides.empty()) report.hits.push_back(std::move(mended));
  }
  if (report.hits.empty()) return report;
  for (int side = 0; side < 2; ++side) {
    if (bySide[side].empty()) continue;
    selectOnly(document, bySide[side]);
    setSelectedOverprint(host, document, side == 1, false);
  }
  struct stat existing {};
  const bool replacing = ::lstat(path.c_str(), &existing) == 0;
  if (savePdfDocument(host, document, path, &report.error)) {
    report.file = path;
    report.replaced = replacing;
  }
  return report;
}

void drawMendedPictures(MendReport& report, const std::vector<Hit>& hits, const std::string& folder,
                        const std::string& name, double resolution, std::vector<std::string>& failures) {
  if (report.file.empty()) return;
  std::vector<Hit> mended;
  for (const Hit& hit : hits)
    if (std::any_of(report.hits.begin(), report.hits.end(),
                    [&hit](const MendReport::Mended& each) { return each.hit == hit.number; }))
      mended.push_back(hit);
  report.pictures =
      drawPagePictures(report.file, mended, folder, name, resolution, failures, kMaxPictureSide, kMendedMarks);
}

std::string mendText(const MendReport& report) {
  if (!report.error.empty()) return "  not mended: " + report.error + "\n";
  if (report.hits.empty()) return "  mended: nothing, every hit knocks out\n";
  std::string hits;
  for (const MendReport::Mended& mended : report.hits) {
    hits += (hits.empty() ? "" : ", ") + std::to_string(mended.hit) + " (";
    for (size_t i = 0; i < mended.sides.size(); ++i) hits += (i ? " and " : "") + mended.sides[i];
    hits += ")";
  }
  std::string text = "  mended " + std::string(report.hits.size() == 1 ? "hit " : "hits ") + hits + " into " +
                     report.file + (report.replaced ? ", in place of the file of that name\n" : "\n");
  if (!report.pictures.empty()) {
    std::vector<std::string> pictures = {"  mended pictures:"};
    for (const std::string& picture : report.pictures) pictures.push_back(shownName(picture));
    text += wrapped(pictures, " ", 4);
  }
  return text;
}

}  // namespace preflight
}  // namespace hostsim
