// "AI Layer Suite" over the current document's layers.
#include "hostsim/suites/LayerSuite.h"

#include <algorithm>
#include <functional>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AILayerSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kLayerSuite = kHostSuiteName<AILayerSuite>;

// Runs `act` on the current document's artwork (an invalid call without a document).
template <class Act>
HostErr onArtwork(int entry, Act act) {
  Host& host = Host::current();
  return enterEntry(host, host.state<LayerLog>(), kLayerSuite, entry, currentArtwork(), act);
}

// Runs `act` on the live layer behind `handle`.
template <class Act>
HostErr onLayer(int entry, HostLayerHandle handle, Act act) {
  Host& host = Host::current();
  HostArtwork* artwork = currentArtwork();
  // With no document, the artwork is null and so is the layer, as for an unknown handle.
  // enterEntry then gets null, and the wrapper below, which dereferences the artwork, never runs.
  HostLayer* layer = artwork ? artwork->layer(handle) : nullptr;
  return enterEntry(host, host.state<LayerLog>(), kLayerSuite, entry, layer,
                    [&](HostLayer& found) { return act(*artwork, found); });
}

// Reports an invalid call through the layer log. The checks inside each act use it for null
// out-pointers and bad arguments.
HostErr invalid() { return invalidCall(Host::current().state<LayerLog>()); }

// Answers a layer (null for none) through `out`.
HostErr answer(HostLayerHandle* out, const HostLayer* layer) {
  // A null layer is not an error: the caller gets a null handle and kHostNoErr, as when a layer
  // has no next sibling or no parent.
  if (!out) return invalid();
  *out = HostArtwork::handleOf(layer);
  return kHostNoErr;
}

// One entry per relation. Entry is the number it is logged under, and Related is a stateless
// functor, built afresh on each call, that picks the related layer or null.
template <int Entry, class Related>
HostErr related(HostLayerHandle handle, HostLayerHandle* out) {
  return onLayer(Entry, handle,
                 [&](HostArtwork& artwork, HostLayer& layer) { return answer(out, Related()(artwork, layer)); });
}

// The sibling `step` places from the layer, or null.
HostLayer* sibling(HostArtwork& artwork, const HostLayer& layer, int step) {
  // Moves `step` places from the layer's own position among its siblings. With siblings A, B, C: B
  // with step 1 gives C; C with step 1 gives index 3 and so null; A with step -1 gives index -1
  // and so null.
  const std::vector<HostLayer*>& siblings = artwork.siblingsOf(layer);
  const auto at = std::find(siblings.begin(), siblings.end(), &layer) - siblings.begin() + step;
  return at >= 0 && at < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<size_t>(at)] : nullptr;
}

struct Next {
  HostLayer* operator()(HostArtwork& artwork, const HostLayer& layer) const { return sibling(artwork, layer, 1); }
};
struct Previous {
  HostLayer* operator()(HostArtwork& artwork, const HostLayer& layer) const { return sibling(artwork, layer, -1); }
};
struct FirstChild {
  HostLayer* operator()(HostArtwork&, const HostLayer& layer) const {
    return layer.sublayers.empty() ? nullptr : layer.sublayers.front();
  }
};
struct Parent {
  HostLayer* operator()(HostArtwork&, const HostLayer& layer) const { return layer.parent; }
};
struct NextPreorder {
  HostLayer* operator()(HostArtwork& artwork, const HostLayer& layer) const {
    // The whole pre-order list is rebuilt and searched on each call. The last layer in the order
    // gives null.
    const std::vector<HostLayer*> order = artwork.preorderLayers();
    const auto at = std::find(order.begin(), order.end(), &layer);
    return at != order.end() && at + 1 != order.end() ? *(at + 1) : nullptr;
  }
};

// The pointer-to-member parameter lets one function read any bool flag of HostLayer, and install
// gives each flag its own entry number.
template <int Entry, bool HostLayer::*Field>
HostErr getFlag(HostLayerHandle handle, uint8_t* out) {
  return onLayer(Entry, handle, [&](HostArtwork&, HostLayer& layer) {
    // A null out-pointer is an invalid call, and the flag is answered as exactly 1 or 0.
    if (!out) return invalid();
    *out = layer.*Field ? 1 : 0;
    return kHostNoErr;
  });
}

template <int Entry, bool HostLayer::*Field>
HostErr setFlag(HostLayerHandle handle, uint8_t value) {
  return onLayer(Entry, handle, [&](HostArtwork&, HostLayer& layer) {
    // Any non-zero value sets the flag, so 2 and 255 both mean true.
    layer.*Field = value != 0;
    return kHostNoErr;
  });
}

