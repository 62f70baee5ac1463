/*
 * Wraps one host document view and converts between framework units and the host's view values.
 * Points, bounds, centre and zoom are scaled by the current document scale on the way in and out.
 * A shared call helper reports each host failure and answers -1 when the suite is missing. Failed
 * reads fall back to zeros, or to the unknown screen mode. Rectangles are converted corner by
 * corner through the point conversions. The rotated-view ("Alt") conversions fall back to the
 * plain ones when the host fails.
 */
#include "core/art/aipDocumentView.h"

#include "core/art/aipDocumentState.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/AIRuntimeSuite.h"

namespace qen {
namespace aip {

namespace {

const AIDocumentViewSuite* views() { return hostSuite<AIDocumentViewSuite>(); }

// The answer of a call without the suite.
constexpr HostErr kNoSuite = -1;

// The host's answer through `entry` (a failure reported), or kNoSuite.
template <class Entry, class... Args>
HostErr call(Entry AIDocumentViewSuite::*entry, Args... args) {
  const AIDocumentViewSuite* suite = views();
  if (!suite) return kNoSuite;
  const HostErr result = (suite->*entry)(args...);
  hostEntrySucceeded(result, kHostNoErr, entry, QEN_HOST_ENTRY_SITES(AIDocumentViewSuite));
  return result;
}

// For example, host (10, 20) with scale 2 gives (20, 40).
ArtboardPoint scaled(const HostRealPoint& host, double scale) {
  return ArtboardPoint(HostRealPoint{host.h * scale, host.v * scale});
}

ArtboardPoint farCorner(const ArtboardRect& rect) {
  return ArtboardPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height);
}

// The origin and the far corner are mapped separately, and the view rectangle is rebuilt from
// their difference. For example, corners mapping to (100, 200) and (120, 190) give width 20 and
// height -10.
template <class ToView>
Rect rectToView(const ArtboardRect& rect, ToView toView) {
  const Point first = toView(rect.origin);
  const Point second = toView(farCorner(rect));
  return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

// Both view corners are mapped, and the artwork rectangle is built from the two mapped points.
template <class ToArtwork>
ArtboardRect rectToArtwork(const Rect& rect, ToArtwork toArtwork) {
  const ArtboardPoint first = toArtwork(Point(rect.origin.x, rect.origin.y));
  const ArtboardPoint second = toArtwork(Point(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
  return ArtboardRect(first, second);
}

}  // namespace

DocumentView::DocumentView(HostDocumentViewHandle view) : view_(view) {
  hostSuite<AIDocumentViewSuite>();
  hostSuite<AIRuntimeSuite>();
}

DocumentView::~DocumentView() = default;

HostDocumentViewHandle DocumentView::hostView() const { return view_; }

ArtboardRect DocumentView::bounds() const { return ArtboardRect(scaledHostBounds(&currentDocumentScale)); }

HostRealRect DocumentView::hostBoundsInCurrentDocument() const { return scaledHostBounds(&documentScale); }

// scaleOf selects which scale is used. bounds passes currentDocumentScale, which is 1.0 without a
// current document. For example, host left 10 with scale 2 gives 20. A failed call yields an
// all-zero rectangle before scaling.
HostRealRect DocumentView::scaledHostBounds(double (*scaleOf)()) const {
  HostRealRect host{0.0, 0.0, 0.0, 0.0};
  if (call(&AIDocumentViewSuite::GetDocumentViewBounds, view_, &host) != kHostNoErr) host = HostRealRect{0, 0, 0, 0};
  const double scale = scaleOf();
  return HostRealRect{host.left * scale, host.top * scale, host.right * scale, host.bottom * scale};
}

ArtboardPoint DocumentView::center() const {
  HostRealPoint host{0.0, 0.0};
  if (call(&AIDocumentViewSuite::GetDocumentViewCenter, view_, &host) != kHostNoErr) host = HostRealPoint{0, 0};
  return scaled(host, currentDocumentScale());
}

// The centre is divided by the scale before it is handed to the host, the inverse of center().
HostErr DocumentView::setCenter(const ArtboardPoint& center) {
  const double scale = currentDocumentScale();
  const HostRealPoint host = ArtboardPoint(center.x / scale, center.y / scale).toHostRealPoint();
  return call(&AIDocumentViewSuite::SetDocumentViewCenter, view_, &host);
}

// The host's zoom is divided by the scale. For example, host zoom 4 with scale 2 answers 2, and
// setZoom(2) sends 4 back. A failure answers 0.
double DocumentView::zoom() const {
  double zoom = 0.0;
  if (call(&AIDocumentViewSuite::GetDocumentViewZoom, view_, &zoom) != kHostNoErr) zoom = 0.0;
  return zoom / currentDocumentScale();
}

void DocumentView::setZoom(double zoom) {
  call(&AIDocumentViewSuite::SetDocumentViewZoom, view_, zoom * currentDocumentScale());
}

// The host answers the direct zoom as a plain value with no error code. A missing suite answers 0.
double DocumentView::directZoom() const {
  const AIDocumentViewSuite* suite = views();
  return suite ? suite->GetDocumentViewDirectZoom(view_) / currentDocumentScale() : 0.0;
}

void DocumentView::setDirectZoom(double zoom) {
  call(&AIDocumentViewSuite::SetDocumentViewDirectZoom, view_, zoom * currentDocumentScale());
}

int32_t DocumentView::screenMode() const {
  int32_t mode = 0;
  if (call(&AIDocumentViewSuite::GetScreenMode, view_, &mode) != kHostNoErr) return kUnknownScreenMode;
  return mode;
}

HostErr DocumentView::setScreenMode(int32_t mode) { return call(&AIDocumentViewSuite::SetScreenMode, view_, mode); }

// On failure the out-values still receive the bounds origin and a zero angle, and the answer is
// false.
bool DocumentView::rotation(ArtboardPoint& point, geo::Angle& angle) const {
  HostRealPoint host{0.0, 0.0};
  double degrees = 0.0;
  if (call(&AIDocumentViewSuite::GetDocumentViewRotation, view_, &host, &degrees) != kHostNoErr) {
    point = bounds().origin;
    angle = geo::Angle(0.0, core::kDegrees);
    return false;
  }
  point = ArtboardPoint(host);
  angle = geo::Angle(degrees, core::kDegrees);
  return true;
}

HostErr DocumentView::setRotation(const ArtboardPoint& point, const geo::Angle& angle) {
  const HostRealPoint host = point.toHostRealPoint();
  return call(&AIDocumentViewSuite::SetDocumentViewRotation, view_, &host, angle.degrees());
}

HostErr DocumentView::rotationCommand() { return call(&AIDocumentViewSuite::RotationCommand, view_); }

// The artwork point is divided by the scale before the host maps it to integer view pixels. A
// failure answers (0, 0).
Point DocumentView::artworkToView(const ArtboardPoint& point) const {
  const double scale = currentDocumentScale();
  const HostRealPoint artwork = ArtboardPoint(point.x / scale, point.y / scale).toHostRealPoint();
  HostIntegerPoint pixel{0, 0};
  if (call(&AIDocumentViewSuite::ArtworkPointToViewPoint, view_, &artwork, &pixel) != kHostNoErr)
    pixel = HostIntegerPoint{0, 0};
  return Point(pixel);
}

ArtboardPoint DocumentView::viewToArtwork(const Point& point) const {
  const HostIntegerPoint pixel = point.toHostIntegerPoint();
  HostRealPoint artwork{0.0, 0.0};
  if (call(&AIDocumentViewSuite::ViewPointToArtworkPoint, view_, &pixel, &artwork) != kHostNoErr)
    artwork = HostRealPoint{0.0, 0.0};
  return scaled(artwork, currentDocumentScale());
}

Rect DocumentView::artworkRectToView(const ArtboardRect& rect) const {
  return rectToView(rect, [this](const ArtboardPoint& point) { return artworkToView(point); });
}

ArtboardRect DocumentView::viewRectToArtwork(const Rect& rect) const {
  return rectToArtwork(rect, [this](const Point& point) { return viewToArtwork(point); });
}

// These pass the point to the host without applying the document scale. When the host fails, they
// fall back to the unrotated conversion, which does apply the scale.
Point DocumentView::artworkToViewAlt(const ArtboardPoint& point) const {
  const HostRealPoint artwork = point.toHostRealPoint();
  HostIntegerPoint pixel{0, 0};
  if (call(&AIDocumentViewSuite::ArtworkPointToRotatedViewPoint, view_, &artwork, &pixel) != kHostNoErr)
    return artworkToView(point);
  return Point(pixel);
}

ArtboardPoint DocumentView::viewToArtworkAlt(const Point& point) const {
  const HostIntegerPoint pixel = point.toHostIntegerPoint();
  HostRealPoint artwork{0.0, 0.0};
  if (call(&AIDocumentViewSuite::RotatedViewPointToArtworkPoint, view_, &pixel, &artwork) != kHostNoErr)
    return viewToArtwork(point);
  return ArtboardPoint(artwork);
}

Rect DocumentView::artworkRectToViewAlt(const ArtboardRect& rect) const {
  return rectToView(rect, [this](const ArtboardPoint& point) { return artworkToViewAlt(point); });
}

ArtboardRect DocumentView::viewRectToArtworkAlt(const Rect& rect) const {
  return rectToArtwork(rect, [this](const Point& point) { return viewToArtworkAlt(point); });
}

}  // namespace aip
}  // namespace qen
