#include "hostsim/suites/ArtModel.h"

#include <algorithm>
#include <functional>

namespace hostsim {

namespace {

template <class T>
void erase(std::vector<T*>& items, const T* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

void collect(const HostArt& art, std::vector<HostArt*>& out) {
  for (HostArt* child : art.children) {
    out.push_back(child);
    collect(*child, out);
  }
}

void markDisposed(HostArt& art) {
  art.disposed = true;
  for (HostArt* child : art.children) markDisposed(*child);
}

}  // namespace

HostArt& HostArtwork::newArt() {
  ownedArt_.push_back(std::make_unique<HostArt>());
  HostArt& art = *ownedArt_.back();
  artByHandle_[handleOf(&art)] = &art;
  return art;
}

HostLayer& HostArtwork::addLayer(const std::string& title, HostLayer* parent, size_t index) {
  ownedLayers_.push_back(std::make_unique<HostLayer>());
  HostLayer& layer = *ownedLayers_.back();
  layerByHandle_[handleOf(&layer)] = &layer;
  layer.title = title;
  layer.parent = parent;
  layer.group = &newArt();
  layer.group->type = kGroupArt;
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
  art.layer = parent.layer;
  art.parent = &parent;
  parent.children.push_back(&art);
  return art;
}

void HostArtwork::disposeArt(HostArt& art) {
  if (art.parent) erase(art.parent->children, &art);
  markDisposed(art);
}

void HostArtwork::deleteLayer(HostLayer& layer) {
  for (HostLayer* sublayer : std::vector<HostLayer*>(layer.sublayers)) deleteLayer(*sublayer);
  erase(siblingsOf(layer), &layer);
  layer.deleted = true;
  if (layer.group) markDisposed(*layer.group);
  if (currentLayer == &layer) currentLayer = layers.empty() ? nullptr : layers.front();
}

HostArt* HostArtwork::art(HostArtHandle handle) const {
  const auto found = artByHandle_.find(handle);
  return found != artByHandle_.end() && !found->second->disposed ? found->second : nullptr;
}

HostLayer* HostArtwork::layer(HostLayerHandle handle) const {
  const auto found = layerByHandle_.find(handle);
  return found != layerByHandle_.end() && !found->second->deleted ? found->second : nullptr;
}

std::vector<HostLayer*> HostArtwork::preorderLayers() const {
  std::vector<HostLayer*> out;
  std::function<void(const std::vector<HostLayer*>&)> walk = [&](const std::vector<HostLayer*>& level) {
    for (HostLayer* layer : level) {
      out.push_back(layer);
      walk(layer->sublayers);
    }
  };
  walk(layers);
  return out;
}

std::vector<HostArt*> HostArtwork::allArt(const HostArt* inside) const {
  std::vector<HostArt*> out;
  if (inside) {
    collect(*inside, out);
    return out;
  }
  for (HostLayer* layer : preorderLayers()) collect(*layer->group, out);
  return out;
}

HostArt* HostArtwork::findArt(const std::string& name) const {
  for (HostArt* art : allArt())
    if (art->name == name) return art;
  return nullptr;
}

}  // namespace hostsim
