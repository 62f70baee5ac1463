/*
 * Forwards each public view call to the implementation view held in the handle's shared record. An
 * empty handle returns a zero or default value, or does nothing. Public geometry is turned into
 * implementation values with syncXYImpl, syncRectImpl and accessImpl before each call, and results
 * come back through the make functions. Screen modes are translated both ways through one table,
 * and rotation angles change sign on the way in and on the way out. Handles over an implementation
 * view are made only through makeDocumentView, which passes the view to the private taking
 * constructor.
 */
#include "core/art/DocumentView.h"

#include "core/art/SharedRecord.h"
#include "core/art/aipDocumentView.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntDocViewData, HostDocumentViewHandle, &__IntCoreGlobals::documentViewRegistry>;

// Pairs a host screen mode with its public ScreenMode code. screenMode reads the pairs from host
// to code, and setScreenMode reads them from code to host.
struct ModeRow {
  int32_t host;
  int32_t code;
};

// Host modes 0 to 4 pair with codes 10 to 50. For example, host 2 pairs with ScreenModeThree.
const ModeRow kScreenModes[] = {
    {0, DocumentView::ScreenModeOne},  {1, DocumentView::ScreenModeTwo},  {2, DocumentView::ScreenModeThree},
    {3, DocumentView::ScreenModeFour}, {4, DocumentView::ScreenModeFive},
};

// Host mode sent for a code missing from kScreenModes. In the table it pairs with ScreenModeTwo,
// so setScreenMode(25) sends 1.
constexpr int32_t kFallbackHostMode = 1;

}  // namespace

__IntDocViewData::~__IntDocViewData() { delete view; }  // the record owns the view it took

DocumentView::DocumentView() : data(new __IntDocViewData()) {}

DocumentView::DocumentView(aip::DocumentView*& view) : DocumentView() {
  // The key is read from view before the call. view is passed by reference, so the call can change
  // the caller's pointer. A null view gives a null key.
  adoptOrDeleteImpl<Registered>(data, view, view ? view->hostView() : nullptr, &__IntDocViewData::view);
}

QEN_SHARED_HANDLE_LIFETIME(DocumentView, __IntDocViewData, view)

HostDocumentViewHandle DocumentView::hostView() const {
  aip::DocumentView* view = impl();
  return view ? view->hostView() : nullptr;
}

bool DocumentView::isEmpty() const { return !impl(); }

ArtboardRect DocumentView::bounds() const {
  aip::DocumentView* view = impl();
  return view ? makeArtboardRect(view->bounds()) : ArtboardRect();
}

ArtboardPoint DocumentView::center() const {
  aip::DocumentView* view = impl();
  return view ? makeArtboardPoint(view->center()) : ArtboardPoint();
}

void DocumentView::setCenter(const ArtboardPoint& center) {
  if (aip::DocumentView* view = impl()) view->setCenter(*syncXYImpl(center));
}

double DocumentView::zoom() const {
  aip::DocumentView* view = impl();
  return view ? view->zoom() : 0.0;
}

void DocumentView::setZoom(double zoom) {
  if (aip::DocumentView* view = impl()) view->setZoom(zoom);
}

double DocumentView::directZoom() const {
  aip::DocumentView* view = impl();
  return view ? view->directZoom() : 0.0;
}

void DocumentView::setDirectZoom(double zoom) {
  if (aip::DocumentView* view = impl()) view->setDirectZoom(zoom);
}

int32_t DocumentView::screenMode() const {
  aip::DocumentView* view = impl();
  if (!view) return UnknownScreenMode;
  const int32_t host = view->screenMode();
  for (const ModeRow& row : kScreenModes)
    if (row.host == host) return row.code;
  // Reached for a host mode with no row; for example, host 7 gives UnknownScreenMode.
  return UnknownScreenMode;
}

void DocumentView::setScreenMode(int32_t mode) {
  aip::DocumentView* view = impl();
  if (!view) return;
  int32_t host = kFallbackHostMode;
  for (const ModeRow& row : kScreenModes)
    if (row.code == mode) host = row.host;
  view->setScreenMode(host);
}

bool DocumentView::rotation(ArtboardPoint& point, Angle& angle) const {
  aip::DocumentView* view = impl();
  if (!view) return false;
  aip::ArtboardPoint hostPoint;
  geo::Angle hostAngle;
  // point and angle are written from the host values even when known is false.
  const bool known = view->rotation(hostPoint, hostAngle);
  point = makeArtboardPoint(hostPoint);
  // The host angle is negated here, and setRotation negates again before handing it over, so a set
  // angle reads back with its own sign.
  angle = -makeAngle(hostAngle);
  return known;
}

void DocumentView::setRotation(const ArtboardPoint& point, const Angle& angle) {
  if (aip::DocumentView* view = impl()) view->setRotation(*syncXYImpl(point), *accessImpl(-angle));
}

void DocumentView::rotationCommand() {
  if (aip::DocumentView* view = impl()) view->rotationCommand();
}

// Conversions of a public value through the implementation's operation; the default value when
// empty.
#define QEN_VIEW_CONVERSION(Result, name, Argument, sync, make) \
  Result DocumentView::name(const Argument& value) const { \
    aip::DocumentView* view = impl(); \
    return view ? make(view->name(*sync(value))) : Result(); \
  }
// Each line expands to a const method. For example, artworkToView passes *syncXYImpl(point) to the
// implementation's artworkToView and wraps the result with makePoint.
QEN_VIEW_CONVERSION(Point, artworkToView, ArtboardPoint, syncXYImpl, makePoint)
QEN_VIEW_CONVERSION(ArtboardPoint, viewToArtwork, Point, syncXYImpl, makeArtboardPoint)
QEN_VIEW_CONVERSION(Rect, artworkRectToView, ArtboardRect, syncRectImpl, makeRect)
QEN_VIEW_CONVERSION(ArtboardRect, viewRectToArtwork, Rect, syncRectImpl, makeArtboardRect)
QEN_VIEW_CONVERSION(Point, artworkToViewAlt, ArtboardPoint, syncXYImpl, makePoint)
QEN_VIEW_CONVERSION(ArtboardPoint, viewToArtworkAlt, Point, syncXYImpl, makeArtboardPoint)
QEN_VIEW_CONVERSION(Rect, artworkRectToViewAlt, ArtboardRect, syncRectImpl, makeRect)
QEN_VIEW_CONVERSION(ArtboardRect, viewRectToArtworkAlt, Rect, syncRectImpl, makeArtboardRect)
#undef QEN_VIEW_CONVERSION

DocumentView makeDocumentView(aip::DocumentView*& view) { return DocumentView(view); }

DocumentView makeDocumentView(HostDocumentViewHandle view) {
  if (!view) return DocumentView();
  // The new implementation view goes to the taking overload as its pointer reference.
  aip::DocumentView* made = new aip::DocumentView(view);
  return makeDocumentView(made);
}

}  // namespace core
}  // namespace qen
