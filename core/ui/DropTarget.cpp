/*
 * Forwards each drop operation to the platform widget's drop mix-in; with a null widget the reads
 * answer false, null, an empty string or a default point, and the writes do nothing.
 */
#include "core/ui/DropTarget.h"

#include "core/plugin/EnumConverters.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace core {
namespace dropTarget {

bool droppable(const pui::DroppableWidget* widget) { return widget && widget->acceptsDrops(); }

void setDroppable(pui::DroppableWidget* widget, bool droppable) {
  if (widget) widget->setAcceptsDrops(droppable);
}

Callback* callback(const pui::DroppableWidget* widget) { return widget ? widget->dropCallback() : nullptr; }

void setCallback(pui::DroppableWidget* widget, const Callback& callback) {
  // The getter then hands out the widget's stored callback, not the one passed here.
  if (widget) widget->setDropCallback(cloneCallback(callback));
}

std::string droppedText(const pui::DroppableWidget* widget) { return widget ? widget->droppedText() : std::string(); }

Point point(const pui::DroppableWidget* widget) { return widget ? Point(widget->dropPoint()) : Point(); }

}  // namespace dropTarget
}  // namespace core
}  // namespace qen
