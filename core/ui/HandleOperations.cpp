/*
 * Implements the shared widget operation families. Each family's widget() finds the Widget the
 * family is mixed into, and every operation then asks that widget for the platform mix-in it needs
 * through platformAs. When the platform widget lacks that mix-in, getters answer 0, false, null,
 * an empty string or an empty vector, and setters do nothing. Callback setters pass the platform a
 * copy made by cloneCallback rather than the caller's object. Image setters read the platform's
 * current id record, overwrite only the id slots, write the record back and then ask the platform
 * widget to update.
 */
#include "core/ui/HandleOperations.h"

#include "core/plugin/EnumConverters.h"
#include "core/ui/Widget.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"

namespace qen {
namespace core {

namespace {

// This is a reference dynamic_cast across from the family base to Widget. It works because the
// families are polymorphic (each has a virtual destructor) and a handle class derives from both a
// family and Widget. Used on a family object that is not part of a Widget, the cast throws
// std::bad_cast.
template <class Family>
const Widget& widgetOf(const Family* family) {
  return dynamic_cast<const Widget&>(*family);
}

}  // namespace

const Widget& TextStyleOperations::widget() const { return widgetOf(this); }

// Maps the platform alignment to the public codes. For example, kAlignCenter gives 20 and
// kAlignRight gives 30. Any other alignment, or a widget with no text mix-in, gives 0.
int32_t TextStyleOperations::justification() const {
  auto* text = widget().platformAs<pui::TextWidget>();
  if (!text) return 0;
  switch (text->alignment()) {
    case pui::kAlignLeft: return kLeftJustified;
    case pui::kAlignCenter: return kCentreJustified;
    case pui::kAlignRight: return kRightJustified;
    default: return 0;
  }
}

void TextStyleOperations::setJustification(int32_t justification) {
  auto* text = widget().platformAs<pui::TextWidget>();
  if (!text) return;
  // Only 20 and 30 are recognised. For example, 30 gives right alignment, while 0, 10 or 15 all
  // fall through to left.
  text->setAlignment(justification == kCentreJustified  ? pui::kAlignCenter
                     : justification == kRightJustified ? pui::kAlignRight
                                                        : pui::kAlignLeft);
}

bool TextStyleOperations::bold() const {
  auto* text = widget().platformAs<pui::TextWidget>();
  return text && text->bold();
}

void TextStyleOperations::setBold(bool bold) {
  if (auto* text = widget().platformAs<pui::TextWidget>()) text->setBold(bold);
}

bool TextStyleOperations::italic() const {
  auto* text = widget().platformAs<pui::TextWidget>();
  return text && text->italic();
}

void TextStyleOperations::setItalic(bool italic) {
  if (auto* text = widget().platformAs<pui::TextWidget>()) text->setItalic(italic);
}

const Widget& ClickOperations::widget() const { return widgetOf(this); }

// Does nothing when the widget has no click mix-in, so no callback runs.
void ClickOperations::click() {
  if (auto* clicks = widget().platformAs<pui::ClickWidget>()) clicks->click();
}

Callback* ClickOperations::clickCallback() const {
  auto* clicks = widget().platformAs<pui::ClickWidget>();
  return clicks ? clicks->clickCallback() : nullptr;
}

void ClickOperations::setClickCallback(const Callback& callback) {
  if (auto* clicks = widget().platformAs<pui::ClickWidget>()) clicks->setClickCallback(cloneCallback(callback));
}

const Widget& SecondaryClickOperations::widget() const { return widgetOf(this); }

// The secondary click is the platform's double click: firing it, reading its callback and setting
// it all go to the double-click members.
void SecondaryClickOperations::secondaryClick() {
  if (auto* clicks = widget().platformAs<pui::ClickWidget>()) clicks->doubleClick();
}

Callback* SecondaryClickOperations::secondaryClickCallback() const {
  auto* clicks = widget().platformAs<pui::ClickWidget>();
  return clicks ? clicks->doubleClickCallback() : nullptr;
}

void SecondaryClickOperations::setSecondaryClickCallback(const Callback& callback) {
  if (auto* clicks = widget().platformAs<pui::ClickWidget>()) clicks->setDoubleClickCallback(cloneCallback(callback));
}

const Widget& ImageOperations::widget() const { return widgetOf(this); }

// The platform record keeps plain ids in slots 0 to kImageSetSize-1 and rollover ids in the next
// kImageSetSize slots. So plain slot s pairs with rollover slot kImageSetSize+s. Without the image
// mix-in the default-constructed ids come back.
ImageWithRolloverIDs ImageOperations::imageIDs() const {
  ImageWithRolloverIDs ids;
  auto* images = widget().platformAs<pui::ImageWidget>();
  if (!images) return ids;
  const pui::PngImageIds record = images->imageIds();
  for (size_t slot = 0; slot < kImageSetSize; ++slot) {
    ids.ids[slot] = record.ids[slot];
    ids.rolloverIds[slot] = record.ids[kImageSetSize + slot];
  }
  return ids;
}

void ImageOperations::setImageIDs(const ImageWithRolloverIDs& ids) {
  auto* images = widget().platformAs<pui::ImageWidget>();
  if (!images) return;
  // Starting from the current record means any slot the loop does not write keeps its value. This
  // includes everything past the 2*kImageSetSize id slots.
  pui::PngImageIds record = images->imageIds();
  for (size_t slot = 0; slot < kImageSetSize; ++slot) {
    record.ids[slot] = ids.ids[slot];
    record.ids[kImageSetSize + slot] = ids.rolloverIds[slot];
  }
  images->setImageIds(record);
  // The update runs only after the full record has been replaced, never between the plain and
  // rollover writes.
  widget().platform()->update();
}

SVGWithRolloverIDs ImageOperations::svgIDs() const {
  SVGWithRolloverIDs ids;
  auto* images = widget().platformAs<pui::ImageWidget>();
  if (!images) return ids;
  // SVG slots are fixed: 0 light, 1 dark, 2 rollover light, 3 rollover dark. setSVGIDs writes them
  // in the same order.
  const pui::SvgImageIds record = images->svgIds();
  ids.light = record.ids[0];
  ids.dark = record.ids[1];
  ids.rolloverLight = record.ids[2];
  ids.rolloverDark = record.ids[3];
  return ids;
}

void ImageOperations::setSVGIDs(const SVGWithRolloverIDs& ids) {
  auto* images = widget().platformAs<pui::ImageWidget>();
  if (!images) return;
  // Read-modify-write again: only slots 0 to 3 change, and every other slot in the SVG record
  // stays as it was.
  pui::SvgImageIds record = images->svgIds();
  record.ids[0] = ids.light;
  record.ids[1] = ids.dark;
  record.ids[2] = ids.rolloverLight;
  record.ids[3] = ids.rolloverDark;
  images->setSvgIds(record);
  widget().platform()->update();
}

// The flag lives in two records, slot kRolloverFlagIndex of the PNG ids and slot
// kSvgRolloverFlagIndex of the SVG ids. Any nonzero value in either one makes this true.
bool ImageOperations::imagesFlag() const {
  auto* images = widget().platformAs<pui::ImageWidget>();
  return images && (images->imageIds().ids[pui::kRolloverFlagIndex] != 0 ||
                    images->svgIds().ids[pui::kSvgRolloverFlagIndex] != 0);
}

void ImageOperations::setImagesFlag(bool flag) {
  // The bool becomes 1 or 0 before pui::setRolloverFlags receives it.
  if (auto* images = widget().platformAs<pui::ImageWidget>()) pui::setRolloverFlags(*images, flag ? 1 : 0);
}

const Widget& DragOperations::widget() const { return widgetOf(this); }

bool DragOperations::draggable() const {
  auto* drags = widget().platformAs<pui::DraggableWidget>();
  return drags && drags->dragEnabled();
}

void DragOperations::setDraggable(bool draggable) {
  if (auto* drags = widget().platformAs<pui::DraggableWidget>()) drags->setDragEnabled(draggable);
}

// Without the drag mix-in the answer is an empty string, the same as a draggable widget that has
// no drag text set.
std::string DragOperations::dragText() const {
  auto* drags = widget().platformAs<pui::DraggableWidget>();
  return drags ? drags->dragText() : std::string();
}

void DragOperations::setDragText(const std::string& text) {
  if (auto* drags = widget().platformAs<pui::DraggableWidget>()) drags->setDragText(text);
}

const Widget& DropOperations::widget() const { return widgetOf(this); }

bool DropOperations::droppable() const {
  auto* drops = widget().platformAs<pui::DroppableWidget>();
  return drops && drops->acceptsDrops();
}

void DropOperations::setDroppable(bool droppable) {
  if (auto* drops = widget().platformAs<pui::DroppableWidget>()) drops->setAcceptsDrops(droppable);
}

Callback* DropOperations::dropCallback() const {
  auto* drops = widget().platformAs<pui::DroppableWidget>();
  return drops ? drops->dropCallback() : nullptr;
}

void DropOperations::setDropCallback(const Callback& callback) {
  if (auto* drops = widget().platformAs<pui::DroppableWidget>()) drops->setDropCallback(cloneCallback(callback));
}

std::string DropOperations::droppedText() const {
  auto* drops = widget().platformAs<pui::DroppableWidget>();
  return drops ? drops->droppedText() : std::string();
}

Point DropOperations::dropPoint() const {
  auto* drops = widget().platformAs<pui::DroppableWidget>();
  // Converts the platform's drop point into a public Point. A default Point comes back when there
  // is no drop mix-in.
  return drops ? Point(drops->dropPoint()) : Point();
}

// Defines one value-event family: widget(), plus the fire, getter and setter members. Each
// forwards to the platform member of the same name on the named mix-in, with the same neutral
// answers when that mix-in is missing.
#define QEN_CORE_DEFINE_VALUE_EVENT_OPERATIONS(Family, PlatformMixin, fire, getter, setter) \
  const Widget& Family::widget() const { return widgetOf(this); } \
  void Family::fire() { \
    if (auto* values = widget().platformAs<pui::PlatformMixin>()) values->fire(); \
  } \
  Callback* Family::getter() const { \
    auto* values = widget().platformAs<pui::PlatformMixin>(); \
    return values ? values->getter() : nullptr; \
  } \
  void Family::setter(const Callback& callback) { \
    if (auto* values = widget().platformAs<pui::PlatformMixin>()) values->setter(cloneCallback(callback)); \
  }
// Expands the definer once per entry of the header's list, defining ValueChangingOperations and
// ValueChangedOperations. Both macros are undefined afterwards, so the list cannot be used again
// later in this file.
QEN_CORE_VALUE_EVENT_OPERATIONS(QEN_CORE_DEFINE_VALUE_EVENT_OPERATIONS)
#undef QEN_CORE_DEFINE_VALUE_EVENT_OPERATIONS
#undef QEN_CORE_VALUE_EVENT_OPERATIONS

const Widget& ReorderOperations::widget() const { return widgetOf(this); }

bool ReorderOperations::reorderable() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows && rows->reorderable();
}

void ReorderOperations::setReorderable(bool reorderable) {
  if (auto* rows = widget().platformAs<pui::ReorderableWidget>()) rows->setReorderable(reorderable);
}

Callback* ReorderOperations::potentialReorderCallback() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->potentialReorderCallback() : nullptr;
}

