#include "CountPaths.h"

#include <cstdint>
#include <memory>

#include "core/art/Art.h"
#include "core/art/CurrentDocument.h"
#include "core/art/Layer.h"
#include "core/host/Illustrator.h"

namespace pathcounter {

namespace {

using qen::core::Art;

// doc: walk
// The art from `first` on and its siblings, with what each group holds. The walk's handles are new
// ones the caller owns, so each goes into a unique_ptr.
int countFrom(const Art& first, bool compoundAsOne, bool selectedOnly) {
  int count = 0;
  for (qen::core::ArtIterator it(first); !it.atEnd(); it.next()) {
    Art* current = nullptr;
    it.current(current);
    const std::unique_ptr<Art> art(current);
    if (!art) continue;
    const int32_t type = art->artType();
    const bool counted = type == qen::core::PathArtType || (compoundAsOne && type == qen::core::CompoundPathArtType);
    if (counted) {
      if (!selectedOnly || art->isSelected()) ++count;
      continue;
    }
    Art* child = nullptr;
    art->firstChild(child);
    const std::unique_ptr<Art> firstChild(child);
    if (firstChild) count += countFrom(*firstChild, compoundAsOne, selectedOnly);
  }
  return count;
}
// doc: end

}  // namespace

// doc: layers
// Every layer of the document, the sub-layers of each included (a PDF's optional content is a
// sub-layer of its page's layer), in the order the layers panel lists them.
int countPaths(bool compoundAsOne, bool selectedOnly) {
  qen::core::CurrentDocument* document = qen::core::Illustrator::instance()->currentDocumentState();
  if (!document || document->layerCount() == 0) return 0;
  qen::core::Layer* first = nullptr;
  document->layer(0, first);
  int count = 0;
  for (std::unique_ptr<qen::core::Layer> layer(first); layer;) {
    Art* group = nullptr;
    layer->art(group);
    const std::unique_ptr<Art> layerGroup(group);
    Art* child = nullptr;
    if (layerGroup) layerGroup->firstChild(child);
    const std::unique_ptr<Art> firstArt(child);
    if (firstArt) count += countFrom(*firstArt, compoundAsOne, selectedOnly);
    qen::core::Layer* next = nullptr;
    layer->nextPreorder(next);
    layer.reset(next);
  }
  return count;
}
// doc: end

}  // namespace pathcounter
