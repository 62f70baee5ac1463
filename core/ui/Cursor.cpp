/*
 * Maps a cursor type to its images through a fixed table, builds the platform cursor from three
 * consecutive image ids and keeps it in a shared handle record whose destructor deletes it. Copies
 * share that record and compare equal by container.
 */
#include "core/ui/Cursor.h"

#include <array>

#include "qen_pui/Sources/qenpuiNativeUI.h"

namespace qen {
namespace core {

namespace {

// Starts at 1 and rises by one per call, giving each cursor's container its own key.
uint32_t nextCursorId() {
  static uint32_t counter = 0;
  return ++counter;
}

// A table row: the cursor type, its hot spot and the first of its consecutive image ids.
struct CursorRow {
  int32_t type;
  double hotX, hotY;
  uint16_t firstId;
};

const CursorRow kCursors[] = {
    {10, 2, 16, 2505},   {20, 9, 9, 2538},    {30, 9, 9, 2508},   {40, 9, 9, 2511},   {50, 9, 9, 2514},
    {60, 9, 9, 2517},    {70, 9, 9, 2520},    {80, 9, 9, 2523},   {90, 9, 9, 2526},   {100, 9, 9, 2529},
    {110, 9, 9, 2532},   {120, 9, 9, 2535},   {130, 9, 9, 2541},  {140, 1, 1, 2547},  {150, 1, 1, 2544},
    {160, 1, 1, 2556},   {170, 1, 1, 2550},   {180, 1, 1, 2553},  {190, 2, 17, 2562}, {200, 2, 17, 2559},
    {210, 11, 11, 2565}, {220, 11, 11, 2568}, {230, 1, 1, 2574},  {240, 1, 1, 2571},  {250, 1, 1, 2595},
    {260, 1, 1, 2580},   {270, 2, 17, 2577},  {280, 1, 1, 2583},  {290, 1, 1, 2586},  {300, 1, 1, 2589},
    {310, 1, 1, 2592},   {320, 1, 1, 2598},   {330, 1, 1, 2601},  {340, 7, 7, 2604},  {350, 7, 7, 2607},
    {360, 7, 7, 2610},   {370, 7, 7, 2613},   {380, 7, 7, 2616},  {390, 7, 7, 2619},  {400, 7, 7, 2622},
    {410, 7, 7, 2625},   {420, 9, 9, 2628},   {430, 9, 9, 2631},  {440, 9, 9, 2634},  {450, 9, 9, 2637},
    {460, 1, 1, 2640},   {470, 1, 1, 2643},   {480, 7, 10, 2646}, {490, 8, 8, 2649},  {500, 8, 8, 2652},
    {510, 8, 8, 2655},
};

}  // namespace

bool cursorImages(int32_t type, uint16_t& firstId, aip::Point& hotSpot) {
  // Linear search; the first row with the type wins, and on a miss the outputs are left as they
  // were.
  for (const CursorRow& row : kCursors)
    if (row.type == type) {
      firstId = row.firstId;
      hotSpot = aip::Point(row.hotX, row.hotY);
      return true;
    }
  return false;
}

__IntCursorData::__IntCursorData(pui::Cursor* cursor, const aip::Point& spot) : platformCursor(cursor), hotSpot(spot) {}

__IntCursorData::~__IntCursorData() { pui::deleteNativeCursor(platformCursor); }

Cursor::Cursor(int32_t type) : container(CursorHandles::makeEmpty(nextCursorId())) {
  uint16_t first = 0;
  aip::Point spot;
  // The container exists before this check, so an unknown type or a stopped plug-in still yields a
  // handle, only an empty one.
  if (!CursorHandles::running() || !cursorImages(type, first, spot)) return;
  // No images for the scales 3 and 4.
  const std::array<uint16_t, 5> ids{first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), 0, 0};
  CursorHandles::adopt(container, new __IntCursorData(pui::makeNativeCursor(ids, spot), spot), container->key);
}

// Shares the record instead of building a second platform cursor.
Cursor::Cursor(const Cursor& other) : container(CursorHandles::share(other.container)) {}

Cursor::~Cursor() { CursorHandles::release(container); }

bool Cursor::isEmpty() const { return !accessCursorImpl(*this); }

void Cursor::set() {
  if (pui::Cursor* platform = accessCursorImpl(*this)) pui::setNativeCursor(*platform);
}

Point Cursor::hotSpot() const { return isEmpty() ? Point() : Point(container->data->hotSpot); }

bool Cursor::operator==(const Cursor& other) const { return CursorHandles::equal(container, other.container); }
bool Cursor::operator!=(const Cursor& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qen