// Answers whether any art of the layer (not of its sub-layers) passes `test`.
template <int Entry>
HostErr anyArt(HostLayerHandle handle, uint8_t* out, std::function<bool(const HostArt&)> test) {
  return onLayer(Entry, handle, [&](HostArtwork& artwork, HostLayer& layer) {
    if (!out) return invalid();
    // The search stops at the first art item that passes, and a layer whose group holds no art
    // answers 0.
    const std::vector<HostArt*> art = artwork.allArt(layer.group);
    *out = std::any_of(art.begin(), art.end(), [&](const HostArt* each) { return test(*each); }) ? 1 : 0;
    return kHostNoErr;
  });
}

// This is entry 0. The count is the size of artwork.layers, the same list getNthLayer indexes and
// getFirstLayer starts.
HostErr countLayers(int32_t* count) {
  return onArtwork(0, [&](HostArtwork& artwork) {
    if (!count) return invalid();
    *count = static_cast<int32_t>(artwork.layers.size());
    return kHostNoErr;
  });
}

HostErr getNthLayer(int32_t index, HostLayerHandle* layer) {
  return onArtwork(1, [&](HostArtwork& artwork) {
    // Valid indexes run from 0 to size - 1: with three layers, index 3 or -1 is an invalid call.
    if (index < 0 || index >= static_cast<int32_t>(artwork.layers.size())) return invalid();
    return answer(layer, artwork.layers[static_cast<size_t>(index)]);
  });
}

HostErr getCurrentLayer(HostLayerHandle* layer) {
  // A document without a current layer answers a null handle with no error.
  return onArtwork(2, [&](HostArtwork& artwork) { return answer(layer, artwork.currentLayer); });
}

HostErr getFirstLayer(HostLayerHandle* layer) {
  return onArtwork(4, [&](HostArtwork& artwork) {
    return answer(layer, artwork.layers.empty() ? nullptr : artwork.layers.front());
  });
}

// Paint orders: 1 above, 2 below, 3 inside on top, 4 inside at the bottom, 5 above all, 6 below all.
HostErr insertLayer(HostLayerHandle relativeHandle, int16_t paintOrder, HostLayerHandle* out) {
  return onArtwork(6, [&](HostArtwork& artwork) {
    // A null relative handle is allowed and means no relative layer. A non-null handle the artwork
    // does not know is an invalid call, as are a null out-pointer and any order outside 1 to 6.
    HostLayer* relative = relativeHandle ? artwork.layer(relativeHandle) : nullptr;
    if (!out || (relativeHandle && !relative) || paintOrder < 1 || paintOrder > 6) return invalid();
    // Orders 5 and 6, and any order without a relative layer, add a top-level layer. Order 6 goes
    // at the end (SIZE_MAX) and every other order at position 0.
    if (!relative || paintOrder >= 5) {
      return answer(out, &artwork.addLayer("Layer", nullptr, paintOrder == 6 ? SIZE_MAX : 0));
    }
    // Orders 3 and 4 make the new layer a sublayer of the relative one, placed first (3) or last
    // (4) among its sublayers.
    if (paintOrder >= 3) return answer(out, &artwork.addLayer("Layer", relative, paintOrder == 3 ? 0 : SIZE_MAX));
    const std::vector<HostLayer*>& siblings = artwork.siblingsOf(*relative);
    // Lower positions are above. If the relative layer is at position 2 among its siblings, order
    // 1 inserts at 2, pushing it to 3, and order 2 inserts at 3, just after it.
    const size_t at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), relative) - siblings.begin());
    return answer(out, &artwork.addLayer("Layer", relative->parent, paintOrder == 1 ? at : at + 1));
  });
}

HostErr deleteLayer(HostLayerHandle handle) {
  return onLayer(7, handle, [](HostArtwork& artwork, HostLayer& layer) {
    // Deletion itself, including what becomes of sublayers and art, is left to the artwork.
    artwork.deleteLayer(layer);
    return kHostNoErr;
  });
}

HostErr getLayerTitle(HostLayerHandle handle, HostUnicodeString title) {
  return onLayer(8, handle, [&](HostArtwork&, HostLayer& layer) {
    // The title is written into the caller's string, and a failed write answers an invalid call.
    return setHostStringText(Host::current(), title, layer.title) ? kHostNoErr : invalid();
  });
}

HostErr setLayerTitle(HostLayerHandle handle, HostUnicodeString title) {
  return onLayer(9, handle, [&](HostArtwork&, HostLayer& layer) {
    if (!title) return invalid();
    layer.title = hostStringText(Host::current(), title);
    return kHostNoErr;
  });
}

