#include "core/art/aipDocumentView.h"

#include "core/art/aipDocumentState.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/AIRuntimeSuite.h"

namespace qen {
namespace aip {

DocumentView::DocumentView(HostDocumentViewHandle view) : view_(view) {
  hostSuite<AIDocumentViewSuite>();
  hostSuite<AIRuntimeSuite>();
}

DocumentView::~DocumentView() = default;

HostDocumentViewHandle DocumentView::hostView() const { return view_; }

ArtboardRect DocumentView::bounds() const {
  HostRealRect host{0.0, 0.0, 0.0, 0.0};
  if (const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>()) views->GetDocumentViewBounds(view_, &host);
  const double scale = currentDocumentScale();
  host.left *= scale;
  host.top *= scale;
  host.right *= scale;
  host.bottom *= scale;
  return ArtboardRect(host);
}

double DocumentView::zoom() const {
  double zoom = 0.0;
  if (const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>()) views->GetDocumentViewZoom(view_, &zoom);
  return zoom / currentDocumentScale();
}

Point DocumentView::artworkToView(const ArtboardPoint& point) const {
  const double scale = currentDocumentScale();
  const HostRealPoint artwork = ArtboardPoint(point.x / scale, point.y / scale).toHostRealPoint();
  HostIntegerPoint pixel{0, 0};
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  if (!views || views->ArtworkPointToViewPoint(view_, &artwork, &pixel) != kHostNoErr) pixel = HostIntegerPoint{0, 0};
  return Point(pixel);
}

Rect DocumentView::artworkRectToView(const ArtboardRect& rect) const {
  const Point first = artworkToView(rect.origin);
  const Point second =
      artworkToView(ArtboardPoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height));
  return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

}  // namespace aip
}  // namespace qen
