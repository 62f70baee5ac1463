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

int countPaths(bool compoundAsOne, bool selectedOnly) {
  qen::core::CurrentDocument* document = qen::core::Illustrator::instance()->currentDocumentState();
  if (!document) return 0;
  int count = 0;
  for (int32_t index = 0; index < document->layerCount(); ++index) {
    qen::core::Layer* layer = nullptr;
    document->layer(static_cast<uint32_t>(index), layer);
    const std::unique_ptr<qen::core::Layer> held(layer);
    Art* group = nullptr;
    if (held) held->art(group);
    const std::unique_ptr<Art> layerGroup(group);
    Art* child = nullptr;
    if (layerGroup) layerGroup->firstChild(child);
    const std::unique_ptr<Art> first(child);
    if (first) count += countFrom(*first, compoundAsOne, selectedOnly);
  }
  return count;
}

}  // namespace pathcounter
