// Framework-internal: the drop operations of the handles whose platform widget takes text drops,
// over its drop mix-in; neutral answers without one.
#pragma once

#include <string>

#include "core/geometry/Point.h"
#include "core/plugin/Callback.h"

namespace qen {
namespace pui {
class DroppableWidget;
}
namespace core {
namespace dropTarget {

bool droppable(const pui::DroppableWidget* widget);
void setDroppable(pui::DroppableWidget* widget, bool droppable);
Callback* callback(const pui::DroppableWidget* widget);
// Stores a copy.
void setCallback(pui::DroppableWidget* widget, const Callback& callback);
std::string droppedText(const pui::DroppableWidget* widget);
Point point(const pui::DroppableWidget* widget);

}  // namespace dropTarget
}  // namespace core
}  // namespace qen
