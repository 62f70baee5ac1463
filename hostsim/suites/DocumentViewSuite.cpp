// "AI Document View Suite" over the views of the current document.
#include <cmath>

#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// The suite name under which every entry of this file is entered and logged.
constexpr const char* kViewSuite = kHostSuiteName<AIDocumentViewSuite>;
constexpr double kPi = 3.14159265358979323846;

// Searches only the views of the current document, so a view of another open document, a handle
// from a closed one, or any call with no document open all give null.
HostDocumentView* viewOf(HostDocumentViewHandle handle) {
  HostDocument* current = Host::current().state<DocumentListState>().current;
  if (!current) return nullptr;
  for (auto& view : current->views)
    if (reinterpret_cast<HostDocumentViewHandle>(view.get()) == handle) return view.get();
  return nullptr;
}

// Enters `entry` and runs `act` on the view of `handle`.
template <class Act>
HostErr withView(int entry, HostDocumentViewHandle handle, Act act) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  // The view, or null from viewOf, is passed to enterEntry together with the entry number and
  // `act`; `act` takes the view by reference and returns the entry's answer.
  return enterEntry(host, log, kViewSuite, entry, viewOf(handle), act);
}

// Records an invalid call on the view suite's log, for use inside the `act` lambdas that have no
// log at hand.
HostErr invalid() { return invalidCall(Host::current().state<DocumentViewLog>()); }

// `point` turned by `degrees` about `about`.
HostRealPoint rotated(const HostRealPoint& point, const HostRealPoint& about, double degrees) {
  // Turns counter-clockwise in h/v for positive degrees: (1, 0) about (0, 0) by 90 gives about (0,
  // 1), not exactly, since cos(90°) in doubles is about 6e-17.
  const double radians = degrees * kPi / 180.0;
  const double h = point.h - about.h;
  const double v = point.v - about.v;
  return HostRealPoint{about.h + h * std::cos(radians) - v * std::sin(radians),
                       about.v + h * std::sin(radians) + v * std::cos(radians)};
}

// v is flipped because artwork top is greater than bottom. With bounds left 100, top 500 and zoom
// 2, the point (150, 450) gives pixel (100, 100); lround takes halves away from zero.
HostIntegerPoint toPixel(const HostDocumentView& view, const HostRealPoint& artwork) {
  return HostIntegerPoint{static_cast<int32_t>(std::lround((artwork.h - view.bounds.left) * view.zoom)),
                          static_cast<int32_t>(std::lround((view.bounds.top - artwork.v) * view.zoom))};
}

// The inverse of toPixel, without rounding: pixel (100, 100) under the same view gives (150, 450)
// back. It divides by the zoom, so its callers must keep the zoom non-zero.
HostRealPoint toArtwork(const HostDocumentView& view, const HostIntegerPoint& pixel) {
  return HostRealPoint{view.bounds.left + pixel.h / view.zoom, view.bounds.top - pixel.v / view.zoom};
}

// The conversions, plain or of the rotated view.
template <int Entry, bool Rotated>
HostErr artworkToView(HostDocumentViewHandle handle, const HostRealPoint* artwork, HostIntegerPoint* pixel) {
  return withView(Entry, handle, [&](HostDocumentView& view) {
    // Non-finite coordinates are refused because lround of an infinity or NaN has no defined
    // result.
    if (!artwork || !pixel || !std::isfinite(artwork->h) || !std::isfinite(artwork->v)) return invalid();
    *pixel = toPixel(view, Rotated ? rotated(*artwork, view.rotationPoint, view.rotationDegrees) : *artwork);
    return kHostNoErr;
  });
}

template <int Entry, bool Rotated>
HostErr viewToArtwork(HostDocumentViewHandle handle, const HostIntegerPoint* pixel, HostRealPoint* artwork) {
  return withView(Entry, handle, [&](HostDocumentView& view) {
    // The zoom check guards the division in toArtwork.
    if (!pixel || !artwork || view.zoom == 0.0) return invalid();
    const HostRealPoint plain = toArtwork(view, *pixel);
    *artwork = Rotated ? rotated(plain, view.rotationPoint, -view.rotationDegrees) : plain;
    return kHostNoErr;
  });
}

template <int Entry>
HostErr setZoom(HostDocumentViewHandle handle, double zoom) {
  return withView(Entry, handle, [&](HostDocumentView& view) {
    // A zero, negative or non-finite zoom is refused, which keeps the view's zoom a positive
    // divisor for toArtwork.
    if (!std::isfinite(zoom) || zoom <= 0.0) return invalid();
    view.zoom = zoom;
    return kHostNoErr;
  });
}

