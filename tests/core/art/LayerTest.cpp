/*
 * Tests the public Layer handle against a simulated host whose artwork has two top-level layers,
 * "Layer 1" and "Layer 2", the second holding one sub-layer "Sub". Handles are fetched through
 * out-parameters from the current document or from navigation calls, and the fixture wraps each
 * one in a unique_ptr so it is released at the end of its statement. Every handle of one host
 * layer shares a counted record kept in a global registry keyed by the host layer handle; the
 * record leaves the registry when the last handle goes, or when the layer is converted to a group.
 * Writes are checked on the host model and in the host layer-suite call log.
 */
#include "core/art/Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/CurrentDocument.h"
#include "core/art/aipDocumentState.h"
#include "core/art/aipLayer.h"
#include "core/host/Illustrator.h"
#include "core/host/IllustratorApp.h"
#include "hostsim/suites/LayerSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Layer;

// Helpers reach both the public API and the simulated host model, so each test can compare what a
// handle reports with what the host holds.
class LayerTest : public testsupport::ArtworkFixture {
 protected:
  qen::core::CurrentDocument& current() { return *qen::core::Illustrator::instance()->currentDocumentState(); }
  hostsim::HostLayer& hostLayer(size_t index) { return *artwork().layers.at(index); }
  hostsim::HostLayer& sub() { return *hostLayer(1).sublayers.at(0); }
  static HostLayerHandle handleOf(const hostsim::HostLayer& layer) { return hostsim::HostArtwork::handleOf(&layer); }
  // A new public handle of the top-level layer at `index`.
  std::unique_ptr<Layer> top(uint32_t index) {
    Layer* layer = nullptr;
    // The out pointer stays null for an index past the end or a failing host entry, so the
    // unique_ptr is then empty.
    current().layer(index, layer);
    return std::unique_ptr<Layer>(layer);
  }
  std::unique_ptr<Layer> subLayer() {
    Layer* layer = nullptr;
    // The sub-layer is the first child of the second top-level layer; the temporary handle of that
    // parent is freed at the end of the statement while the child's handle lives on.
    top(1)->firstChild(layer);
    return std::unique_ptr<Layer>(layer);
  }
  std::string titleOf(Layer* layer) {
    // Takes ownership of a raw pointer returned by a navigation call so it is freed, and gives ""
    // for null.
    std::unique_ptr<Layer> owned(layer);
    return owned ? owned->title() : "";
  }
  auto& layerRegistry() { return qen::core::coreGlobals()->layerRegistry; }
  // The log counts host layer-suite calls by entry number and records the host layers passed to
  // deselect, in call order.
  hostsim::LayerLog& layerLog() { return host->state<hostsim::LayerLog>(); }
};

TEST_F(LayerTest, TheDocumentCountsAndHandsOutItsTopLevelLayers) {
  EXPECT_EQ(current().layerCount(), 2);
  EXPECT_EQ(titleOf(top(0).release()), "Layer 1");
  EXPECT_EQ(titleOf(top(1).release()), "Layer 2");
  EXPECT_EQ(top(2), nullptr);
  // -1 cast to uint32_t is the largest index, so it is out of range like 2.
  EXPECT_EQ(top(static_cast<uint32_t>(-1)), nullptr);
  // With that host entry failing, even index 0 yields no handle.
  host->failEntry(kHostSuiteName<AILayerSuite>, 1, 7);
  EXPECT_EQ(top(0), nullptr);
}

TEST_F(LayerTest, HandlesOfOneHostLayerShareOneRecord) {
  std::unique_ptr<Layer> first = top(0);
  Layer* ofArt = nullptr;
  art("c1").layer(ofArt);
  std::unique_ptr<Layer> second(ofArt);
  ASSERT_NE(second, nullptr);
  // The layer of art "c1" and top-level index 0 give the same record, so "c1" lies on the first
  // layer.
  EXPECT_EQ(second->data, first->data);
  // The count is one per live handle; after first.reset() it drops to one and second still reads
  // the title.
  EXPECT_EQ(first->data->count, 2);
  EXPECT_TRUE(*first == *second);
  EXPECT_TRUE(*first != *top(1));
  first.reset();
  EXPECT_EQ(second->title(), "Layer 1");
  EXPECT_TRUE(layerRegistry().contains(handleOf(hostLayer(0))));
  second.reset();
  // Only the release of the last handle removes the registry entry.
  EXPECT_FALSE(layerRegistry().contains(handleOf(hostLayer(0))));
}

