// "AI Layer Suite" 13: the layers of the current document.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Reaches the current document's layers by index, by walking from the first layer, and through the
// tree of sub-layers, and reads and writes each layer's title, colour and flags. A caller can pair
// CountLayers with GetNthLayer, or start at GetFirstLayer and follow GetNextLayer or GetPrevLayer.
// GetLayerFirstChild, GetLayerParent and GetNextPreorderLayer move through sub-layers. Reserved
// slots keep every member at the slot number its entry line states.
struct AILayerSuite {
  HostErr (*CountLayers)(int32_t* count);
  HostErr (*GetNthLayer)(int32_t index, HostLayerHandle* layer);
  HostErr (*GetCurrentLayer)(HostLayerHandle* layer);
  // Slot 3 is held open so that GetFirstLayer lands at slot 4; dropping this line would move every
  // later member one slot down.
  QEN_SUITE_RESERVED(3);
  HostErr (*GetFirstLayer)(HostLayerHandle* first);
  HostErr (*GetNextLayer)(HostLayerHandle layer, HostLayerHandle* next);
  // A new layer at `paintOrder` relative to `relative` (null: among the top-level layers).
  HostErr (*InsertLayer)(HostLayerHandle relative, int16_t paintOrder, HostLayerHandle* layer);
  HostErr (*DeleteLayer)(HostLayerHandle layer);
  // Writes the title into an existing host string.
  HostErr (*GetLayerTitle)(HostLayerHandle layer, HostUnicodeString title);
  HostErr (*SetLayerTitle)(HostLayerHandle layer, HostUnicodeString title);
  // The colour is read into a HostRGBColor through a pointer and written back by value.
  HostErr (*GetLayerColor)(HostLayerHandle layer, HostRGBColor* color);
  HostErr (*SetLayerColor)(HostLayerHandle layer, HostRGBColor color);
  // Each Get/Set pair from here to SetLayerDimPlacedImages shares one flag: the getter writes a
  // uint8_t through its pointer, and the setter takes the new value directly.
  HostErr (*GetLayerVisible)(HostLayerHandle layer, uint8_t* visible);
  HostErr (*SetLayerVisible)(HostLayerHandle layer, uint8_t visible);
  HostErr (*GetLayerPreview)(HostLayerHandle layer, uint8_t* preview);
  HostErr (*SetLayerPreview)(HostLayerHandle layer, uint8_t preview);
  HostErr (*GetLayerEditable)(HostLayerHandle layer, uint8_t* editable);
  HostErr (*SetLayerEditable)(HostLayerHandle layer, uint8_t editable);
  HostErr (*GetLayerPrinted)(HostLayerHandle layer, uint8_t* printed);
  HostErr (*SetLayerPrinted)(HostLayerHandle layer, uint8_t printed);
  HostErr (*GetLayerDimPlacedImages)(HostLayerHandle layer, uint8_t* dimmed);
  HostErr (*SetLayerDimPlacedImages)(HostLayerHandle layer, uint8_t dimmed);
  // SetLayerDimPlacedImages ends at slot 21, so these three reserved slots (22 to 24) put
  // LayerHasArt at 25.
  QEN_SUITE_RESERVED_RANGE(22, 24);
  HostErr (*LayerHasArt)(HostLayerHandle layer, uint8_t* hasArt);
  HostErr (*LayerHasSelectedArt)(HostLayerHandle layer, uint8_t* hasSelected);
  // This deselects only the art on the given layer; the two queries above report on that layer
  // too.
  HostErr (*DeselectArtOnLayer)(HostLayerHandle layer);
  // Slots 28 to 30 are reserved, which places GetPrevLayer at 31.
  QEN_SUITE_RESERVED_RANGE(28, 30);
  HostErr (*GetPrevLayer)(HostLayerHandle layer, HostLayerHandle* previous);
  // Two reserved slots (32 and 33) place GetLayerFirstChild at 34.
  QEN_SUITE_RESERVED_RANGE(32, 33);
  HostErr (*GetLayerFirstChild)(HostLayerHandle layer, HostLayerHandle* child);
  HostErr (*GetLayerParent)(HostLayerHandle layer, HostLayerHandle* parent);
  QEN_SUITE_RESERVED(36);
  // Turns a sub-layer without sub-layers into a group of its parent; `group` may be null.
  HostErr (*ChangeLayerToGroup)(HostLayerHandle layer, HostArtHandle* group);
  // The next layer in preorder over the whole layer tree.
  HostErr (*GetNextPreorderLayer)(HostLayerHandle layer, HostLayerHandle* next);
};
// Each number is the member's position in the struct, reserved slots included. For example,
// CountLayers through GetCurrentLayer take 0 to 2, slot 3 is reserved, and GetFirstLayer takes 4.
// A member moved in the struct needs its number here changed to match.
QEN_SUITE_ENTRY(AILayerSuite, CountLayers, 0);
QEN_SUITE_ENTRY(AILayerSuite, GetNthLayer, 1);
QEN_SUITE_ENTRY(AILayerSuite, GetCurrentLayer, 2);
QEN_SUITE_ENTRY(AILayerSuite, GetFirstLayer, 4);
QEN_SUITE_ENTRY(AILayerSuite, GetNextLayer, 5);
QEN_SUITE_ENTRY(AILayerSuite, InsertLayer, 6);
QEN_SUITE_ENTRY(AILayerSuite, DeleteLayer, 7);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerTitle, 8);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerTitle, 9);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerColor, 10);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerColor, 11);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerVisible, 12);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerVisible, 13);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerPreview, 14);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerPreview, 15);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerEditable, 16);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerEditable, 17);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerPrinted, 18);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerPrinted, 19);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerDimPlacedImages, 20);
QEN_SUITE_ENTRY(AILayerSuite, SetLayerDimPlacedImages, 21);
QEN_SUITE_ENTRY(AILayerSuite, LayerHasArt, 25);
QEN_SUITE_ENTRY(AILayerSuite, LayerHasSelectedArt, 26);
QEN_SUITE_ENTRY(AILayerSuite, DeselectArtOnLayer, 27);
QEN_SUITE_ENTRY(AILayerSuite, GetPrevLayer, 31);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerFirstChild, 34);
QEN_SUITE_ENTRY(AILayerSuite, GetLayerParent, 35);
QEN_SUITE_ENTRY(AILayerSuite, ChangeLayerToGroup, 37);
QEN_SUITE_ENTRY(AILayerSuite, GetNextPreorderLayer, 38);
