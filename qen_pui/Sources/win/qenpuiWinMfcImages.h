// GDI+ bitmaps decoded from the plug-in's PNG resources.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/WinTypes.h"

namespace Gdiplus {
class Bitmap;
}

// One GDI+ bitmap, owned.
class CGdiPlusBitmap {
 public:
  CGdiPlusBitmap() = default;
  virtual ~CGdiPlusBitmap();
  CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
  CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

  Gdiplus::Bitmap* m_pBitmap = nullptr;
};

// A bitmap with the movable memory block holding the encoded bytes it was decoded from.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
 public:
  CGdiPlusBitmapResource() = default;
  ~CGdiPlusBitmapResource() override;

  // Decodes a copy of the bytes; false (and empty) when nothing decodes.
  bool loadFromBytes(const void* bytes, size_t size);
  // Drops the bitmap and the block.
  void release();

  HGLOBAL m_hBuffer = nullptr;
};

namespace qen {
namespace pui {

// The bytes of one plug-in resource, freed with the holder.
struct ResourceBytes {
  char* data = nullptr;
  uint32_t size = 0;
  ResourceBytes() = default;
  ResourceBytes(const ResourceBytes&) = delete;
  ResourceBytes& operator=(const ResourceBytes&) = delete;
  ~ResourceBytes() { delete[] data; }
  // False when the plug-in object is gone or has no such resource.
  bool read(uint32_t type, uint16_t id);
};

}  // namespace pui
}  // namespace qen