void ReorderOperations::setPotentialReorderCallback(const Callback& callback) {
  if (auto* rows = widget().platformAs<pui::ReorderableWidget>())
    rows->setPotentialReorderCallback(cloneCallback(callback));
}

// A proposal's path comes from the platform's moving ids and its position from the target ids. The
// completed move further down uses the non-potential counterparts.
std::vector<std::string> ReorderOperations::potentialReorderIDPath() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->potentialReorderMovingIds() : std::vector<std::string>();
}

std::vector<std::string> ReorderOperations::potentialReorderPosition() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->potentialReorderTargetIds() : std::vector<std::string>();
}

// False, not the platform's default, when the widget has no reorder mix-in.
bool ReorderOperations::potentialReorderGood() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows && rows->potentialReorderAccepted();
}

void ReorderOperations::setPotentialReorderGood(bool good) {
  if (auto* rows = widget().platformAs<pui::ReorderableWidget>()) rows->setPotentialReorderAccepted(good);
}

Callback* ReorderOperations::reorderCallback() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->reorderCallback() : nullptr;
}

void ReorderOperations::setReorderCallback(const Callback& callback) {
  if (auto* rows = widget().platformAs<pui::ReorderableWidget>()) rows->setReorderCallback(cloneCallback(callback));
}

// Empty when there is no reorder mix-in, just as outside a reorder callback.
std::vector<std::string> ReorderOperations::reorderIDPath() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->reorderMovingIds() : std::vector<std::string>();
}

std::vector<std::string> ReorderOperations::reorderPosition() const {
  auto* rows = widget().platformAs<pui::ReorderableWidget>();
  return rows ? rows->reorderTargetIds() : std::vector<std::string>();
}

}  // namespace core
}  // namespace qen
