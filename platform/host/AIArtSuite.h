// "AI Art Suite" 21: the art objects of the current document and their tree.
#pragma once

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIArtSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*DisposeArt)(HostArtHandle art);
  QEN_SUITE_RESERVED_RANGE(2, 3);
  // The layer's own group, which holds its art.
  HostErr (*GetFirstArtOfLayer)(HostLayerHandle layer, HostArtHandle* art);
  HostErr (*GetLayerOfArt)(HostArtHandle art, HostLayerHandle* layer);
  HostErr (*GetArtType)(HostArtHandle art, int16_t* type);
  // *attributes holds the art's bits of `mask`.
  HostErr (*GetArtUserAttr)(HostArtHandle art, int32_t mask, int32_t* attributes);
  // Sets the bits of `mask` to those of `attributes`.
  HostErr (*SetArtUserAttr)(HostArtHandle art, int32_t mask, int32_t attributes);
  // Tree navigation; the answer is null where there is no such art.
  HostErr (*GetArtParent)(HostArtHandle art, HostArtHandle* parent);
  HostErr (*GetArtFirstChild)(HostArtHandle art, HostArtHandle* child);
  HostErr (*GetArtSibling)(HostArtHandle art, HostArtHandle* sibling);
  HostErr (*GetArtPriorSibling)(HostArtHandle art, HostArtHandle* sibling);
  QEN_SUITE_RESERVED_RANGE(13, 18);
  // True while the art exists; `searchAllLayerLists` widens the search past the current list.
  uint8_t (*ValidArt)(HostArtHandle art, uint8_t searchAllLayerLists);
  QEN_SUITE_RESERVED_RANGE(20, 42);
  HostErr (*GetArtLastChild)(HostArtHandle art, HostArtHandle* child);
};
QEN_SUITE_ENTRY(AIArtSuite, DisposeArt, 1);
QEN_SUITE_ENTRY(AIArtSuite, GetFirstArtOfLayer, 4);
QEN_SUITE_ENTRY(AIArtSuite, GetLayerOfArt, 5);
QEN_SUITE_ENTRY(AIArtSuite, GetArtType, 6);
QEN_SUITE_ENTRY(AIArtSuite, GetArtUserAttr, 7);
QEN_SUITE_ENTRY(AIArtSuite, SetArtUserAttr, 8);
QEN_SUITE_ENTRY(AIArtSuite, GetArtParent, 9);
QEN_SUITE_ENTRY(AIArtSuite, GetArtFirstChild, 10);
QEN_SUITE_ENTRY(AIArtSuite, GetArtSibling, 11);
QEN_SUITE_ENTRY(AIArtSuite, GetArtPriorSibling, 12);
QEN_SUITE_ENTRY(AIArtSuite, ValidArt, 19);
QEN_SUITE_ENTRY(AIArtSuite, GetArtLastChild, 43);