TEST_F(LayerTest, AHandleOfNoLayerIsEmptyAndNeutral) {
  qen::aip::Layer* none = nullptr;
  // A handle made from a null implementation pointer is empty; getters give neutral values, such
  // as an empty title and opaque black.
  Layer empty = qen::core::makeLayer(none);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.title(), "");
  const qen::core::Color black = empty.color();
  EXPECT_EQ(black.r, 0);
  EXPECT_EQ(black.g, 0);
  EXPECT_EQ(black.b, 0);
  EXPECT_EQ(black.a, 1);
  // out starts non-null, so the checks prove that parent() and next() write null rather than
  // leaving it unchanged.
  Layer* out = &empty;
  empty.parent(out);
  EXPECT_EQ(out, nullptr);
  empty.next(out);
  EXPECT_EQ(out, nullptr);
  qen::core::Art* art = nullptr;
  empty.art(art);
  EXPECT_EQ(art, nullptr);
  EXPECT_FALSE(empty.convertToGroup());
  EXPECT_TRUE(empty == qen::core::makeLayer(none));
  // None of the calls above reached the host.
  EXPECT_TRUE(layerLog().calls.empty());
  EXPECT_FALSE(empty == *top(0));
}

TEST_F(LayerTest, AnImplementationLayerOfAnUnknownHostLayerIsInvalid) {
  // The artwork's address is not a layer the host knows, so the implementation layer reports no
  // host layer and is not visible.
  auto* unknown = new qen::aip::Layer(reinterpret_cast<HostLayerHandle>(&artwork()));
  EXPECT_EQ(unknown->hostLayer(), nullptr);
  EXPECT_FALSE(unknown->isVisible());
  Layer handle = qen::core::makeLayer(unknown);  // disposed of: no host layer to register under
  // makeLayer takes the pointer by reference and nulls it, so the caller must not touch that
  // object afterwards.
  EXPECT_EQ(unknown, nullptr);
  EXPECT_TRUE(handle.isEmpty());
}

TEST_F(LayerTest, LockingSetsTheHostFlagAndTheFirstArt) {
  std::unique_ptr<Layer> layer = top(0);
  EXPECT_TRUE(layer->isEditable());
  layer->setLocked(true);
  EXPECT_FALSE(layer->isEditable());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(hostLayer(0).editable);
  // Locking writes both the host layer's editable flag and exactly kHostArtLocked on the layer's
  // group art; unlocking clears both.
  EXPECT_EQ(hostLayer(0).group->attributes, kHostArtLocked);
  layer->setEditable(true);
  EXPECT_TRUE(hostLayer(0).editable);
  EXPECT_EQ(hostLayer(0).group->attributes, 0);
  // A locked first art alone makes the layer locked.
  hostLayer(0).group->attributes = kHostArtLocked;
  EXPECT_TRUE(layer->isLocked());
}

