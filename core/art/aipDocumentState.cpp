/*
 * Gives the framework a view of the host's current document: its colour model, matching art,
 * layers, views, artboards and scale. The document handle is cached once at construction. Each
 * other query asks the host again on every call. Layers and artboards are either handed to the
 * caller as new objects or kept in members that the next call replaces. The current view is kept
 * as long as the host keeps answering the same view.
 */
#include "core/art/aipDocumentState.h"

#include "core/art/aipArt.h"
#include "core/art/aipArtboard.h"
#include "core/art/aipDocumentView.h"
#include "core/art/aipLayer.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIDocumentSuite.h"
#include "platform/host/AIDocumentViewSuite.h"
#include "platform/host/AILayerSuite.h"

namespace qen {
namespace aip {

// The handle stays null when the suite is missing or the call fails. It is never refreshed
// afterwards.
DocumentState::DocumentState() {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  HostDocumentHandle document = nullptr;
  if (documents && QEN_HOST_CALL(documents, GetCurrentDocument, &document)) document_ = document;
}

DocumentState::~DocumentState() = default;

// -1 stands for "unknown" whether the suite is missing or the call fails.
int16_t DocumentState::colorModelValue() const {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  int16_t model = -1;
  if (!documents || !QEN_HOST_CALL(documents, GetDocumentColorModel, &model)) return -1;
  return model;
}

// matchArt drives the host's GetMatchingArt through the lambda. Each host result is reported
// through QEN_HOST_RESULT and then handed back unchanged, so matchArt can judge success from it.
bool DocumentState::matchingArt(const HostMatchingArtSpec* specs, uint16_t count,
                                std::vector<HostArtHandle>& out) const {
  const AIMatchingArtSuite* matching = hostSuite<AIMatchingArtSuite>();
  if (!matching) return false;
  return matchArt(
      specs, count,
      [&](const HostMatchingArtSpec* records, int16_t n, HostArtMatches* matches, int32_t* found) {
        const HostErr result = matching->GetMatchingArt(records, n, matches, found);
        QEN_HOST_RESULT(AIMatchingArtSuite, GetMatchingArt, result);
        return result;
      },
      out);
}

bool DocumentState::refreshLayers() const {
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  return documents && QEN_HOST_CALL0(documents, RefreshLayers);
}

// The host-wide deselect runs even when no layer can be found. After that, every layer reached by
// walking from the first layer also deselects its own art.
void DocumentState::deselectAll() {
  if (const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>()) QEN_HOST_CALL0(documents, DeselectAllArt);
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  HostLayerHandle first = nullptr;
  if (!layers || !QEN_HOST_CALL(layers, GetFirstLayer, &first) || !first) return;
  Layer top(first);
  for (LayerIterator walk = top.iterate(); !walk.atEnd(); walk.advance()) walk.current()->deselectAll();
}

// count starts at 0, so a missing suite answers 0. A failed call answers whatever the host left in
// count.
int32_t DocumentState::layerCount() const {
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  int32_t count = 0;
  if (layers) QEN_HOST_CALL(layers, CountLayers, &count);
  return count;
}

namespace {

// A new layer over the handle a layer entry answers; null on error or a null answer.
template <class Call>
Layer* layerFrom(Call call) {
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  HostLayerHandle layer = nullptr;
  if (!layers || !call(*layers, &layer) || !layer) return nullptr;
  return new Layer(layer);
}

}  // namespace

// The index is checked against the layer count first. With 3 layers, index 3 answers null without
// any GetNthLayer call.
Layer* DocumentState::layer(uint32_t index) const {
  if (index >= static_cast<uint32_t>(layerCount())) return nullptr;
  return layerFrom([&](const AILayerSuite& layers, HostLayerHandle* out) {
    return QEN_HOST_CALL(&layers, GetNthLayer, static_cast<int32_t>(index), out);
  });
}

// A null relative is passed to the host as a null layer, together with paintOrder.
Layer* DocumentState::newLayer(int16_t paintOrder, const Layer* relative) const {
  return layerFrom([&](const AILayerSuite& layers, HostLayerHandle* out) {
    return QEN_HOST_CALL(&layers, InsertLayer, relative ? relative->hostLayer() : nullptr, paintOrder, out);
  });
}

HostLayerHandle DocumentState::currentLayerHandle() const {
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  HostLayerHandle layer = nullptr;
  if (!layers || !QEN_HOST_CALL(layers, GetCurrentLayer, &layer)) return nullptr;
  return layer;
}

// reset deletes the previously kept layer before the new one is stored. A pointer returned by an
// earlier call therefore dangles after this call.
Layer* DocumentState::currentLayer() {
  currentLayer_.reset(layerFrom(
      [](const AILayerSuite& layers, HostLayerHandle* out) { return QEN_HOST_CALL(&layers, GetCurrentLayer, out); }));
  return currentLayer_.get();
}

// The object of the last answer is kept while the host answers the same view.
DocumentView* DocumentState::currentView() {
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  int32_t count = 0;
  HostDocumentViewHandle view = nullptr;
  if (!views || !QEN_HOST_CALL(views, CountDocumentViews, &count) || count <= 0 ||
      !QEN_HOST_CALL(views, GetNthDocumentView, 0, &view) || !view) {
    currentView_.reset();
    return nullptr;
  }
  // The kept object is replaced only when the host's view 0 differs from the one it wraps.
  if (!currentView_ || currentView_->hostView() != view) currentView_ = std::make_unique<DocumentView>(view);
  return currentView_.get();
}

int32_t DocumentState::viewCount() const {
  const AIDocumentViewSuite* views = hostSuite<AIDocumentViewSuite>();
  int32_t count = 0;
  if (!views || !QEN_HOST_CALL(views, CountDocumentViews, &count)) return 0;
  return count;
}

// The old artboard is deleted before the lookup, so a failed lookup answers null rather than a
// stale artboard.
Artboard* DocumentState::activeArtboard() {
  activeArtboard_.reset();
  int32_t index = 0;
  if (ArtboardList().activeIndex(index)) activeArtboard_ = std::make_unique<Artboard>(index);
  return activeArtboard_.get();
}

// For example, with 2 artboards, indices 0 and 1 answer new artboards, while -1 and 2 answer null.
Artboard* DocumentState::artboardAt(int32_t index) const {
  return index >= 0 && index < artboardCount() ? new Artboard(index) : nullptr;
}

int32_t DocumentState::artboardCount() const {
  int32_t count = 0;
  ArtboardList().count(count);
  return count;
}

double documentScale() {
  double scale = 1.0;
  const AIDocumentSuite* documents = hostSuite<AIDocumentSuite>();
  if (!documents || !QEN_HOST_CALL(documents, GetDocumentScale, &scale)) return 1.0;
  return scale;
}

// documentScale is consulted only when the application object has a current document, so with no
// document the scale is 1.0 and no host call is made.
double currentDocumentScale() {
  IllustratorApp* app = IllustratorApp::instance();
  return app && app->currentDocument() ? documentScale() : 1.0;
}

}  // namespace aip
}  // namespace qen
