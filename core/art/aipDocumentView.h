// A window onto the current document, in artboard coordinates.
#pragma once

#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class DocumentView {
 public:
  explicit DocumentView(HostDocumentViewHandle view);
  virtual ~DocumentView();
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  virtual HostDocumentViewHandle hostView() const;
  // The visible bounds, scaled by the current document's scale.
  virtual ArtboardRect bounds() const;
  // The zoom factor, divided by the current document's scale.
  virtual double zoom() const;
  // The view pixel of an artwork point (divided by the current document's scale for the host);
  // (0, 0) when the host cannot convert it.
  virtual Point artworkToView(const ArtboardPoint& point) const;
  // The origin and the far corner each converted; the size is their difference, either sign.
  virtual Rect artworkRectToView(const ArtboardRect& rect) const;

 private:
  HostDocumentViewHandle view_;
};

}  // namespace aip
}  // namespace qen
