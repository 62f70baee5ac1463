// "AI Art Suite" 21: the art objects of the current document and their tree.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIArtSuite {
  QEN_SUITE_RESERVED(0);
  HostErr (*DisposeArt)(HostArtHandle art);
  // Moves the art to `paintOrder` (1 above, 2 below, 3 inside on top, 4 inside at the bottom of
  // `prep`; 5 above all, 6 below all) relative to `prep`.
  HostErr (*ReorderArt)(HostArtHandle art, int16_t paintOrder, HostArtHandle prep);
  // A copy of the art placed as ReorderArt places.
  HostErr (*DuplicateArt)(HostArtHandle art, int16_t paintOrder, HostArtHandle prep, HostArtHandle* copy);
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
  QEN_SUITE_RESERVED(13);
  // Entries the framework passes through without interpreting them, named by their byte offset.
  HostErr (*ArtEntry56)(HostArtHandle art);
  HostErr (*ArtEntry60)(HostArtHandle art, uint8_t* answer);
  HostErr (*ArtEntry64)(HostArtHandle art, uint8_t flag);
  // The bounds the art has, or would have under `matrix` (null: as it is).
  HostErr (*GetArtTransformBounds)(HostArtHandle art, const HostRealMatrix* matrix, int32_t flags,
                                   HostRealRect* bounds);
  HostErr (*ArtEntry72)(HostArtHandle art, uint8_t flag, uint8_t* answer);
  // True while the art exists; `searchAllLayerLists` widens the search past the current list.
  uint8_t (*ValidArt)(HostArtHandle art, uint8_t searchAllLayerLists);
  QEN_SUITE_RESERVED_RANGE(20, 22);
  uint8_t (*ArtEntry92)(HostArtHandle art);
  uint8_t (*ArtEntry96)(HostArtHandle art);
  QEN_SUITE_RESERVED_RANGE(25, 28);
  HostErr (*ArtEntry116)(HostArtHandle art);
  QEN_SUITE_RESERVED_RANGE(30, 31);
  // The art's dictionary, made when it has none; one reference for the caller.
  HostErr (*GetDictionary)(HostArtHandle art, _AIDictionary** dictionary);
  QEN_SUITE_RESERVED_RANGE(33, 36);
  // Whether the art is the group that holds a layer's art.
  HostErr (*IsArtLayerGroup)(HostArtHandle art, uint8_t* isLayerGroup);
  QEN_SUITE_RESERVED_RANGE(38, 39);
  uint8_t (*ArtEntry160)(HostArtHandle art);
  QEN_SUITE_RESERVED_RANGE(41, 42);
  HostErr (*GetArtLastChild)(HostArtHandle art, HostArtHandle* child);
  QEN_SUITE_RESERVED_RANGE(44, 73);
  HostErr (*ArtEntry296)(HostArtHandle art, uint8_t flag);
  HostErr (*ArtEntry300)(HostArtHandle art, int32_t* answer);
};
QEN_SUITE_ENTRY(AIArtSuite, DisposeArt, 1);
QEN_SUITE_ENTRY(AIArtSuite, ReorderArt, 2);
QEN_SUITE_ENTRY(AIArtSuite, DuplicateArt, 3);
QEN_SUITE_ENTRY(AIArtSuite, GetFirstArtOfLayer, 4);
QEN_SUITE_ENTRY(AIArtSuite, GetLayerOfArt, 5);
QEN_SUITE_ENTRY(AIArtSuite, GetArtType, 6);
QEN_SUITE_ENTRY(AIArtSuite, GetArtUserAttr, 7);
QEN_SUITE_ENTRY(AIArtSuite, SetArtUserAttr, 8);
QEN_SUITE_ENTRY(AIArtSuite, GetArtParent, 9);
QEN_SUITE_ENTRY(AIArtSuite, GetArtFirstChild, 10);
QEN_SUITE_ENTRY(AIArtSuite, GetArtSibling, 11);
QEN_SUITE_ENTRY(AIArtSuite, GetArtPriorSibling, 12);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry56, 14);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry60, 15);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry64, 16);
QEN_SUITE_ENTRY(AIArtSuite, GetArtTransformBounds, 17);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry72, 18);
QEN_SUITE_ENTRY(AIArtSuite, ValidArt, 19);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry92, 23);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry96, 24);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry116, 29);
QEN_SUITE_ENTRY(AIArtSuite, GetDictionary, 32);
QEN_SUITE_ENTRY(AIArtSuite, IsArtLayerGroup, 37);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry160, 40);
QEN_SUITE_ENTRY(AIArtSuite, GetArtLastChild, 43);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry296, 74);
QEN_SUITE_ENTRY(AIArtSuite, ArtEntry300, 75);
