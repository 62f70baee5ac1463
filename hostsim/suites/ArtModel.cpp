/*
 * Keeps one document's layer tree and art tree in memory. Art is constructed in place inside fixed
 * blocks from artblocks, so an art's address serves as its handle, and each layer is heap-owned
 * for as long as the artwork lives. Edits such as insertArt, unlinkArt, disposeArt and deleteLayer
 * only relink pointers and set disposed or deleted flags, leaving the memory in place, so art()
 * and layer() answer null for stale handles. Walks step through nextInside in preorder without
 * recursion. The move assignment and bury hand blocks over or give them back, keeping each block's
 * owner record in step.
 */
#include "hostsim/suites/ArtModel.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace hostsim {

namespace {

// Removes every occurrence of `item`; does nothing when it is absent.
template <class T>
void erase(std::vector<T*>& items, const T* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

// Calls `act` on the art and everything inside it, parents first, without recursion.
template <class Act>
void forArtAndInside(HostArt& art, Act act) {
  act(art);
  // With `art` as the root, nextInside stops before climbing above it, so siblings of `art` are
  // never visited.
  for (HostArt* inside = art.firstChild; inside; inside = HostArtwork::nextInside(*inside, art)) act(*inside);
}

}  // namespace

// Runs every art's destructor and returns the blocks; layers and hidden causes go with their
// unique_ptrs.
HostArtwork::~HostArtwork() { releaseArt(); }

HostArtwork& HostArtwork::operator=(HostArtwork&& other) noexcept {
  // Without this guard, releaseArt would destroy the art and the exchanges would then take back
  // this object's own emptied members.
  if (this == &other) return *this;
  releaseArt();
  colorModel = other.colorModel;
  inks = std::exchange(other.inks, {});
  layers = std::exchange(other.layers, {});
  currentLayer = std::exchange(other.currentLayer, nullptr);
  symbols = std::exchange(other.symbols, {});
  ownedLayers_ = std::exchange(other.ownedLayers_, {});
  hiddenCauses_ = std::exchange(other.hiddenCauses_, {});
  artBlocks_ = std::exchange(other.artBlocks_, {});
  artCount_ = std::exchange(other.artCount_, 0);
  buried_ = std::exchange(other.buried_, false);
  disposedCount_ = std::exchange(other.disposedCount_, 0);
  layerByHandle_ = std::exchange(other.layerByHandle_, {});
  // art() accepts a handle only when its block record names this artwork, so each taken block must
  // be re-pointed here.
  for (HostArt* block : artBlocks_) artblocks::recordOf(reinterpret_cast<uintptr_t>(block))->owner = this;
  return *this;
}

HostArt& HostArtwork::newArt() {
  // A block is taken when the count reaches a multiple of kArtBlock: count 0 takes the first
  // block, count kArtBlock the second.
  if (artCount_ % kArtBlock == 0) {
    // Reserving first means push_back cannot reallocate, so nothing can throw after the block is
    // taken and the block is not lost.
    artBlocks_.reserve(artBlocks_.size() + 1);
    artBlocks_.push_back(static_cast<HostArt*>(artblocks::take(*this)));
  }
  // Every member has its initializer; the block is zeroed memory already.
  HostArt* art = new (artBlocks_.back() + artCount_ % kArtBlock) HostArt;
  ++artCount_;
  // `made` counts the slots constructed in the block; art() rejects any offset at or beyond it, so
  // an unused slot is never taken for art.
  ++artblocks::recordOf(reinterpret_cast<uintptr_t>(art))->made;
  return *art;
}

void HostArtwork::releaseArt() {
  // Destroys disposed art as well, since disposing only sets a flag.
  for (size_t index = 0; index < artCount_; ++index) artBlocks_[index / kArtBlock][index % kArtBlock].~HostArt();
  artblocks::giveBack(artBlocks_.data(), artBlocks_.size());
  // Swapping with an empty vector also frees the capacity, which clear would keep.
  std::vector<HostArt*>().swap(artBlocks_);
  artCount_ = 0;
  disposedCount_ = 0;
}

HostLayer& HostArtwork::addLayer(const std::string& title, HostLayer* parent, size_t index) {
  ownedLayers_.push_back(std::make_unique<HostLayer>());
  HostLayer& layer = *ownedLayers_.back();
  // Every layer stays in this map after deletion, so its handle is still recognised and can be
  // answered as deleted.
  layerByHandle_[handleOf(&layer)] = &layer;
  layer.title = title;
  layer.parent = parent;
  // The group is in no parent; it takes the new layer so that art inserted into it takes that
  // layer too.
  layer.group = &newArt();
  layer.group->type = kHostGroupArt;
  layer.group->layer = &layer;
  std::vector<HostLayer*>& siblings = siblingsOf(layer);
  // The index is clamped: with two siblings, index 5 (or the SIZE_MAX default) inserts at position
  // 2, which appends.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), &layer);
  if (!currentLayer) currentLayer = &layer;
  return layer;
}

HostArt& HostArtwork::addArt(int16_t type, HostArt& parent, const std::string& name) {
  HostArt& art = newArt();
  art.type = type;
  art.name = name;
  insertArt(art, parent);
  return art;
}

// The art must be in no parent first (see unlinkArt). Appending to an empty parent sets both
// firstChild and lastChild to the art; otherwise the old last child's nextSibling and lastChild
// point to it.
void HostArtwork::insertArt(HostArt& art, HostArt& parent, HostArt* before) {
  art.parent = &parent;
  art.nextSibling = before;
  art.priorSibling = before ? before->priorSibling : parent.lastChild;
  (art.priorSibling ? art.priorSibling->nextSibling : parent.firstChild) = &art;
  (before ? before->priorSibling : parent.lastChild) = &art;
  // The layer walk over the subtree is skipped when the art already carries the parent's layer.
  if (art.layer != parent.layer) forArtAndInside(art, [&](HostArt& each) { each.layer = parent.layer; });
}

void HostArtwork::unlinkArt(HostArt& art) {
  // Art with no parent (a layer's group, a detached group or a fresh copy) is left untouched.
  if (!art.parent) return;
  (art.priorSibling ? art.priorSibling->nextSibling : art.parent->firstChild) = art.nextSibling;
  (art.nextSibling ? art.nextSibling->priorSibling : art.parent->lastChild) = art.priorSibling;
  // Clearing the links leaves the art ready for insertArt.
  art.parent = art.nextSibling = art.priorSibling = nullptr;
}

std::vector<HostArt*> HostArtwork::childrenOf(const HostArt& art) {
  std::vector<HostArt*> children;
  for (HostArt* child = art.firstChild; child; child = child->nextSibling) children.push_back(child);
  return children;
}

HostArt& HostArtwork::copyArt(const HostArt& original) {
  // Only the fields listed below are copied; links, disposed, entryValues, story, frameIndex and
  // the source use and operator fields keep their defaults. pathStyle shares the built style.
  const auto copyOne = [this](const HostArt& from) -> HostArt& {
    HostArt& to = newArt();
    to.type = from.type;
    to.attributes = from.attributes;
    to.name = from.name;
    to.layer = from.layer;
    to.source = from.source;
    to.pathStyle = from.pathStyle;
    to.segments = from.segments;
    to.closed = from.closed;
    to.guide = from.guide;
    to.box = from.box;
    to.clipped = from.clipped;
    to.blendMode = from.blendMode;
    to.opacity = from.opacity;
    to.knockout = from.knockout;
    to.symbol = from.symbol;
    to.result = from.result;
    to.page = from.page;
    to.pageBounds = from.pageBounds;
    to.hiddenCause = from.hiddenCause;
    return to;
  };
  HostArt& copy = copyOne(original);
  // Walks the original in preorder, keeping the copy of the parent of each art visited.
  std::vector<std::pair<const HostArt*, HostArt*>> open{{&original, &copy}};
  for (const HostArt* from = original.firstChild; from; from = nextInside(*from, original)) {
    while (open.back().first != from->parent) open.pop_back();
    HostArt& to = copyOne(*from);
    // insertArt appends, so the copied children keep the original order.
    insertArt(to, *open.back().second);
    open.emplace_back(from, &to);
  }
  return copy;
}

// The group has no parent and no layer, so allArt and forEachArt never reach it.
HostArt& HostArtwork::addDetachedGroup(const std::string& name) {
  HostArt& group = newArt();
  group.type = kHostGroupArt;
  group.name = name;
  return group;
}

HostArt* HostArtwork::findSymbol(const std::string& name) const {
  for (HostArt* symbol : symbols)
    if (symbol->name == name) return symbol;
  return nullptr;
}

// The art stays in memory, flagged; the disposed check counts each art only once, so disposing it
// again leaves liveArtCount unchanged.
void HostArtwork::disposeArt(HostArt& art) {
  unlinkArt(art);
  forArtAndInside(art, [&](HostArt& each) {
    if (!each.disposed) ++disposedCount_;
    each.disposed = true;
  });
}

void HostArtwork::deleteLayer(HostLayer& layer) {
  // Iterates over a copy because each recursive call erases the sublayer from layer.sublayers.
  for (HostLayer* sublayer : std::vector<HostLayer*>(layer.sublayers)) deleteLayer(*sublayer);
  erase(siblingsOf(layer), &layer);
  layer.deleted = true;
  // The group is flagged along with its content; it needs no unlinking because it has no parent.
  if (layer.group) {
    HostArt& group = *layer.group;
    forArtAndInside(group, [&](HostArt& each) {
      if (!each.disposed) ++disposedCount_;
      each.disposed = true;
    });
  }
  // Falls back to the first top-level layer, or to null when none are left.
  if (currentLayer == &layer) currentLayer = layers.empty() ? nullptr : layers.front();
}

const HostHiddenCause& HostArtwork::addHiddenCause(const std::string& layer, const std::string& why) {
  // Each cause is held by a unique_ptr, so the returned reference stays valid as the vector grows.
  hiddenCauses_.push_back(std::make_unique<HostHiddenCause>(HostHiddenCause{layer, why}));
  return *hiddenCauses_.back();
}

void HostArtwork::bury() {
  buried_ = true;
  releaseArt();
  for (auto& layer : ownedLayers_) {
    *layer = HostLayer{};
    layer->deleted = true;
  }
  currentLayer = nullptr;
  std::vector<HostLayer*>().swap(layers);
  std::vector<HostArt*>().swap(symbols);
  decltype(layerByHandle_)().swap(layerByHandle_);
}

HostArt* HostArtwork::art(HostArtHandle handle) const {
  // The handle is an art of this artwork when its block is one of ours and it falls on an art made
  // there; the record is read before anything the handle names.
  const auto address = reinterpret_cast<uintptr_t>(handle);
  // The record is looked up from the address alone, before the handle is dereferenced, since the
  // handle may not point at art at all.
  const artblocks::BlockRecord* record = artblocks::recordOf(address);
  if (!record || record->owner != this) return nullptr;
  // The mask gives the offset inside the block, which relies on each block starting at a multiple
  // of kBlockBytes. With made 2, an offset of 2 × sizeof(HostArt) gives index 2 ≥ 2, so the answer
  // is null.
  const uintptr_t offset = address & (artblocks::kBlockBytes - 1);
  if (offset % sizeof(HostArt) != 0 || offset / sizeof(HostArt) >= record->made) return nullptr;
  HostArt* art = reinterpret_cast<HostArt*>(address);
  return art->disposed ? nullptr : art;
}

HostLayer* HostArtwork::layer(HostLayerHandle handle) const {
  const auto found = layerByHandle_.find(handle);
  // Deleted layers stay in the map and answer null.
  return found != layerByHandle_.end() && !found->second->deleted ? found->second : nullptr;
}

std::vector<HostLayer*> HostArtwork::preorderLayers() const {
  std::vector<HostLayer*> out;
  // Layers are pushed in reverse so the first pops first. With [L1, L2] and L1 holding S, the
  // stack goes [L2, L1], then [L2, S], giving L1, S, L2.
  std::vector<HostLayer*> pending(layers.rbegin(), layers.rend());
  while (!pending.empty()) {
    HostLayer* layer = pending.back();
    pending.pop_back();
    out.push_back(layer);
    pending.insert(pending.end(), layer->sublayers.rbegin(), layer->sublayers.rend());
  }
  return out;
}

std::vector<HostArt*> HostArtwork::allArt(const HostArt* inside) const {
  std::vector<HostArt*> out;
  // `inside` itself is excluded; only the art below it is listed.
  if (inside) {
    for (HostArt* art = inside->firstChild; art; art = nextInside(*art, *inside)) out.push_back(art);
    return out;
  }
  // liveArtCount also counts the layer groups and detached art, so this reserve can exceed the
  // final size.
  out.reserve(liveArtCount());
  forEachArt([&out](HostArt& art) { out.push_back(&art); });
  return out;
}

HostArt* HostArtwork::findArt(const std::string& name) const {
  for (HostArt* art : allArt())
    if (art->name == name) return art;
  return nullptr;
}

}  // namespace hostsim
