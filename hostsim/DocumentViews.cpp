/*
 * Reads a description's artboards and views into the document being built, checking every box,
 * point and range and failing at the offending member. Artboards are appended in order, named by
 * their position when unnamed, with at most one marked active. Each view gets a zoom, bounds,
 * centre, rotation and screen mode; the centre falls back to the middle of the bounds.
 */
#include "hostsim/DocumentViews.h"

#include <memory>

#include "hostsim/DocumentFile.h"
#include "hostsim/suites/DocumentSuites.h"

namespace hostsim {

namespace {

constexpr size_t kArtboardLimit = 1000;
constexpr size_t kViewLimit = 16;
constexpr double kZoomMin = 1.0 / 64;
constexpr double kZoomMax = 64;

// [left, top, right, bottom] with top above bottom and left before right.
HostRealRect readBox(const DocumentValue& value) {
  // Each coordinate must lie within ±kCoordinateLimit; the list must hold four numbers.
  const std::vector<double> box = value.asNumbers(4, -kCoordinateLimit, kCoordinateLimit);
  // box[1] is top and box[3] is bottom, so top must be the larger y. For example, [0, 100, 50, 0]
  // passes and [0, 0, 50, 100] fails.
  if (box[0] > box[2] || box[3] > box[1])
    value.fail("must be [left, top, right, bottom] with left <= right and bottom <= top");
  return HostRealRect{box[0], box[1], box[2], box[3]};
}

HostRealPoint readPoint(const DocumentValue& value) {
  const std::vector<double> point = value.asNumbers(2, -kCoordinateLimit, kCoordinateLimit);
  return HostRealPoint{point[0], point[1]};
}

void readArtboards(HostDocument& document, const DocumentValue& root) {
  const std::vector<DocumentValue> artboards =
      root.has("artboards") ? root.member("artboards").asListOfAtMost(kArtboardLimit) : std::vector<DocumentValue>();
  // An absent list adds nothing; a present but empty list fails.
  if (root.has("artboards") && artboards.empty()) root.member("artboards").fail("must hold at least one artboard");
  bool activeSeen = false;
  for (const DocumentValue& description : artboards) {
    description.object();
    HostArtboard artboard;
    // The default name counts artboards already in the document, so the first unnamed one in an
    // empty document is "Artboard 1".
    artboard.name = description.text("name", "Artboard " + std::to_string(document.artboards.size() + 1));
    artboard.bounds = readBox(description.member("bounds"));
    if (description.has("rulerOrigin")) artboard.rulerOrigin = readPoint(description.member("rulerOrigin"));
    if (description.boolean("active", false)) {
      if (activeSeen) description.member("active").fail("a second active artboard");
      activeSeen = true;
      // The active index is the position this artboard is about to be pushed at.
      document.activeArtboard = static_cast<int32_t>(document.artboards.size());
    }
    document.artboards.push_back(artboard);
  }
}

void readViews(HostDocument& document, const DocumentValue& root) {
  if (!root.has("views")) return;
  const std::vector<DocumentValue> views = root.member("views").asListOfAtMost(kViewLimit);
  if (views.empty()) root.member("views").fail("must hold at least one view");
  for (const DocumentValue& description : views) {
    description.object();
    auto view = std::make_unique<HostDocumentView>();
    view->zoom = description.number("zoom", 1.0, kZoomMin, kZoomMax);
    if (description.has("bounds")) view->bounds = readBox(description.member("bounds"));
    if (description.has("center")) {
      view->center = readPoint(description.member("center"));
    } else {
      // Without a centre, the view uses the middle of its bounds, which are the defaults when no
      // "bounds" was given.
      view->center =
          HostRealPoint{(view->bounds.left + view->bounds.right) / 2, (view->bounds.top + view->bounds.bottom) / 2};
    }
    view->rotationDegrees = description.number("rotation", 0.0, -360, 360);
    if (description.has("rotationPoint")) view->rotationPoint = readPoint(description.member("rotationPoint"));
    // The screen mode must be an integer from 0 to 4.
    view->screenMode = static_cast<int32_t>(description.integer("screenMode", 0, 0, 4));
    document.views.push_back(std::move(view));
  }
}

}  // namespace

void readArtboardsAndViews(DocumentBuild& build, const DocumentValue& root) {
  readArtboards(build.document, root);
  readViews(build.document, root);
}

}  // namespace hostsim
