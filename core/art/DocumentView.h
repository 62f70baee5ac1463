// The public handle of a window onto the current document. Every handle of one host view shares
// one record, registered in the plug-in's view registry under the host view handle.
#pragma once

#include <cstdint>

#include "core/geometry/Angle.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/geometry/Point.h"
#include "core/geometry/Rect.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class DocumentView;
}
namespace core {

struct __IntDocViewData {
  __IntDocViewData() = default;
  virtual ~__IntDocViewData();
  __IntDocViewData(const __IntDocViewData&) = delete;
  __IntDocViewData& operator=(const __IntDocViewData&) = delete;

  utils::RefCount count;
  HostDocumentViewHandle key = nullptr;
  aip::DocumentView* view = nullptr;
};

class DocumentView {
 public:
  // Screen modes.
  enum ScreenMode : int32_t {
    UnknownScreenMode = 0,
    ScreenModeOne = 10,
    ScreenModeTwo = 20,
    ScreenModeThree = 30,
    ScreenModeFour = 40,
    ScreenModeFive = 50,
  };

  // An empty handle.
  DocumentView();
  DocumentView(const DocumentView& other);
  virtual ~DocumentView();

  virtual DocumentView& operator=(const DocumentView& other);
  virtual HostDocumentViewHandle hostView() const;
  virtual bool isEmpty() const;
  // Each gives zero values when empty or when the host cannot say.
  virtual ArtboardRect bounds() const;
  virtual ArtboardPoint center() const;
  virtual void setCenter(const ArtboardPoint& center);
  virtual double zoom() const;
  // zoom() reads back what was set, whatever the document scale.
  virtual void setZoom(double zoom);
  virtual double directZoom() const;
  virtual void setDirectZoom(double zoom);
  // One of ScreenMode; UnknownScreenMode when empty or for a host mode without code.
  virtual int32_t screenMode() const;
  // ScreenModeTwo for a code without host mode.
  virtual void setScreenMode(int32_t mode);
  // The rotation point and the view's rotation, positive clockwise; false when empty or when the
  // host cannot say (the top-left corner of the bounds and a zero angle then).
  virtual bool rotation(ArtboardPoint& point, Angle& angle) const;
  // Sets what rotation() reads back.
  virtual void setRotation(const ArtboardPoint& point, const Angle& angle);
  virtual void rotationCommand();
  virtual Point artworkToView(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtwork(const Point& point) const;
  virtual Rect artworkRectToView(const ArtboardRect& rect) const;
  virtual ArtboardRect viewRectToArtwork(const Rect& rect) const;
  virtual Point artworkToViewAlt(const ArtboardPoint& point) const;
  virtual ArtboardPoint viewToArtworkAlt(const Point& point) const;
  virtual Rect artworkRectToViewAlt(const ArtboardRect& rect) const;
  virtual ArtboardRect viewRectToArtworkAlt(const Rect& rect) const;

  __IntDocViewData* data = nullptr;

 private:
  friend DocumentView makeDocumentView(aip::DocumentView*& view);
  // Takes `view` over: shares the record registered for its host view or registers a new one.
  explicit DocumentView(aip::DocumentView*& view);

  aip::DocumentView* impl() const;
};

// Framework-internal: the handle of an implementation view, taken over.
DocumentView makeDocumentView(aip::DocumentView*& view);
// The handle of a host view (empty for null).
DocumentView makeDocumentView(HostDocumentViewHandle view);

}  // namespace core
}  // namespace qen
