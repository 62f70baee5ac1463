// "AI Document List Suite", "AI Document Suite" and "AI Document View Suite" over the open
// documents and their views.
#include "hostsim/suites/DocumentSuites.h"

#include <cmath>

#include "hostsim/Host.h"
#include "platform/host/AIDocumentListSuite.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

HostErr countDocuments(int32_t* count) {
  Host& host = Host::current();
  DocumentListLog& log = host.state<DocumentListLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentListSuite>, 0)) return error;
  if (!count) return invalidCall(log);
  *count = static_cast<int32_t>(host.state<DocumentListState>().documents.size());
  return kHostNoErr;
}

HostErr getCurrentDocument(HostDocumentHandle* document) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 20)) return error;
  if (!document) return invalidCall(log);
  *document = DocumentListState::handleOf(host.state<DocumentListState>().current);
  return kHostNoErr;
}

HostErr getDocumentScale(double* scale) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 78)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  if (!scale || !current) return invalidCall(log);
  *scale = current->scale;
  return kHostNoErr;
}

HostErr getDocumentColorModel(int16_t* colorModel) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentSuite>, 30)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  if (!colorModel || !current) return invalidCall(log);
  *colorModel = current->artwork.colorModel;
  return kHostNoErr;
}

// Only logged: the framework deselects the art itself, layer by layer.
HostErr deselectAllArt() {
  Host& host = Host::current();
  return enterEntry(host, host.state<DocumentLog>(), kHostSuiteName<AIDocumentSuite>, 37);
}

HostDocumentView* viewOf(HostDocumentViewHandle handle) {
  HostDocument* current = Host::current().state<DocumentListState>().current;
  if (!current) return nullptr;
  for (auto& view : current->views)
    if (reinterpret_cast<HostDocumentViewHandle>(view.get()) == handle) return view.get();
  return nullptr;
}

HostErr getDocumentViewBounds(HostDocumentViewHandle handle, HostRealRect* bounds) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentViewSuite>, 0)) return error;
  HostDocumentView* view = viewOf(handle);
  if (!view || !bounds) return invalidCall(log);
  *bounds = view->bounds;
  return kHostNoErr;
}

HostErr getDocumentViewZoom(HostDocumentViewHandle handle, double* zoom) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentViewSuite>, 4)) return error;
  HostDocumentView* view = viewOf(handle);
  if (!view || !zoom) return invalidCall(log);
  *zoom = view->zoom;
  return kHostNoErr;
}

// The view's pixels: its zoom times the distance from the top-left corner of its bounds, rounded.
HostErr artworkPointToViewPoint(HostDocumentViewHandle handle, const HostRealPoint* artwork, HostIntegerPoint* pixel) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentViewSuite>, 7)) return error;
  HostDocumentView* view = viewOf(handle);
  if (!view || !artwork || !pixel) return invalidCall(log);
  pixel->h = static_cast<int32_t>(std::lround((artwork->h - view->bounds.left) * view->zoom));
  pixel->v = static_cast<int32_t>(std::lround((view->bounds.top - artwork->v) * view->zoom));
  return kHostNoErr;
}

HostErr countDocumentViews(int32_t* count) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentViewSuite>, 9)) return error;
  if (!count) return invalidCall(log);
  HostDocument* current = host.state<DocumentListState>().current;
  *count = current ? static_cast<int32_t>(current->views.size()) : 0;
  return kHostNoErr;
}

HostErr getNthDocumentView(int32_t index, HostDocumentViewHandle* view) {
  Host& host = Host::current();
  DocumentViewLog& log = host.state<DocumentViewLog>();
  if (HostErr error = enterEntry(host, log, kHostSuiteName<AIDocumentViewSuite>, 10)) return error;
  HostDocument* current = host.state<DocumentListState>().current;
  if (!view || !current || index < 0 || index >= static_cast<int32_t>(current->views.size())) return invalidCall(log);
  *view = reinterpret_cast<HostDocumentViewHandle>(current->views[static_cast<size_t>(index)].get());
  return kHostNoErr;
}

void install(Host& host) {
  AIDocumentListSuite list;
  list.CountDocuments = &countDocuments;
  host.provide(list);

  AIDocumentSuite documents;
  documents.GetCurrentDocument = &getCurrentDocument;
  documents.GetDocumentScale = &getDocumentScale;
  documents.GetDocumentColorModel = &getDocumentColorModel;
  documents.DeselectAllArt = &deselectAllArt;
  host.provide(documents);

  AIDocumentViewSuite views;
  views.GetDocumentViewBounds = &getDocumentViewBounds;
  views.GetDocumentViewZoom = &getDocumentViewZoom;
  views.ArtworkPointToViewPoint = &artworkPointToViewPoint;
  views.CountDocumentViews = &countDocumentViews;
  views.GetNthDocumentView = &getNthDocumentView;
  host.provide(views);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