HostErr getLayerColor(HostLayerHandle handle, HostRGBColor* color) {
  return onLayer(10, handle, [&](HostArtwork&, HostLayer& layer) {
    if (!color) return invalid();
    *color = HostRGBColor{layer.color[0], layer.color[1], layer.color[2]};
    return kHostNoErr;
  });
}

HostErr setLayerColor(HostLayerHandle handle, HostRGBColor color) {
  return onLayer(11, handle, [&](HostArtwork&, HostLayer& layer) {
    layer.color = {{color.red, color.green, color.blue}};
    return kHostNoErr;
  });
}

HostErr deselectArtOnLayer(HostLayerHandle handle) {
  return onLayer(27, handle, [&](HostArtwork& artwork, HostLayer& layer) {
    // The handle is recorded in the log before the selection is cleared, so the record is kept
    // even when the layer holds no art.
    Host::current().state<LayerLog>().deselected.push_back(handle);
    // The selection bit is cleared on every art item of the layer's group, and then on the group
    // itself.
    for (HostArt* art : artwork.allArt(layer.group)) art->attributes &= ~kHostArtSelection;
    layer.group->attributes &= ~kHostArtSelection;
    return kHostNoErr;
  });
}

// The sub-layer's group joins its parent's art and the sub-layer goes.
HostErr changeLayerToGroup(HostLayerHandle handle, HostArtHandle* group) {
  return onLayer(37, handle, [&](HostArtwork& artwork, HostLayer& layer) {
    // Only a sublayer with no sublayers of its own can become a group; a top-level layer answers
    // an invalid call.
    if (!layer.parent || !layer.sublayers.empty()) return invalid();
    HostArt* art = layer.group;
    HostLayer* parent = layer.parent;
    // The group is detached from the layer before deleteLayer runs. It is then inserted into the
    // parent layer's group art, so the art stays in the document under the parent.
    layer.group = nullptr;
    artwork.deleteLayer(layer);
    artwork.insertArt(*art, *parent->group);
    // The group out-pointer is optional; with a null one the layer is still converted.
    if (group) *group = HostArtwork::handleOf(art);
    return kHostNoErr;
  });
}

// Fills the suite's function table, where the template arguments give each flag and relation
// getter its entry number. The lambdas become plain function pointers through unary +, which works
// only because they capture nothing.
void install(Host& host) {
  AILayerSuite suite;
  suite.CountLayers = &countLayers;
  suite.GetNthLayer = &getNthLayer;
  suite.GetCurrentLayer = &getCurrentLayer;
  suite.GetFirstLayer = &getFirstLayer;
  suite.GetNextLayer = &related<5, Next>;
  suite.InsertLayer = &insertLayer;
  suite.DeleteLayer = &deleteLayer;
  suite.GetLayerTitle = &getLayerTitle;
  suite.SetLayerTitle = &setLayerTitle;
  suite.GetLayerColor = &getLayerColor;
  suite.SetLayerColor = &setLayerColor;
  suite.GetLayerVisible = &getFlag<12, &HostLayer::visible>;
  suite.SetLayerVisible = &setFlag<13, &HostLayer::visible>;
  suite.GetLayerPreview = &getFlag<14, &HostLayer::preview>;
  suite.SetLayerPreview = &setFlag<15, &HostLayer::preview>;
  suite.GetLayerEditable = &getFlag<16, &HostLayer::editable>;
  suite.SetLayerEditable = &setFlag<17, &HostLayer::editable>;
  suite.GetLayerPrinted = &getFlag<18, &HostLayer::printed>;
  suite.SetLayerPrinted = &setFlag<19, &HostLayer::printed>;
  suite.GetLayerDimPlacedImages = &getFlag<20, &HostLayer::dimsPlacedImages>;
  suite.SetLayerDimPlacedImages = &setFlag<21, &HostLayer::dimsPlacedImages>;
  // The test accepts every art item, so this answers whether the layer's group holds any art at
  // all.
  suite.LayerHasArt =
      +[](HostLayerHandle layer, uint8_t* out) { return anyArt<25>(layer, out, [](const HostArt&) { return true; }); };
  suite.LayerHasSelectedArt = +[](HostLayerHandle layer, uint8_t* out) {
    return anyArt<26>(layer, out, [](const HostArt& art) { return (art.attributes & kHostArtSelected) != 0; });
  };
  suite.DeselectArtOnLayer = &deselectArtOnLayer;
  suite.GetPrevLayer = &related<31, Previous>;
  suite.GetLayerFirstChild = &related<34, FirstChild>;
  suite.GetLayerParent = &related<35, Parent>;
  suite.ChangeLayerToGroup = &changeLayerToGroup;
  suite.GetNextPreorderLayer = &related<38, NextPreorder>;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