TEST_F(LayerTest, FlagsTitleAndColourGoToTheHost) {
  std::unique_ptr<Layer> layer = top(1);
  layer->setVisible(false);
  EXPECT_FALSE(hostLayer(1).visible);
  // One setVisible call makes exactly one call to host layer entry 13.
  EXPECT_EQ(layerLog().count(13), 1);
  EXPECT_FALSE(layer->isVisible());
  layer->setVisible(true);
  EXPECT_TRUE(layer->isVisible());
  layer->setPreview(false);
  layer->setPrinted(false);
  layer->setDimsPlacedImages(true);
  EXPECT_FALSE(layer->isPreview());
  EXPECT_FALSE(layer->isPrinted());
  EXPECT_TRUE(layer->dimsPlacedImages());
  EXPECT_FALSE(hostLayer(1).preview || hostLayer(1).printed);

  // The title is UTF-8 bytes, which reach the host and come back unchanged.
  layer->setTitle("Ebene \xC3\xBC");
  EXPECT_EQ(hostLayer(1).title, "Ebene \xC3\xBC");
  EXPECT_EQ(layer->title(), "Ebene \xC3\xBC");

  qen::core::Color colour = layer->color();
  // Host channels are 16-bit, so the 0x4F4F the host holds reads back as 0x4F4F / 65535, about
  // 0.31.
  EXPECT_NEAR(colour.r, 0x4F4F / 65535.0, 1e-9);
  colour.r = 1.0;
  colour.g = 0.5;
  colour.b = 0.0;
  layer->setColor(colour);
  // Channels scale back to 16 bits: 1.0 gives 65535, 0.5 gives 32768 (0.5 * 65535 = 32767.5,
  // rounded up) and 0.0 gives 0.
  EXPECT_EQ(hostLayer(1).color, (std::array<uint16_t, 3>{{65535, 32768, 0}}));
}

TEST_F(LayerTest, ArtQueriesAskTheLayerAlone) {
  EXPECT_TRUE(top(0)->hasArt());
  EXPECT_FALSE(top(1)->hasArt());  // its art is on its sub-layer
  EXPECT_FALSE(top(0)->hasSelectedArt());
  art("c2").select();
  // Selecting "c2", which lies on the first layer, makes that layer report selected art.
  EXPECT_TRUE(top(0)->hasSelectedArt());
  qen::core::Art* first = nullptr;
  top(0)->art(first);
  std::unique_ptr<qen::core::Art> group(first);
  ASSERT_NE(group, nullptr);
  // The first art of a layer is the host layer's group.
  EXPECT_EQ(group->hostHandle(), hostsim::HostArtwork::handleOf(hostLayer(0).group));
}

TEST_F(LayerTest, NavigationWalksTheLayerTree) {
  std::unique_ptr<Layer> first = top(0);
  Layer* out = nullptr;
  first->next(out);
  EXPECT_EQ(titleOf(out), "Layer 2");
  // Each navigation call writes null into out when there is no such layer, such as no layer before
  // the first one or no child of it.
  first->previous(out);
  EXPECT_EQ(out, nullptr);
  first->firstChild(out);
  EXPECT_EQ(out, nullptr);
  std::unique_ptr<Layer> deep = subLayer();
  EXPECT_EQ(deep->title(), "Sub");
  deep->parent(out);
  EXPECT_EQ(titleOf(out), "Layer 2");
  // Preorder steps from "Layer 2" down into its sub-layer; "Sub" is last in preorder, so the next
  // step gives null.
  top(1)->nextPreorder(out);
  EXPECT_EQ(titleOf(out), "Sub");
  deep->nextPreorder(out);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LayerTest, AWalkerFromTheLastLayerYieldsItAlone) {
  qen::aip::Layer last(handleOf(hostLayer(1)));
  qen::aip::LayerIterator walk = last.iterate();
  ASSERT_FALSE(walk.atEnd());
  // The walk starts at the very layer it was made from, compared by address.
  EXPECT_EQ(walk.current(), &last);
  walk.advance();
  EXPECT_TRUE(walk.atEnd());
  // Advancing past the end stays at the end.
  walk.advance();
  EXPECT_TRUE(walk.atEnd());

  qen::aip::Layer first(handleOf(hostLayer(0)));
  int count = 0;
  for (qen::aip::LayerIterator all = first.iterate(); !all.atEnd(); all.advance()) ++count;
  // From the first layer the walk visits its following siblings only, two top-level layers, and
  // not "Sub".
  EXPECT_EQ(count, 2);
}

TEST_F(LayerTest, DeselectingALayerHandlesItsSubLayersFirst) {
  hostsim::HostLayer& deeper = artwork().addLayer("Deeper", &sub());
  art("deep").select();
  art("group").select();
  top(1)->deselectAll();
  // Sub-layers are deselected before their parent, deepest first: Deeper, then Sub, then Layer 2.
  EXPECT_EQ(layerLog().deselected,
            (std::vector<HostLayerHandle>{handleOf(deeper), handleOf(sub()), handleOf(hostLayer(1))}));
  EXPECT_EQ(model("deep").attributes, 0);
  // "group" lies on the first layer, so it keeps its selection bit.
  EXPECT_EQ(model("group").attributes, kHostArtSelection);
}

