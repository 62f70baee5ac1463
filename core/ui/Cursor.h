// The public mouse cursor: one of the plug-in's cursor images chosen by a cursor type, with its hot
// spot; made current with `set` at the active window's display scale.
#pragma once

#include <cstdint>

#include "core/geometry/Point.h"
#include "core/geometry/aipPoint.h"
#include "core/ui/HandleContainer.h"

namespace qen {
namespace pui {
class Cursor;
}
namespace core {

struct __IntCursorData {
  __IntCursorData(pui::Cursor* platformCursor, const aip::Point& hotSpot);
  // Deletes the platform cursor.
  virtual ~__IntCursorData();
  __IntCursorData(const __IntCursorData&) = delete;
  __IntCursorData& operator=(const __IntCursorData&) = delete;

  pui::Cursor* platformCursor;
  aip::Point hotSpot;
};

struct __IntCursorContainer : __IntHandleContainer<__IntCursorData> {};

using CursorHandles = SharedHandle<__IntCursorContainer, &__IntCoreGlobals::cursorRegistry>;

class Cursor {
 public:
  // The cursor of the type; a type without images gives an empty handle.
  explicit Cursor(int32_t type);
  Cursor(const Cursor& other);
  Cursor& operator=(const Cursor& other) = delete;
  virtual ~Cursor();
  virtual bool isEmpty() const;
  // Makes the cursor current; nothing when its scale-1 image could not be loaded.
  virtual void set();
  // In units; a default point for an empty handle.
  virtual Point hotSpot() const;
  virtual bool operator==(const Cursor& other) const;
  virtual bool operator!=(const Cursor& other) const;

  __IntCursorContainer* container = nullptr;
};

// The platform cursor of a cursor handle, or null.
inline pui::Cursor* accessCursorImpl(const Cursor& cursor) {
  return cursor.container && cursor.container->data ? cursor.container->data->platformCursor : nullptr;
}

// The first of the three consecutive image ids (scales 1, 1.5 and 2) and the hot spot of a cursor
// type; false for a type without images.
bool cursorImages(int32_t type, uint16_t& firstId, aip::Point& hotSpot);

}  // namespace core
}  // namespace qen
