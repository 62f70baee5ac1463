// The geometric side of an implementation art: bounds, measures, placement and transformations.
// Host values are in the host's units: the document scale divides what goes and multiplies what
// comes back.
#include <cmath>
#include <memory>

#include "core/art/aipArt.h"
#include "core/art/aipArtPath.h"
#include "core/art/aipDictionaryHolders.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipLayer.h"
#include "core/art/aipPattern.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/geometry/geoAngle.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIExpandSuite.h"
#include "platform/host/AIPluginGroupSuite.h"
#include "platform/host/AITransformArtSuite.h"
#include "platform/host/HostArt.h"

namespace qen {
namespace aip {

namespace {

// Flags handed as they stand to the host's bounds query: kBoundsFlags by bounds(), kAltBoundsFlags
// by altBounds().
constexpr int32_t kBoundsFlags = 0x42;
constexpr int32_t kAltBoundsFlags = 0x40;
// Reference-point code that rotate() and scale() pass on to the bounds' referencePoint().
constexpr uint32_t kCentre = 5;

// Group, compound path and mesh art are measured as the sum of their children; each other type has
// its own case in measureArea and length.
bool holdsChildren(int16_t type) {
  return type == kHostGroupArt || type == kHostCompoundPathArt || type == kHostMeshArt;
}

// The sum of `measure` over the art's children.
double sumOfChildren(const Art& art, double (Art::*measure)() const) {
  double sum = 0;
  std::unique_ptr<Art> child(art.firstChild());
  while (child) {
    sum += ((*child).*measure)();
    // nextSibling() is called on the current child before reset destroys it, so the walk never
    // uses a deleted wrapper; a null sibling ends the loop. The measure may recurse, so nested
    // groups sum down to their paths.
    child.reset(child->nextSibling());
  }
  return sum;
}

// true sends 65 and false sends 1 to the host; the two values differ only in the 64 bit.
int32_t transformFlags(bool flag) { return flag ? 65 : 1; }

// The absolute value keeps the area non-negative when the width or height comes out negative.
double boxArea(const ArtboardRect& box) { return std::fabs(box.size.width * box.size.height); }

// The symbol definition's measure scaled to the instance: areas by the ratio of the bounds' areas,
// lengths by its square root; 0 without a definition and for one of no area.
double symbolMeasure(const Art& instance, double (Art::*measure)() const, bool isLength) {
  const std::unique_ptr<Symbol> symbol(instance.symbol());
  const std::unique_ptr<Art> definition(symbol ? symbol->art() : nullptr);
  if (!definition) return 0;
  const double definitionArea = boxArea(definition->bounds());
  // Guards the division below: a definition whose bounds have no area, such as a horizontal line,
  // gives 0 instead of infinity.
  if (definitionArea == 0) return 0;
  // E.g. definition bounds 10×10 (area 100) and instance bounds 20×30 (area 600) give ratio 6, so
  // an area of 50 becomes 300 and a length of 40 becomes 40·√6 ≈ 98.
  const double ratio = boxArea(instance.bounds()) / definitionArea;
  return (isLength ? std::sqrt(ratio) : ratio) * ((*definition).*measure)();
}

// `measure` of the plug-in group's result art, 0 without one.
double measureOfResult(const Art& group, double (Art::*measure)() const) {
  // pluginResultArt() hands back a new wrapper, which the unique_ptr frees after measuring.
  std::unique_ptr<Art> result(group.pluginResultArt());
  return result ? ((*result).*measure)() : 0;
}

}  // namespace

void Art::transformedBounds(ArtboardRect& out, const TransformMatrix* matrix, int32_t hostFlags) const {
  // Reset first, so every early return leaves an empty rect.
  out = ArtboardRect();
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  if (!valid_ || !arts) return;
  const double scale = currentDocumentScale();
  HostRealMatrix hostMatrix{};
  // Only tx and ty are divided by the scale: they are the matrix's only distances, while the
  // linear part has no units. E.g. scale 2 and a translation of (10, 0) reach the host as tx 5,
  // and a host rect left of 5 comes back as 10.
  if (matrix) {
    matrix->toHostMatrix(hostMatrix);
    hostMatrix.tx /= scale;
    hostMatrix.ty /= scale;
  }
  HostRealRect rect{0.0, 0.0, 0.0, 0.0};
  // A null matrix asks for the untransformed bounds; on host failure `out` stays empty.
  if (!QEN_HOST_CALL(arts, GetArtTransformBounds, handle_, matrix ? &hostMatrix : nullptr, hostFlags, &rect)) return;
  out = ArtboardRect(HostRealRect{rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale});
}

ArtboardRect Art::boundsWithOptions(int32_t hostFlags) const {
  ArtboardRect out;
  transformedBounds(out, nullptr, hostFlags);
  return out;
}

ArtboardRect Art::bounds() const { return boundsWithOptions(kBoundsFlags); }
ArtboardRect Art::altBounds() const { return boundsWithOptions(kAltBoundsFlags); }

double Art::measureArea() const {
  const int16_t type = hostType();
  // Containers recurse through their children, placed art counts its bounding box, and any other
  // type gives 0.
  if (holdsChildren(type)) return sumOfChildren(*this, &Art::measureArea);
  if (type == kHostPathArt) return ArtPath(this).area();
  if (type == kHostPluginGroupArt) return measureOfResult(*this, &Art::measureArea);
  if (type == kHostSymbolArt) return symbolMeasure(*this, &Art::measureArea, false);
  if (type == kHostPlacedArt) return boxArea(bounds());
  return 0;
}

double Art::length() const {
  const int16_t type = hostType();
  if (holdsChildren(type)) return sumOfChildren(*this, &Art::length);
  if (type == kHostPathArt) return ArtPath(this).length();
  if (type == kHostPluginGroupArt) return measureOfResult(*this, &Art::length);
  if (type == kHostSymbolArt) return symbolMeasure(*this, &Art::length, true);
  if (type == kHostPlacedArt) {
    const ArtboardRect box = bounds();
    // The perimeter of the bounding box: e.g. a 30×20 box gives 2·30 + 2·20 = 100.
    return std::fabs(2 * box.size.width) + std::fabs(2 * box.size.height);
  }
  return 0;
}

Art* Art::pluginResultArt() const {
  const AIPluginGroupSuite* groups = hostSuite<AIPluginGroupSuite>();
  HostArtHandle result = nullptr;
  // Null for invalid art, a missing suite, a failed call or no result; otherwise a new Art the
  // caller owns.
  if (!valid_ || !groups || !QEN_HOST_CALL(groups, GetPluginArtResultArt, handle_, &result) || !result) return nullptr;
  return new Art(result);
}

// Turns a paint order and an optional relative art into what the host's duplicate and reorder
// calls take. With a relative, prep is its handle, and codes 3 and 4 fall back to 1 and 2 when the
// relative is not a group, compound path or mesh, or is locked. Without one, 1 and 3 become 5 and
// 2 and 4 become 6, which are then rewritten against a layer's art: e.g. 1 becomes 5, finds the
// first unlocked visible layer from index 0, and ends as 3 with that layer's art as prep.
void Art::resolvePlacement(int16_t& paintOrder, HostArtHandle& prep, const Art* relative) const {
  prep = nullptr;
  if (relative) {
    prep = relative->hostHandle();
    if (!holdsChildren(relative->hostType()) || relative->isLocked()) {
      if (paintOrder == 3) paintOrder = 1;
      if (paintOrder == 4) paintOrder = 2;
    }
    return;
  }
  if (paintOrder == 1 || paintOrder == 3) paintOrder = 5;
  if (paintOrder == 2 || paintOrder == 4) paintOrder = 6;
  // Codes other than 5 and 6 leave prep null and reach the host unchanged.
  if (paintOrder != 5 && paintOrder != 6) return;
  IllustratorApp* app = IllustratorApp::instance();
  DocumentState* document = app ? app->currentDocument() : nullptr;
  if (!document) return;
  const bool onTop = paintOrder == 5;
  const int32_t count = document->layerCount();
  std::unique_ptr<Layer> chosen;
  // Stops at the first unlocked, visible layer; 5 walks up from index 0 and 6 down from the last
  // index. With no layers the loop is skipped.
  for (int32_t step = 0; step < count && !chosen; ++step) {
    std::unique_ptr<Layer> layer(document->layer(static_cast<uint32_t>(onTop ? step : count - 1 - step)));
    if (layer && !layer->isLocked() && layer->isVisible()) chosen = std::move(layer);
  }
  // No suitable layer: a new one is asked for with the same code, 5 or 6; the result may still be
  // null.
  if (!chosen) chosen.reset(document->newLayer(paintOrder, nullptr));
  // Without a layer or its art the order stays and the host places the art where it places it.
  const Art* first = chosen ? chosen->art() : nullptr;  // borrowed from the layer
  if (!first) return;
  prep = first->hostHandle();
  // 5 becomes 3 and 6 becomes 4, now relative to the chosen layer's art.
  paintOrder = onTop ? 3 : 4;
}

// paintOrder is taken by value, so resolvePlacement rewrites a copy and not the caller's value.
// The result is a new Art the caller owns, or null on invalid art, a missing suite or host
// failure.
Art* Art::duplicate(int16_t paintOrder, const Art* relative) const {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  if (!valid_ || !arts) return nullptr;
  HostArtHandle prep = nullptr;
  resolvePlacement(paintOrder, prep, relative);
  HostArtHandle copy = nullptr;
  if (!QEN_HOST_CALL(arts, DuplicateArt, handle_, paintOrder, prep, &copy) || !copy) return nullptr;
  return new Art(copy);
}

bool Art::reorder(int16_t paintOrder, const Art* relative) {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  if (!valid_ || !arts) return false;
  HostArtHandle prep = nullptr;
  resolvePlacement(paintOrder, prep, relative);
  // Same placement rules as duplicate; returns whether the host call succeeded.
  return QEN_HOST_CALL(arts, ReorderArt, handle_, paintOrder, prep);
}

bool Art::expand(int32_t hostFlags, int32_t steps) {
  const AIExpandSuite* expansion = hostSuite<AIExpandSuite>();
  if (!valid_ || !expansion) return false;
  // The uid is taken before expanding because expansion can replace the art; afterwards the art
  // found under that uid lends its handle to this wrapper.
  UID* uid = this->uid();
  const bool expanded = QEN_HOST_CALL(expansion, Expand, handle_, hostFlags, steps);
  if (expanded) {
    const std::unique_ptr<Art> found(artForUID(uid));
    if (found) handle_ = found->hostHandle();
    // The cached dictionary was fetched for the old art, so it is released and dropped, and
    // dictionary() fetches it again.
    if (found && dictionary_) {  // the holder was the old art's
      dictionary_->release();
      dictionary_ = nullptr;
    }
    if (!found) isValid();
  }
  // uid() hands back a reference this method must release, whether or not the expansion succeeded.
  if (uid) uid->release();
  return expanded;
}

void Art::translate(double dx, double dy, bool flag) {
  // A zero offset returns before any host call.
  if (dx == 0 && dy == 0) return;
  TransformMatrix matrix;
  matrix.setTranslation(dx, dy);
  transform(matrix, flag);
}

void Art::moveByPoints(const ArtboardPoint& target, const ArtboardPoint& source, bool flag) {
  if (target == source) return;
  TransformMatrix matrix;
  // The net move is target − source: e.g. source (10, 5) and target (30, 5) give a translation of
  // (20, 0).
  matrix.setTranslation(-source.x, -source.y);
  matrix.concatTranslation(target.x, target.y);
  transform(matrix, flag);
}

void Art::moveReferenceTo(const ArtboardPoint& point, uint32_t code, bool flag) {
  if (!valid_) return;
  // Moves the art so that the bounds' reference point named by `code` lands on `point`.
  moveByPoints(point, bounds().referencePoint(code), flag);
}

void Art::rotateAbout(const geo::Angle& angle, const ArtboardPoint& point, bool flag) {
  if (angle.radians() == 0) return;
  TransformMatrix matrix;
  // The rotation is placed between a move of the pivot to the origin and a move back, so the pivot
  // stays fixed; a zero angle returns before any host call.
  matrix.setTranslation(-point.x, -point.y);
  matrix.concatRotation(angle);
  matrix.concatTranslation(point.x, point.y);
  transform(matrix, flag);
}

void Art::rotateAboutReference(const geo::Angle& angle, uint32_t code, bool flag) {
  if (angle.radians() == 0 || !valid_) return;
  // The pivot is read from the bounds before the rotation is applied.
  rotateAbout(angle, bounds().referencePoint(code), flag);
}

void Art::rotate(const geo::Angle& angle, bool flag) { rotateAboutReference(angle, kCentre, flag); }

void Art::scaleAbout(double sx, double sy, const ArtboardPoint& point, bool flag) {
  if (sx == 1 && sy == 1) return;
  TransformMatrix matrix;
  // Same pattern as rotateAbout: a move to the origin, the scale, a move back, so `point` stays
  // fixed.
  matrix.setTranslation(-point.x, -point.y);
  matrix.concatScale(sx, sy);
  matrix.concatTranslation(point.x, point.y);
  transform(matrix, flag);
}

void Art::scaleAboutReference(double sx, double sy, uint32_t code, bool flag) {
  if ((sx == 1 && sy == 1) || !valid_) return;
  scaleAbout(sx, sy, bounds().referencePoint(code), flag);
}

void Art::scale(double sx, double sy, bool flag) { scaleAboutReference(sx, sy, kCentre, flag); }

// The bool becomes host flags 65 or 1 through transformFlags.
void Art::transform(const TransformMatrix& matrix, bool flag) { transformWithFlags(matrix, transformFlags(flag)); }

void Art::transformWithFlags(const TransformMatrix& matrix, int32_t hostFlags) {
  const AITransformArtSuite* transforms = hostSuite<AITransformArtSuite>();
  if (!valid_ || !transforms) return;
  const double scale = currentDocumentScale();
  HostRealMatrix hostMatrix{};
  matrix.toHostMatrix(hostMatrix);
  // As in transformedBounds, only the translation is converted to host units. The 1.0 fills the
  // argument that scaleStrokes sets to its factor.
  hostMatrix.tx /= scale;
  hostMatrix.ty /= scale;
  QEN_HOST_CALL(transforms, TransformArt, handle_, &hostMatrix, 1.0, hostFlags);
}

void Art::scaleStrokes(double factor, bool flag) {
  const AITransformArtSuite* transforms = hostSuite<AITransformArtSuite>();
  if (!valid_ || !transforms) return;
  // The identity matrix leaves the geometry in place; only the factor, divided by the document
  // scale, reaches the host. flag picks 81 over 17, which again differ only in the 64 bit.
  const HostRealMatrix identity{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  QEN_HOST_CALL(transforms, TransformArt, handle_, &identity, factor / currentDocumentScale(), flag ? 81 : 17);
}

}  // namespace aip
}  // namespace qen
