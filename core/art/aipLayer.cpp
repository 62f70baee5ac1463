/*
 * Implements the layer object over host layers. Each Layer keeps the layer's first art and gets
 * the host layer handle back from that art through the art suite whenever a call needs it. Every
 * layer-suite call therefore goes through onLayer, which skips the host when no handle can be
 * found. The valid flag gates everything: an invalid object yields a null handle, so flag reads
 * answer false, setters do nothing and navigation answers null. Navigation returns new
 * caller-owned Layer objects built from host handles, and LayerIterator walks siblings from a
 * borrowed start.
 */
#include "core/art/aipLayer.h"

#include <memory>

#include "core/art/SiblingWalk.h"
#include "core/art/aipArt.h"
#include "core/art/aipDocumentState.h"
#include "core/host/HostString.h"
#include "core/host/IllustratorApp.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AILayerSuite.h"

namespace qen {
namespace aip {

namespace {

using LayerFlag = HostErr (*AILayerSuite::*)(HostLayerHandle, uint8_t*);
using SetLayerFlag = HostErr (*AILayerSuite::*)(HostLayerHandle, uint8_t);
using LayerNavigation = HostErr (*AILayerSuite::*)(HostLayerHandle, HostLayerHandle*);

}  // namespace

Layer::Layer(HostLayerHandle layer) {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  HostArtHandle first = nullptr;
  // The art is kept only when the host call succeeds and also answers a non-null art; a failed
  // call and a null answer end the same way.
  if (arts && QEN_HOST_CALL(arts, GetFirstArtOfLayer, layer, &first) && first) art_ = std::make_unique<Art>(first);
  // Without its first art the layer cannot be reached again.
  valid_ = art_ != nullptr;
}

Layer::Layer(bool valid, Art* art) : valid_(valid), art_(art) {}

Layer::~Layer() = default;

// The flag is copied as it stands, without asking the host again, so a layer made invalid by
// revalidate clones to an invalid layer holding its own copy of the art.
Layer* Layer::clone() const { return new Layer(valid_, art_ ? art_->clone() : nullptr); }

HostLayerHandle Layer::hostLayer() const {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  HostLayerHandle layer = nullptr;
  // The handle is asked for again on every call rather than stored. Any failing step gives null,
  // which onLayer treats as no layer.
  if (!valid_ || !art_ || !arts || !QEN_HOST_CALL(arts, GetLayerOfArt, art_->hostHandle(), &layer)) return nullptr;
  return layer;
}

// The helpers below call one layer entry on this layer's handle, only while the layer is valid.
namespace {

// `call` answers whether the host call succeeded; false too without a layer.
template <class Call>
bool onLayer(const Layer& layer, Call call) {
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  HostLayerHandle handle = layer.hostLayer();
  // The short-circuit order means `call` runs only with both a suite and a handle, so an invalid
  // layer never reaches the host.
  return layers && handle && call(*layers, handle);
}

bool flag(const Layer& layer, LayerFlag entry) {
  // Starts at 0 so that a failed call or a missing layer reads as false; only a successful call
  // that answers a non-zero byte gives true.
  uint8_t value = 0;
  return onLayer(layer, [&](const AILayerSuite& layers,
                            HostLayerHandle handle) { return QEN_HOST_ENTRY_CALL(&layers, entry, handle, &value); }) &&
         value != 0;
}

void setFlag(const Layer& layer, SetLayerFlag entry, bool value) {
  onLayer(layer, [&](const AILayerSuite& layers, HostLayerHandle handle) {
    // The result is dropped, so a setter does nothing, and reports nothing, on an invalid layer or
    // a failed call.
    return QEN_HOST_ENTRY_CALL(&layers, entry, handle, value ? 1 : 0);
  });
}

Layer* navigate(const Layer& layer, LayerNavigation entry) {
  HostLayerHandle found = nullptr;
  if (!onLayer(layer, [&](const AILayerSuite& layers,
                          HostLayerHandle handle) { return QEN_HOST_ENTRY_CALL(&layers, entry, handle, &found); }) ||
      !found)
    return nullptr;
  // Built through the public constructor, so the new object is invalid when the host gives no
  // first art for the found layer; the caller owns it and must delete it.
  return new Layer(found);
}

}  // namespace

bool Layer::dispose() {
  // The delete is requested before art_ is dropped, because hostLayer needs the first art to find
  // the handle. onLayer already skips the host for an invalid layer.
  const bool deleted = onLayer(*this, [](const AILayerSuite& layers, HostLayerHandle handle) {
    return QEN_HOST_CALL(&layers, DeleteLayer, handle);
  });
  // A valid object becomes invalid whether or not the host delete succeeded; only the return value
  // tells the two cases apart.
  if (!valid_) return false;
  art_.reset();
  valid_ = false;
  return deleted;
}

// flag answers false for an invalid layer or one without art, so the short-circuit keeps a null
// art_ from being dereferenced.
bool Layer::isEditable() const { return flag(*this, &AILayerSuite::GetLayerEditable) && art_->isUnlocked(); }

void Layer::setEditable(bool editable) {
  // This guard is needed because art_ is dereferenced directly below. The art's lock is set to the
  // opposite of the host flag so that isEditable reads back `editable`.
  if (!valid_) return;
  setFlag(*this, &AILayerSuite::SetLayerEditable, editable);
  art_->setLocked(!editable);
}

// An invalid layer reads as neither locked nor editable.
bool Layer::isLocked() const { return valid_ && !isEditable(); }
void Layer::setLocked(bool locked) { setEditable(!locked); }

std::string Layer::title() const {
  if (!valid_) return std::string();
  HostString text = HostString::fromBytes("", 0);
  if (!onLayer(*this, [&](const AILayerSuite& layers, HostLayerHandle handle) {
        return QEN_HOST_CALL(&layers, GetLayerTitle, handle, text.handle());
      }))
    return std::string();
  return hostStringToUtf8(text);
}

void Layer::setTitle(const std::string& title) {
  if (!valid_) return;
  HostString text = utf8ToHostString(title);
  onLayer(*this, [&](const AILayerSuite& layers, HostLayerHandle handle) {
    return QEN_HOST_CALL(&layers, SetLayerTitle, handle, text.handle());
  });
}

void Layer::show() { setFlag(*this, &AILayerSuite::SetLayerVisible, true); }
void Layer::hide() { setFlag(*this, &AILayerSuite::SetLayerVisible, false); }
bool Layer::isVisible() const { return flag(*this, &AILayerSuite::GetLayerVisible); }

void Layer::setVisible(bool visible) {
  if (visible)
    show();
  else
    hide();
}

// After a failed revalidate the art is still kept but not handed out.
Art* Layer::art() const { return valid_ ? art_.get() : nullptr; }

bool Layer::isCurrent() const {
  IllustratorApp* app = IllustratorApp::instance();
  DocumentState* document = app ? app->currentDocument() : nullptr;
  // Compared by handle: the document's kept current layer may be this very object, and asking for
  // it again would replace it.
  const HostLayerHandle layer = hostLayer();
  // All three values must be non-null, so a missing document or handle never matches a null
  // current handle.
  return document && layer && layer == document->currentLayerHandle();
}

bool Layer::hasArt() const { return flag(*this, &AILayerSuite::LayerHasArt); }
bool Layer::hasSelectedArt() const { return flag(*this, &AILayerSuite::LayerHasSelectedArt); }

void Layer::deselectAll() {
  if (!valid_) return;
  // The first child is owned here and only borrowed by the iterator, which frees the siblings it
  // fetches itself. Sub-layers are handled before this layer's own art, recursing one level for
  // each level of nesting.
  std::unique_ptr<Layer> first(firstChild());
  for (LayerIterator sublayers(first.get()); !sublayers.atEnd(); sublayers.advance())
    sublayers.current()->deselectAll();
  onLayer(*this, [](const AILayerSuite& layers, HostLayerHandle handle) {
    return QEN_HOST_CALL(&layers, DeselectArtOnLayer, handle);
  });
}

Color Layer::color() const {
  HostRGBColor host{0, 0, 0};
  if (!onLayer(*this, [&](const AILayerSuite& layers, HostLayerHandle handle) {
        return QEN_HOST_CALL(&layers, GetLayerColor, handle, &host);
      }))
    host = HostRGBColor{0, 0, 0};
  return Color(host, kHostColorDepth16Bit);
}

void Layer::setColor(const Color& color) {
  HostRGBColor host{0, 0, 0};
  color.toHostRGB(host, kHostColorDepth16Bit);
  onLayer(*this, [&](const AILayerSuite& layers, HostLayerHandle handle) {
    return QEN_HOST_CALL(&layers, SetLayerColor, handle, host);
  });
}

// Each of these returns a new object owned by the caller, which must delete it.
Layer* Layer::parent() const { return navigate(*this, &AILayerSuite::GetLayerParent); }
Layer* Layer::firstChild() const { return navigate(*this, &AILayerSuite::GetLayerFirstChild); }
Layer* Layer::next() const { return navigate(*this, &AILayerSuite::GetNextLayer); }
Layer* Layer::previous() const { return navigate(*this, &AILayerSuite::GetPrevLayer); }
Layer* Layer::nextPreorder() const { return navigate(*this, &AILayerSuite::GetNextPreorderLayer); }
bool Layer::isPreview() const { return flag(*this, &AILayerSuite::GetLayerPreview); }
void Layer::setPreview(bool preview) { setFlag(*this, &AILayerSuite::SetLayerPreview, preview); }
bool Layer::isPrinted() const { return flag(*this, &AILayerSuite::GetLayerPrinted); }
void Layer::setPrinted(bool printed) { setFlag(*this, &AILayerSuite::SetLayerPrinted, printed); }
bool Layer::dimsPlacedImages() const { return flag(*this, &AILayerSuite::GetLayerDimPlacedImages); }
void Layer::setDimsPlacedImages(bool dims) { setFlag(*this, &AILayerSuite::SetLayerDimPlacedImages, dims); }

bool Layer::isSameLayer(const Layer* other) const {
  // The objects are compared by host handle, not by identity, so two separately built objects over
  // one layer match.
  if (!valid_ || !other) return false;
  return hostLayer() == other->hostLayer();
}

bool Layer::revalidate() {
  const AIArtSuite* arts = hostSuite<AIArtSuite>();
  // The flag is computed again from the kept art whatever it was before, so an invalid layer can
  // become valid again; without a kept art it stays invalid.
  valid_ = art_ && arts && arts->ValidArt(art_->hostHandle(), 1) != 0;
  return valid_;
}

bool Layer::convertToGroup() const {
  const AILayerSuite* layers = hostSuite<AILayerSuite>();
  const HostLayerHandle handle = hostLayer();
  HostLayerHandle parent = nullptr;
  HostLayerHandle child = nullptr;
  // A null parent means a top-level layer, which has no parent to become a group in.
  if (!layers || !handle || !QEN_HOST_CALL(layers, GetLayerParent, handle, &parent) || !parent) return false;
  // Continues only when the call succeeds and answers no sub-layer.
  if (!QEN_HOST_CALL(layers, GetLayerFirstChild, handle, &child) || child) return false;
  return QEN_HOST_CALL(layers, ChangeLayerToGroup, handle, nullptr);
}

// The iterator borrows this object, which must outlive it.
LayerIterator Layer::iterate() { return LayerIterator(this); }

// --- Walker ----------------------------------------------------------------------------------

LayerIterator::LayerIterator(Layer* start)
    : start_(start),
      current_(start),
      previous_(start ? start->previous() : nullptr),
      next_(start ? start->next() : nullptr) {}

LayerIterator::~LayerIterator() {
  // All three slots go through drop, which leaves the borrowed start to its owner.
  drop(current_);
  drop(previous_);
  drop(next_);
}

void LayerIterator::drop(Layer* layer) const { dropUnlessStart<Layer>(start_, layer); }

void LayerIterator::advance() {
  // The lambda fetches each following sibling as a new Layer from next(); stepWalk moves the three
  // slots along.
  stepWalk(start_, previous_, current_, next_, [](const Layer& layer) { return layer.next(); });
}

}  // namespace aip
}  // namespace qen
