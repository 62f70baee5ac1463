// The framework's object over one host layer. It holds the layer's first art (the layer's group)
// and asks the host for the layer of that art whenever it needs the layer handle. An invalid layer
// answers every query neutrally without calling the host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipColor.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class Art;
class LayerIterator;

class Layer {
 public:
  // Holds the layer's first art; a layer whose first art the host does not give is invalid.
  explicit Layer(HostLayerHandle layer);
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  // A new object with the same valid flag and its own copy of the first art.
  virtual Layer* clone() const;
  // Null when invalid or when the host cannot say.
  virtual HostLayerHandle hostLayer() const;
  // Has the host remove the layer; the object is invalid afterwards.
  virtual bool dispose();
  // The host's editable flag and the first art's unlocked state.
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual std::string title() const;
  virtual void setTitle(const std::string& title);
  virtual void show();
  virtual void hide();
  virtual bool isVisible() const;
  virtual void setVisible(bool visible);
  // The first art, borrowed; null when invalid.
  virtual Art* art() const;
  // Whether this is the current document's current layer.
  virtual bool isCurrent() const;
  virtual bool hasArt() const;
  virtual bool hasSelectedArt() const;
  // Deselects the art of every sub-layer, depth first, then the layer's own.
  virtual void deselectAll();
  // Black when invalid.
  virtual Color color() const;
  virtual void setColor(const Color& color);
  // New objects owned by the caller; null on error or where there is no such layer.
  virtual Layer* parent() const;
  virtual Layer* firstChild() const;
  virtual Layer* next() const;
  virtual Layer* previous() const;
  virtual Layer* nextPreorder() const;
  virtual bool isPreview() const;
  virtual void setPreview(bool preview);
  virtual bool isPrinted() const;
  virtual void setPrinted(bool printed);
  virtual bool dimsPlacedImages() const;
  virtual void setDimsPlacedImages(bool dims);
  // False when invalid or `other` is null; else whether both stand for the same host layer.
  virtual bool isSameLayer(const Layer* other) const;
  // Asks the host whether the first art still exists and keeps the answer as the valid flag.
  virtual bool revalidate();
  // A walker starting at this layer.
  virtual LayerIterator iterate();

  // Turns a sub-layer without sub-layers into a group of its parent; false for a top-level layer,
  // a layer with sub-layers or on error. The object is left as it was.
  bool convertToGroup() const;

 private:
  // Takes over `art`.
  Layer(bool valid, Art* art);

  bool valid_ = true;
  std::unique_ptr<Art> art_;
};

// Walks a layer and its following siblings. The start layer is borrowed; the others are owned.
class LayerIterator {
 public:
  explicit LayerIterator(Layer* start);
  virtual ~LayerIterator();
  LayerIterator(const LayerIterator&) = delete;
  LayerIterator& operator=(const LayerIterator&) = delete;

  bool atEnd() const { return !current_; }
  void advance();
  Layer* current() const { return current_; }

 private:
  void drop(Layer* layer) const;

  Layer* start_;
  Layer* current_;
  Layer* previous_;
  Layer* next_;
};

}  // namespace aip
}  // namespace qen
