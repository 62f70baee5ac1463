/*
 * Gives public handles for host layers, where every handle of the same host layer shares one
 * reference-counted record from the plug-in's layer registry. The constructor either registers the
 * implementation layer it takes or, when the host layer is already registered, joins the existing
 * record. Most queries and setters come from macros that forward to the implementation. Navigation
 * and art queries return new heap handles that the caller owns. convertToGroup takes the record
 * out of the registry and empties it, so every handle that shares it becomes empty.
 */
#include "core/art/Layer.h"

#include "core/art/Art.h"
#include "core/art/SharedRecord.h"
#include "core/art/aipArt.h"
#include "core/art/aipLayer.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntLayerData, HostLayerHandle, &__IntCoreGlobals::layerRegistry>;

// Calls the member `step` on `layer`. newLayer turns a null result into a null `out`, and a null
// `layer` also gives null.
void navigate(const aip::Layer* layer, aip::Layer* (aip::Layer::*step)() const, Layer*& out) {
  out = layer ? newLayer((layer->*step)()) : nullptr;
}

}  // namespace

// The record deletes its layer when the last handle releases the record.
__IntLayerData::~__IntLayerData() { delete layer; }  // the record owns the layer it took

Layer::Layer(aip::Layer*& layer) : data(new __IntLayerData()) {
  // The registry key is the host layer handle. If that key is already registered, `layer` is
  // deleted or cleared and this handle shares the existing record.
  adoptOrDeleteImpl<Registered>(data, layer, layer ? layer->hostLayer() : nullptr, &__IntLayerData::layer);
}

QEN_SHARED_HANDLE_LIFETIME(Layer, __IntLayerData, layer)

bool Layer::isEmpty() const { return !impl(); }

HostLayerHandle Layer::hostLayer() const {
  aip::Layer* layer = impl();
  return layer ? layer->hostLayer() : nullptr;
}

QEN_HANDLE_QUERY(Layer, isEditable)
QEN_HANDLE_SETTER(Layer, setEditable)
QEN_HANDLE_QUERY(Layer, isLocked)
QEN_HANDLE_SETTER(Layer, setLocked)
QEN_HANDLE_QUERY(Layer, hasArt)
QEN_HANDLE_QUERY(Layer, hasSelectedArt)
QEN_HANDLE_ACTION(Layer, deselectAll)
QEN_HANDLE_QUERY(Layer, isPreview)
QEN_HANDLE_SETTER(Layer, setPreview)
QEN_HANDLE_QUERY(Layer, isPrinted)
QEN_HANDLE_SETTER(Layer, setPrinted)
QEN_HANDLE_QUERY(Layer, dimsPlacedImages)
QEN_HANDLE_SETTER(Layer, setDimsPlacedImages)
QEN_HANDLE_ACTION(Layer, show)
QEN_HANDLE_ACTION(Layer, hide)
QEN_HANDLE_QUERY(Layer, isVisible)
QEN_HANDLE_QUERY(Layer, isCurrent)

bool Layer::revalidate() {
  aip::Layer* layer = impl();
  return layer && layer->revalidate();
}

bool Layer::dispose() {
  aip::Layer* layer = impl();
  return layer && layer->dispose();
}

void Layer::art(Art*& out) const {
  aip::Layer* layer = impl();
  aip::Art* first = layer ? layer->art() : nullptr;
  // Clones the first art so the caller's handle owns its own implementation.
  out = first ? newArt(first->clone()) : nullptr;
}

void Layer::parent(Layer*& out) const { navigate(impl(), &aip::Layer::parent, out); }
void Layer::firstChild(Layer*& out) const { navigate(impl(), &aip::Layer::firstChild, out); }
void Layer::next(Layer*& out) const { navigate(impl(), &aip::Layer::next, out); }
void Layer::previous(Layer*& out) const { navigate(impl(), &aip::Layer::previous, out); }
void Layer::nextPreorder(Layer*& out) const { navigate(impl(), &aip::Layer::nextPreorder, out); }

bool Layer::convertToGroup() {
  aip::Layer* layer = impl();
  if (!layer || !layer->convertToGroup()) return false;
  // The record leaves the registry before its layer is deleted, so a later lookup of the host
  // handle cannot find a record that holds a dead layer.
  Registered::remove(data);
  delete data->layer;  // the record's own, out of the registry now
  data->layer = nullptr;
  // With the layer and key cleared, every handle sharing this record reports isEmpty.
  data->key = nullptr;
  return true;
}

std::string Layer::title() const {
  aip::Layer* layer = impl();
  return layer ? layer->title() : std::string();
}

void Layer::setTitle(const std::string& title) {
  if (aip::Layer* layer = impl()) layer->setTitle(title);
}

// Goes through show and hide, so it has the same effect as calling them directly.
void Layer::setVisible(bool visible) {
  if (visible)
    show();
  else
    hide();
}

Color Layer::color() const {
  aip::Layer* layer = impl();
  // An empty handle converts a default implementation color, which the header gives as opaque
  // black.
  return makeColor(layer ? layer->color() : aip::Color());
}

void Layer::setColor(Color color) {
  if (aip::Layer* layer = impl()) layer->setColor(*syncColorImpl(color));
}

bool Layer::operator==(const Layer& other) const {
  return equalHandles(data, other.data, &__IntLayerData::layer,
                      [](const aip::Layer& layer, const aip::Layer* another) { return layer.isSameLayer(another); });
}

bool Layer::operator!=(const Layer& other) const { return !(*this == other); }

Layer makeLayer(aip::Layer*& layer) { return Layer(layer); }

// A null `layer` gives null, and no empty handle is allocated for it.
Layer* newLayer(aip::Layer* layer) { return layer ? new Layer(makeLayer(layer)) : nullptr; }

}  // namespace core
}  // namespace qen
