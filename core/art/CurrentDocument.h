// The public object of the host's current document. It keeps nothing of the document: every
// operation asks the application object for the current document at the moment of the call and
// answers neutrally when none is open.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/art/ArtMatching.h"

namespace qen {
namespace core {

struct __IntCurrDocData;
class Art;
class Layer;

// Colour models of a document.
enum ColorModel : int32_t {
  GrayColorModel = 10,
  RGBColorModel = 20,
  CMYKColorModel = 30,
};

class CurrentDocument {
 public:
  CurrentDocument();
  ~CurrentDocument();
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;

  // The document's art that matches any of the criteria, in the host's order; one host call.
  std::vector<std::shared_ptr<Art>> matchingArt(const std::vector<MatchArtSpec>& specs) const;
  // Refreshes the current document's layers through the host; false without a document or when
  // the host cannot.
  bool updateAllLayers();
  // A ColorModel code; 0 when the host's answer has none.
  int32_t colorModel() const;

  // Deselects all art, layer by layer.
  void deselectAll();
  int32_t layerCount() const;
  // New handle of the top-level layer at `index`, owned by the caller; null outside the layers.
  void layer(uint32_t index, Layer*& out) const;

  std::unique_ptr<__IntCurrDocData> data;
};

}  // namespace core
}  // namespace qen
