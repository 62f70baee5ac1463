/*
 * Mends the selected hits and writes the result as a PDF. mendHits pairs the selection, in paint
 * order, with `hits` by index. It then turns off the chosen side's overprint with one pass per
 * side and saves the document. While saving, it hands savePdfDocument a check that reopens the
 * written file and compares every art's overprints with the mended document. drawMendedPictures
 * draws the written file's pages only once report.file is set, so it must follow a successful
 * mend. mendText turns the report into text.
 */
#include "hostsim/preflight/Mend.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "hostsim/DocumentFile.h"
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
    // Several selected art can map to one painted art; the set keeps it once, so out[i] pairs with
    // the hit describeSelection numbered i.
    HostArt& painted = const_cast<HostArt&>(paintedArtOf(*art));
    if (seen.insert(&painted).second) out.push_back(&painted);
  }
  return out;
}

void selectOnly(HostDocument& document, const std::vector<HostArt*>& arts) {
  // Clears every selection first so setSelectedOverprint touches only `arts`; the selection stays
  // changed after the mend.
  for (HostArt* art : document.artwork.allArt()) art->attributes &= ~kHostArtSelected;
  for (HostArt* art : arts) art->attributes |= kHostArtSelected;
}

// A document opened in the host, closed when this goes.
class OpenedDocument {
 public:
  OpenedDocument(Host& host, const std::string& path, const DocumentOpenOptions& options, std::string* error)
      : host_(host), document_(openDocumentFile(host, path, error, options)) {}
  // document_ is null when openDocumentFile failed, and then there is nothing to close.
  ~OpenedDocument() {
    if (document_) host_.state<DocumentListState>().close(*document_);
  }
  OpenedDocument(const OpenedDocument&) = delete;
  OpenedDocument& operator=(const OpenedDocument&) = delete;
  HostDocument* get() const { return document_; }

 private:
  Host& host_;
  HostDocument* document_;
};

// What the written file paints otherwise than the mended document: "" when it paints each art with
// the overprints the document has now. `arts` are the hits' art, in the order of `hits`.
std::string readBack(Host& host, const HostDocument& document, const std::vector<HostArt*>& arts,
                     const std::vector<Hit>& hits, const std::string& path, const DocumentOpenOptions& options) {
  std::string error;
  const OpenedDocument written(host, path, options, &error);
  if (!written.get()) return "the written file could not be read back (" + error + ")";
  const std::vector<HostArt*> meant = document.artwork.allArt();
  const std::vector<HostArt*> found = written.get()->artwork.allArt();
  // Runs to the longer list, so art missing from either file counts as a mismatch instead of being
  // skipped; art is matched by position and name.
  for (size_t i = 0; i < meant.size() || i < found.size(); ++i) {
    if (i >= meant.size() || i >= found.size() || meant[i]->name != found[i]->name)
      return "the written file does not hold the art the file held";
    const ArtOverprints want = artOverprints(host, *meant[i]);
    const ArtOverprints got = artOverprints(host, *found[i]);
    if (want.fill == got.fill && want.stroke == got.stroke) continue;
    // When fill and stroke both differ, only the fill is reported, and the loop stops at the first
    // art that differs.
    const bool fill = want.fill != got.fill;
    const std::string side = fill ? "fill" : "stroke";
    const bool overprints = fill ? got.fill : got.stroke;
    // `arts` runs parallel to `hits`, so the art's offset is its hit's index: arts[2] names
    // hits[2].number.
    const auto hit = std::find(arts.begin(), arts.end(), &paintedArtOf(*meant[i]));
    if (hit == arts.end())
      return "the written file turns " + std::string(overprints ? "on" : "off") + " the " + side + " overprint of \"" +
             meant[i]->name + "\", which no hit names";
    const std::string number = std::to_string(hits[static_cast<size_t>(hit - arts.begin())].number);
    // Still overprinting means the mend did not take; otherwise this hit's side went off although
    // the mend left it on.
    if (overprints) return "the written file still overprints the " + side + " of hit " + number;
    return "the written file turns off the " + side + " overprint of hit " + number + ", which was not mended";
  }
  return std::string();
}

}  // namespace

