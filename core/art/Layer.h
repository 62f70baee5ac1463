// The public handle of one layer of the current document. Every handle of the same host layer
// shares one record, registered in the plug-in's layer registry under the host layer handle.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/Color.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class Layer;
}
namespace core {

class Art;

struct __IntLayerData {
  __IntLayerData() = default;
  virtual ~__IntLayerData();
  __IntLayerData(const __IntLayerData&) = delete;
  __IntLayerData& operator=(const __IntLayerData&) = delete;

  utils::RefCount count;
  HostLayerHandle key = nullptr;
  aip::Layer* layer = nullptr;
};

class Layer {
 public:
  Layer(const Layer& other);
  virtual ~Layer();

  virtual Layer& operator=(const Layer& other);
  virtual HostLayerHandle hostLayer() const;
  virtual bool isEmpty() const;
  virtual bool dispose();
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual bool hasArt() const;
  virtual bool hasSelectedArt() const;
  virtual void deselectAll();
  // New handles owned by the caller; null where there is none.
  virtual void art(Art*& out) const;
  virtual void parent(Layer*& out) const;
  virtual void firstChild(Layer*& out) const;
  virtual void next(Layer*& out) const;
  virtual void previous(Layer*& out) const;
  virtual void nextPreorder(Layer*& out) const;
  virtual bool isPreview() const;
  virtual void setPreview(bool preview);
  virtual bool isPrinted() const;
  virtual void setPrinted(bool printed);
  virtual bool dimsPlacedImages() const;
  virtual void setDimsPlacedImages(bool dims);
  // Turns a sub-layer without sub-layers into a group; every handle of it is empty afterwards.
  virtual bool convertToGroup();
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  virtual void show();
  virtual void hide();
  virtual bool isVisible() const;
  virtual void setVisible(bool visible);
  virtual bool isCurrent() const;
  // Opaque black when empty.
  virtual Color color() const;
  virtual void setColor(Color color);
  virtual bool operator==(const Layer& other) const;
  virtual bool operator!=(const Layer& other) const;
  virtual bool revalidate();

  __IntLayerData* data = nullptr;

 private:
  friend Layer makeLayer(aip::Layer*& layer);
  // Takes `layer` over: shares the record registered for its host layer or registers a new one.
  explicit Layer(aip::Layer*& layer);

  aip::Layer* impl() const;
};

Layer makeLayer(aip::Layer*& layer);
// A new handle over `layer` (taken over), owned by the caller; null for a null `layer`.
Layer* newLayer(aip::Layer* layer);

}  // namespace core
}  // namespace qen
