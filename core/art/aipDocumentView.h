// A window onto the current document, in artboard coordinates. Artwork values handed out are the
// host's times the current document's scale, values handed to the host divided by it; rotation and
// the rotated-view conversions are unscaled.
#pragma once

#include <cstdint>

#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "core/geometry/geoAngle.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class DocumentView {
 public:
  static constexpr int32_t kUnknownScreenMode = -1;

  explicit DocumentView(HostDocumentViewHandle view);
  virtual ~DocumentView();
  DocumentView(const DocumentView&) = delete;
  DocumentView& operator=(const DocumentView&) = delete;

  virtual HostDocumentViewHandle hostView() const;
  // Each query answers zero values when the host cannot say.
  virtual ArtboardRect bounds() const;
  // The host's bounds times the document scale, for a caller that knows this view's document is the
  // current one: the scale is asked for without asking for the document again.
  HostRealRect hostBoundsInCurrentDocument() const;
  virtual ArtboardPoint center() const;
  // The host's result code.
  virtual HostErr setCenter(const ArtboardPoint& center);
  // The host's zoom divided by the document scale.
  virtual double zoom() const;
  // Hands the host the zoom times the document scale, so that zoom() reads it back.
  virtual void setZoom(double zoom);
  // The host's screen mode 0 to 4; kUnknownScreenMode when the host cannot say.
  virtual int32_t screenMode() const;
  virtual HostErr setScreenMode(int32_t mode);
  // The rotation point and angle; when the host cannot say, the top-left corner of the bounds and a
  // zero angle, and false.
  virtual bool rotation(ArtboardPoint& point, geo::Angle& angle) const;
  virtual HostErr setRotation(const ArtboardPoint& point, const geo::Angle& angle);
  virtual HostErr rotationCommand();
  // The view pixel of an artwork point; (0, 0) when the host cannot convert it.
  virtual Point artworkToView(const ArtboardPoint& point) const;
  // The artwork point of a view pixel (rounded half away from zero); (0, 0) when the host cannot.
  virtual ArtboardPoint viewToArtwork(const Point& point) const;
  // The origin and the far corner each converted; the size is their difference, either sign.
  virtual Rect artworkRectToView(const ArtboardRect& rect) const;
  virtual ArtboardRect viewRectToArtwork(const Rect& rect) const;
  // Through the rotated view, unscaled; the plain conversions when the host cannot.
  virtual Point artworkToViewAlt(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtworkAlt(const Point& point) const;
  virtual Rect artworkRectToViewAlt(const ArtboardRect& rect) const;
  virtual ArtboardRect viewRectToArtworkAlt(const Rect& rect) const;

  // The host's direct zoom divided by the document scale; 0 when the host has none.
  double directZoom() const;
  // Hands the host the zoom times the document scale.
  void setDirectZoom(double zoom);

 private:
  // The host's bounds times the scale that `scaleOf` answers, asked for after the bounds.
  HostRealRect scaledHostBounds(double (*scaleOf)()) const;

  HostDocumentViewHandle view_;
};

}  // namespace aip
}  // namespace qen
