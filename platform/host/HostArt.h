// The host's art type codes and art attribute bits.
#pragma once

#include <cstdint>

enum HostArtType : int16_t {
  kHostGroupArt = 1,
  kHostPathArt = 2,
  kHostCompoundPathArt = 3,
  kHostPlacedArt = 7,
  kHostRasterArt = 9,
  kHostPluginGroupArt = 10,
  kHostMeshArt = 11,
  kHostTextFrameArt = 12,
  kHostSymbolArt = 13,
  kHostForeignArt = 14,
  kHostLegacyTextArt = 15,
};

// The bits an art object's attributes carry; the ones without a name here are passed through as
// they are.
enum HostArtAttribute : int32_t {
  kHostArtSelected = 0x1,
  kHostArtLocked = 0x2,
  kHostArtHidden = 0x4,
  kHostArtFullySelected = 0x8,
  kHostArtAttribute10 = 0x10,
  kHostArtAttribute20 = 0x20,
  kHostArtAttribute200 = 0x200,
  kHostArtAttribute400 = 0x400,
  kHostArtAttribute800 = 0x800,
  kHostArtClipMask = 0x1000,
  kHostArtAttribute10000 = 0x10000,
  kHostArtAttribute40000 = 0x40000,
  kHostArtSelection = kHostArtSelected | kHostArtFullySelected,
};