void install(Host& host) {
  AIDocumentViewSuite views;
  views.GetDocumentViewBounds = +[](HostDocumentViewHandle handle, HostRealRect* bounds) {
    return withView(0, handle, [&](HostDocumentView& view) {
      if (!bounds) return invalid();
      *bounds = view.bounds;
      return kHostNoErr;
    });
  };
  views.GetDocumentViewCenter = +[](HostDocumentViewHandle handle, HostRealPoint* center) {
    return withView(1, handle, [&](HostDocumentView& view) {
      if (!center) return invalid();
      *center = view.center;
      return kHostNoErr;
    });
  };
  views.SetDocumentViewCenter = +[](HostDocumentViewHandle handle, const HostRealPoint* center) {
    return withView(2, handle, [&](HostDocumentView& view) {
      if (!center) return invalid();
      view.center = *center;
      return kHostNoErr;
    });
  };
  // This entry returns a value and has no error channel, so the answer of withView is dropped;
  // whenever `act` does not run, for example for a handle that is not a view of the current
  // document, 0.0 comes back.
  views.GetDocumentViewDirectZoom = +[](HostDocumentViewHandle handle) {
    double zoom = 0.0;
    withView(3, handle, [&](HostDocumentView& view) {
      zoom = view.zoom;
      return kHostNoErr;
    });
    return zoom;
  };
  views.GetDocumentViewZoom = +[](HostDocumentViewHandle handle, double* zoom) {
    return withView(4, handle, [&](HostDocumentView& view) {
      if (!zoom) return invalid();
      *zoom = view.zoom;
      return kHostNoErr;
    });
  };
  // Entries 5 and 6 share one implementation and differ only in the entry number they are entered
  // under.
  views.SetDocumentViewZoom = &setZoom<5>;
  views.SetDocumentViewDirectZoom = &setZoom<6>;
  views.ArtworkPointToViewPoint = &artworkToView<7, false>;
  views.ViewPointToArtworkPoint = &viewToArtwork<8, false>;
  views.CountDocumentViews = +[](int32_t* count) {
    Host& current = Host::current();
    DocumentViewLog& log = current.state<DocumentViewLog>();
    if (HostErr error = enterEntry(current, log, kViewSuite, 9)) return error;
    if (!count) return invalidCall(log);
    HostDocument* document = current.state<DocumentListState>().current;
    *count = document ? static_cast<int32_t>(document->views.size()) : 0;
    return kHostNoErr;
  };
  views.GetNthDocumentView = +[](int32_t index, HostDocumentViewHandle* view) {
    Host& current = Host::current();
    DocumentViewLog& log = current.state<DocumentViewLog>();
    if (HostErr error = enterEntry(current, log, kViewSuite, 10)) return error;
    HostDocument* document = current.state<DocumentListState>().current;
    // The index must lie in [0, views.size()): with one view, only index 0 is valid. The first
    // view is the current one.
    if (!view || !document || index < 0 || index >= static_cast<int32_t>(document->views.size()))
      return invalidCall(log);
    *view = reinterpret_cast<HostDocumentViewHandle>(document->views[static_cast<size_t>(index)].get());
    return kHostNoErr;
  };
  views.SetScreenMode = +[](HostDocumentViewHandle handle, int32_t mode) {
    return withView(13, handle, [&](HostDocumentView& view) {
      // Only modes 0 to 4 are stored; anything outside that range is an invalid call and leaves
      // the mode unchanged.
      if (mode < 0 || mode > 4) return invalid();
      view.screenMode = mode;
      return kHostNoErr;
    });
  };
  views.GetScreenMode = +[](HostDocumentViewHandle handle, int32_t* mode) {
    return withView(14, handle, [&](HostDocumentView& view) {
      if (!mode) return invalid();
      *mode = view.screenMode;
      return kHostNoErr;
    });
  };
  views.SetDocumentViewRotation = +[](HostDocumentViewHandle handle, const HostRealPoint* point, double degrees) {
    return withView(51, handle, [&](HostDocumentView& view) {
      // The angle is stored as given, not reduced to one turn, and the point is not checked for
      // finiteness; only a non-finite angle or a null point is refused.
      if (!point || !std::isfinite(degrees)) return invalid();
      view.rotationPoint = *point;
      view.rotationDegrees = degrees;
      return kHostNoErr;
    });
  };
  views.GetDocumentViewRotation = +[](HostDocumentViewHandle handle, HostRealPoint* point, double* degrees) {
    return withView(52, handle, [&](HostDocumentView& view) {
      if (!point || !degrees) return invalid();
      *point = view.rotationPoint;
      *degrees = view.rotationDegrees;
      return kHostNoErr;
    });
  };
  views.RotationCommand = +[](HostDocumentViewHandle handle) {
    return withView(53, handle, [&](HostDocumentView& view) {
      // The command is only counted; it changes neither the rotation point nor the angle that the
      // rotated conversions use.
      ++view.rotationCommands;
      return kHostNoErr;
    });
  };
  // Entries 54 and 55 are the rotated forms of entries 7 and 8, using the point and angle that
  // SetDocumentViewRotation stored.
  views.ArtworkPointToRotatedViewPoint = &artworkToView<54, true>;
  views.RotatedViewPointToArtworkPoint = &viewToArtwork<55, true>;
  host.provide(views);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
