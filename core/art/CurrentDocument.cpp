/*
 * Carries out the current-document queries by fetching the host document at each call through
 * currentState. Each method falls back to an empty vector, zero, false or a null layer when no
 * document is open.
 */
#include "core/art/CurrentDocument.h"

#include "core/art/Art.h"
#include "core/art/IntCurrDocData.h"
#include "core/art/Layer.h"
#include "core/art/aipArt.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipLayer.h"
#include "core/host/IllustratorApp.h"

namespace qen {
namespace core {

namespace {

// The application object's current document, or null.
aip::DocumentState* currentState() {
  aip::IllustratorApp* app = aip::IllustratorApp::instance();
  return app ? app->currentDocument() : nullptr;
}

}  // namespace

CurrentDocument::CurrentDocument() : data(std::make_unique<__IntCurrDocData>()) {}

CurrentDocument::~CurrentDocument() = default;

std::vector<std::shared_ptr<Art>> CurrentDocument::matchingArt(const std::vector<MatchArtSpec>& specs) const {
  // No criteria means no matches, and the host is not asked.
  if (specs.empty()) return {};
  aip::DocumentState* document = currentState();
  if (!document) return {};
  // matchArt converts the specs for the host, and the lambda runs the one host query on the
  // document taken above.
  return matchArt(specs,
                  [document](const HostMatchingArtSpec* records, uint16_t count, std::vector<HostArtHandle>& found) {
                    return document->matchingArt(records, count, found);
                  });
}

int32_t CurrentDocument::colorModel() const {
  aip::DocumentState* document = currentState();
  const int16_t model = document ? document->colorModelValue() : -1;
  // Host values 0, 1 and 2 map to the ColorModel codes 10, 20 and 30: a value of 1 gives 20, RGB.
  // The -1 used when there is no document, and any value above 2, give 0.
  return model >= 0 && model <= 2 ? GrayColorModel + model * 10 : 0;
}

bool CurrentDocument::updateAllLayers() {
  aip::DocumentState* document = currentState();
  return document && document->refreshLayers();
}

void CurrentDocument::deselectAll() {
  if (aip::DocumentState* document = currentState()) document->deselectAll();
}

int32_t CurrentDocument::layerCount() const {
  aip::DocumentState* document = currentState();
  return document ? document->layerCount() : 0;
}

void CurrentDocument::layer(uint32_t index, Layer*& out) const {
  aip::DocumentState* document = currentState();
  out = document ? newLayer(document->layer(index)) : nullptr;
}

}  // namespace core
}  // namespace qen
