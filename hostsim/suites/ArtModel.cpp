#include "hostsim/suites/ArtModel.h"

#include <algorithm>
#include <cstdint>

namespace hostsim {

namespace {

template <class T>
void erase(std::vector<T*>& items, const T* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

// Calls `act` on the art and everything inside it, parents first, without recursion.
template <class Act>
void forArtAndInside(HostArt& art, Act act) {
  act(art);
  for (HostArt* inside = art.firstChild; inside; inside = HostArtwork::nextInside(*inside, art)) act(*inside);
}

}  // namespace

HostArt& HostArtwork::newArt() {
  if (artCount_ % kArtBlock == 0) {
    artBlocks_.push_back(std::make_unique<HostArt[]>(kArtBlock));
    const BlockStart start{reinterpret_cast<uintptr_t>(artBlocks_.back().get()), artBlocks_.size() - 1};
    const auto before = [](const BlockStart& a, const BlockStart& b) { return a.address < b.address; };
    blockStarts_.insert(std::upper_bound(blockStarts_.begin(), blockStarts_.end(), start, before), start);
  }
  const size_t index = artCount_++;
  return artBlocks_[index / kArtBlock][index % kArtBlock];
}

HostLayer& HostArtwork::addLayer(const std::string& title, HostLayer* parent, size_t index) {
  ownedLayers_.push_back(std::make_unique<HostLayer>());
  HostLayer& layer = *ownedLayers_.back();
  layerByHandle_[handleOf(&layer)] = &layer;
  layer.title = title;
  layer.parent = parent;
  layer.group = &newArt();
  layer.group->type = kHostGroupArt;
  layer.group->layer = &layer;
  std::vector<HostLayer*>& siblings = siblingsOf(layer);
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

void HostArtwork::insertArt(HostArt& art, HostArt& parent, HostArt* before) {
  art.parent = &parent;
  art.nextSibling = before;
  art.priorSibling = before ? before->priorSibling : parent.lastChild;
  (art.priorSibling ? art.priorSibling->nextSibling : parent.firstChild) = &art;
  (before ? before->priorSibling : parent.lastChild) = &art;
  if (art.layer != parent.layer) forArtAndInside(art, [&](HostArt& each) { each.layer = parent.layer; });
}

void HostArtwork::unlinkArt(HostArt& art) {
  if (!art.parent) return;
  (art.priorSibling ? art.priorSibling->nextSibling : art.parent->firstChild) = art.nextSibling;
  (art.nextSibling ? art.nextSibling->priorSibling : art.parent->lastChild) = art.priorSibling;
  art.parent = art.nextSibling = art.priorSibling = nullptr;
}

HostArt* HostArtwork::nextInside(const HostArt& art, const HostArt& root) {
  if (art.firstChild) return art.firstChild;
  for (const HostArt* at = &art; at && at != &root; at = at->parent)
    if (at->nextSibling) return at->nextSibling;
  return nullptr;
}

std::vector<HostArt*> HostArtwork::childrenOf(const HostArt& art) {
  std::vector<HostArt*> children;
  for (HostArt* child = art.firstChild; child; child = child->nextSibling) children.push_back(child);
  return children;
}

HostArt& HostArtwork::copyArt(const HostArt& original) {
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
    insertArt(to, *open.back().second);
    open.emplace_back(from, &to);
  }
  return copy;
}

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

void HostArtwork::disposeArt(HostArt& art) {
  unlinkArt(art);
  forArtAndInside(art, [&](HostArt& each) {
    if (!each.disposed) ++disposedCount_;
    each.disposed = true;
  });
}

void HostArtwork::deleteLayer(HostLayer& layer) {
  for (HostLayer* sublayer : std::vector<HostLayer*>(layer.sublayers)) deleteLayer(*sublayer);
  erase(siblingsOf(layer), &layer);
  layer.deleted = true;
  if (layer.group) {
    HostArt& group = *layer.group;
    forArtAndInside(group, [&](HostArt& each) {
      if (!each.disposed) ++disposedCount_;
      each.disposed = true;
    });
  }
  if (currentLayer == &layer) currentLayer = layers.empty() ? nullptr : layers.front();
}

const HostHiddenCause& HostArtwork::addHiddenCause(const std::string& layer, const std::string& why) {
  hiddenCauses_.push_back(std::make_unique<HostHiddenCause>(HostHiddenCause{layer, why}));
  return *hiddenCauses_.back();
}

void HostArtwork::bury() {
  for (size_t index = 0; index < artCount_; ++index) {
    HostArt& art = artBlocks_[index / kArtBlock][index % kArtBlock];
    art = HostArt{};
    art.disposed = true;
  }
  for (auto& layer : ownedLayers_) {
    *layer = HostLayer{};
    layer->deleted = true;
  }
  disposedCount_ = artCount_;
  currentLayer = nullptr;
  std::vector<HostLayer*>().swap(layers);
  std::vector<HostArt*>().swap(symbols);
  decltype(layerByHandle_)().swap(layerByHandle_);
}

HostArt* HostArtwork::art(HostArtHandle handle) const {
  // The block that starts last at or before the handle; the handle is an art of it when it falls on
  // an art made there.
  const auto address = reinterpret_cast<uintptr_t>(handle);
  const auto after = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), address,
                                      [](uintptr_t at, const BlockStart& start) { return at < start.address; });
  if (after == blockStarts_.begin()) return nullptr;
  const BlockStart& start = *(after - 1);
  const uintptr_t offset = address - start.address;
  const size_t inBlock = offset / sizeof(HostArt);
  if (offset % sizeof(HostArt) != 0 || inBlock >= kArtBlock || start.block * kArtBlock + inBlock >= artCount_)
    return nullptr;
  HostArt& art = artBlocks_[start.block][inBlock];
  return art.disposed ? nullptr : &art;
}

HostLayer* HostArtwork::layer(HostLayerHandle handle) const {
  const auto found = layerByHandle_.find(handle);
  return found != layerByHandle_.end() && !found->second->deleted ? found->second : nullptr;
}

std::vector<HostLayer*> HostArtwork::preorderLayers() const {
  std::vector<HostLayer*> out;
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
  out.reserve(inside ? 0 : liveArtCount());
  const auto collect = [&](const HostArt& root) {
    for (HostArt* art = root.firstChild; art; art = nextInside(*art, root)) out.push_back(art);
  };
  if (inside) {
    collect(*inside);
    return out;
  }
  for (HostLayer* layer : preorderLayers()) collect(*layer->group);
  return out;
}

HostArt* HostArtwork::findArt(const std::string& name) const {
  for (HostArt* art : allArt())
    if (art->name == name) return art;
  return nullptr;
}

}  // namespace hostsim
