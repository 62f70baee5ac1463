// The framework's object for the host's current document, made and owned by the application object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/plugin/Containers.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Art;
class Artboard;
class DocumentView;
class Layer;

class DocumentState {
 public:
  // Made for the document the host reports as current (null when it reports none or fails).
  DocumentState();
  ~DocumentState();
  DocumentState(const DocumentState&) = delete;
  DocumentState& operator=(const DocumentState&) = delete;

  HostDocumentHandle documentHandle() const { return document_; }

  // The host's colour model (0 gray, 1 RGB, 2 CMYK); -1 when the host cannot say.
  int16_t colorModelValue() const;
  // The document's art that matches any of `count` records: a new vector of new objects, both
  // owned by the caller; null on a host error.
  bool matchingArt(const HostMatchingArtSpec* specs, uint16_t count, std::vector<HostArtHandle>& out) const;

  // Asks the host to bring the layers up to date; false when it cannot.
  bool refreshLayers() const;
  // Deselects the art of every layer, sub-layers first.
  void deselectAll();
  // The number of top-level layers (what the host answers, even with an error).
  int32_t layerCount() const;
  // New layers owned by the caller; null for an index outside the layers or on error.
  Layer* layer(uint32_t index) const;
  Layer* newLayer(int16_t paintOrder, const Layer* relative) const;
  // A new object over the art in isolation mode, owned by the caller; null outside isolation mode.
  Art* isolatedArt() const;
  // The current layer, kept until the next call, which deletes it; null when the host cannot say.
  Layer* currentLayer();
  // The host's current layer, without touching the kept one; null when the host cannot say.
  HostLayerHandle currentLayerHandle() const;

  // The current view (view 0), kept while the host answers the same view and rebuilt when it
  // answers another. Null when the document has no view.
  DocumentView* currentView();
  int32_t viewCount() const;

  // The host's active artboard, kept until the next call and deleted by it and by the destructor;
  // null when the host cannot say.
  Artboard* activeArtboard();
  // A new artboard owned by the caller; null for an index outside 0 to artboardCount() - 1.
  Artboard* artboardAt(int32_t index) const;
  // 0 when the host cannot say.
  int32_t artboardCount() const;

 private:
  HostDocumentHandle document_ = nullptr;
  std::unique_ptr<DocumentView> currentView_;
  std::unique_ptr<Artboard> activeArtboard_;
  std::unique_ptr<Layer> currentLayer_;
};

// The current document's scale factor; 1.0 when the host call fails.
double documentScale();
// documentScale() when the application object has a current document, else 1.0.
double currentDocumentScale();

}  // namespace aip
}  // namespace qen