MendReport mendHits(Host& host, HostDocument& document, const std::vector<Hit>& hits, const std::string& path, bool all,
                    const DocumentOpenOptions& options, const BeforeRename& beforeRename) {
  MendReport report;
  const std::vector<HostArt*> arts = selectedArt(document);
  // A different count means the selection no longer matches describeSelection's numbering, so
  // pairing arts[i] with hits[i] would mend the wrong art.
  if (arts.size() != hits.size()) {
    report.error = "the selection is not the hits reported";
    return report;
  }
  std::vector<HostArt*> bySide[2];  // fill, stroke
  for (size_t i = 0; i < hits.size(); ++i) {
    MendReport::Mended mended;
    mended.hit = hits[i].number;
    for (const HitPaint& paint : hits[i].paints) {
      // Any side other than "stroke" is taken as the fill.
      const bool stroke = paint.side == "stroke";
      // Without `all`, only paints that vanish (no knocksOut reason) are mended. A side already
      // listed for this hit is skipped, so each art enters a side's list at most once. For
      // example, a hit with a vanishing fill and a knocking-out stroke mends only "fill".
      if ((!all && !paint.knocksOut.empty()) ||
          std::find(mended.sides.begin(), mended.sides.end(), paint.side) != mended.sides.end())
        continue;
      mended.sides.push_back(paint.side);
      bySide[stroke ? 1 : 0].push_back(arts[i]);
    }
    if (!mended.sides.empty()) report.hits.push_back(std::move(mended));
  }
  // Nothing to mend: no file is written and report.file stays "".
  if (report.hits.empty()) return report;
  for (int side = 0; side < 2; ++side) {
    if (bySide[side].empty()) continue;
    // setSelectedOverprint acts on the selection for one side (true is the stroke), hence one
    // selection and call per side.
    selectOnly(document, bySide[side]);
    setSelectedOverprint(host, document, side == 1, false);
  }
  struct stat existing {};
  // Checked before saving, and without following a link, so `replaced` says whether a name existed
  // before this write.
  const bool replacing = ::lstat(path.c_str(), &existing) == 0;
  PdfSaveResult saved;
  // Read back before it takes the place of a file of its name, which a refused mend leaves as it was.
  const auto readBackWritten = [&](const std::string& written) {
    const std::string differs = readBack(host, document, arts, hits, written, options);
    if (!differs.empty()) return differs + "; it was removed";
    // Filled in before beforeRename so the callback sees the mend as it will stand after the
    // rename.
    report.file = path;
    report.replaced = replacing;
    report.signatures = saved.signatures;
    if (beforeRename) beforeRename(report, written);
    return differs;
  };
  if (!savePdfDocument(host, document, path, &report.error, &saved, readBackWritten)) {
    // Undoes whatever readBackWritten or beforeRename set, such as pictures, so a refused save
    // reports no file.
    report.file.clear();
    report.replaced = false;
    report.signatures.clear();
    report.pictures.clear();
    return report;
  }
  // Set again here because the read-back callback may not have run.
  report.file = path;
  report.replaced = replacing;
  report.signatures = saved.signatures;
  return report;
}

// Keeps the order of `hits`, matched to the mend by hit number.
std::vector<Hit> mendedHits(const MendReport& report, const std::vector<Hit>& hits) {
  std::vector<Hit> mended;
  for (const Hit& hit : hits)
    if (std::any_of(report.hits.begin(), report.hits.end(),
                    [&hit](const MendReport::Mended& each) { return each.hit == hit.number; }))
      mended.push_back(hit);
  return mended;
}

void drawMendedPictures(MendReport& report, const std::string& written, const std::vector<Hit>& hits,
                        const std::string& folder, const std::string& name, double resolution,
                        std::vector<std::string>& failures) {
  if (report.file.empty()) return;
  const std::vector<Hit> mended = mendedHits(report, hits);
  // Only failures added by this call are renamed; earlier entries are left as they were.
  const size_t before = failures.size();
  report.pictures =
      drawPagePictures(written, mended, folder, name, resolution, failures, kMaxPictureSide, kMendedMarks);
  // A failure names the file by the name it takes.
  for (size_t i = before; i < failures.size() && written != report.file; ++i) {
    std::string& failure = failures[i];
    // Searching resumes past the inserted name, so a report.file that contains `written` is not
    // matched again.
    for (size_t at = failure.find(written); at != std::string::npos;
         at = failure.find(written, at + report.file.size()))
      failure.replace(at, written.size(), report.file);
  }
}

std::string mendText(const MendReport& report) {
  if (!report.error.empty()) return "  not mended: " + report.error + "\n";
  // No error and no mended hit means no paint qualified, for example when every paint knocks out
  // and `all` is off.
  if (report.hits.empty()) return "  mended: nothing, every hit knocks out\n";
  std::string hits;
  for (const MendReport::Mended& mended : report.hits) {
    // Builds text such as "3 (fill and stroke), 5 (fill)".
    hits += (hits.empty() ? "" : ", ") + std::to_string(mended.hit) + " (";
    for (size_t i = 0; i < mended.sides.size(); ++i) hits += (i ? " and " : "") + mended.sides[i];
    hits += ")";
  }
  std::string text = "  mended " + std::string(report.hits.size() == 1 ? "hit " : "hits ") + hits + " into " +
                     report.file + (report.replaced ? ", in place of the file of that name\n" : "\n");
  if (!report.signatures.empty()) text += "  " + pdfSignatureWarning(report.signatures) + "\n";
  if (!report.pictures.empty()) {
    std::vector<std::string> pictures = {"  mended pictures:"};
    for (const std::string& picture : report.pictures) pictures.push_back(shownName(picture));
    text += wrapped(pictures, " ", 4);
  }
  return text;
}

}  // namespace preflight
}  // namespace hostsim