TEST_F(LayerTest, TheDocumentDeselectsAllArtLayerByLayer) {
  art("group").select();
  art("deep").select();
  current().deselectAll();
  // The document makes one call to host document entry 37, then deselects each top-level layer
  // with its sub-layers first: Layer 1, then Sub, then Layer 2.
  EXPECT_EQ(host->state<hostsim::DocumentLog>().count(37), 1);
  EXPECT_EQ(layerLog().deselected,
            (std::vector<HostLayerHandle>{handleOf(hostLayer(0)), handleOf(sub()), handleOf(hostLayer(1))}));
  for (const hostsim::HostArt* each : artwork().allArt()) EXPECT_EQ(each->attributes, 0) << each->name;
}

TEST_F(LayerTest, ConvertingToAGroupNeedsASubLayerWithoutSubLayers) {
  // A top-level layer and a sub-layer that has sub-layers of its own both refuse conversion.
  EXPECT_FALSE(top(0)->convertToGroup());
  artwork().addLayer("Deeper", &sub());
  EXPECT_FALSE(subLayer()->convertToGroup());
  EXPECT_EQ(layerLog().count(37), 0);
  // No layer was removed: Layer 1, Layer 2, Sub and Deeper remain.
  EXPECT_EQ(artwork().preorderLayers().size(), 4u);
}

TEST_F(LayerTest, AConvertedLayerLeavesEveryHandleOfItEmpty) {
  std::unique_ptr<Layer> converted = subLayer();
  Layer sharer(*converted);
  std::unique_ptr<Layer> other = top(0);
  const HostLayerHandle key = handleOf(sub());
  ASSERT_TRUE(converted->convertToGroup());
  EXPECT_TRUE(converted->isEmpty());
  // A handle copied from the converted one shares its record, so it is emptied as well.
  EXPECT_TRUE(sharer.isEmpty());
  EXPECT_FALSE(layerRegistry().contains(key));
  EXPECT_EQ(other->title(), "Layer 1");
  EXPECT_TRUE(hostLayer(1).sublayers.empty());
  // The art of the converted layer moves into Layer 2's group, so "deep" now sits two levels below
  // it.
  EXPECT_EQ(model("deep").parent->parent, hostLayer(1).group);
}

TEST_F(LayerTest, TheCurrentLayerIsTheHostsAndIsAskedEachTime) {
  EXPECT_TRUE(top(0)->isCurrent());
  EXPECT_FALSE(top(1)->isCurrent());
  // isCurrent asks the host on every call, so moving the host's current layer changes the answer
  // for existing handles.
  artwork().currentLayer = &hostLayer(1);
  EXPECT_TRUE(top(1)->isCurrent());
  qen::aip::DocumentState* state = qen::aip::IllustratorApp::instance()->currentDocument();
  // The kept current layer survives asking whether it is current.
  qen::aip::Layer* kept = state->currentLayer();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->isCurrent());
  EXPECT_TRUE(kept->isCurrent());
  artwork().currentLayer = &hostLayer(0);
  EXPECT_FALSE(kept->isCurrent());
  // The new layer is placed first in the host list, so its handle equals that of host layer 0.
  qen::aip::Layer* made = state->newLayer(5, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->hostLayer(), handleOf(hostLayer(0)));
  Layer adopted = qen::core::makeLayer(made);
  EXPECT_EQ(current().layerCount(), 3);
  // Disposing deletes the host layer, yet the handle does not become empty and now reads an empty
  // title.
  EXPECT_TRUE(adopted.dispose());
  EXPECT_EQ(current().layerCount(), 2);
  EXPECT_FALSE(adopted.isEmpty());
  EXPECT_EQ(adopted.title(), "");
}

}  // namespace
