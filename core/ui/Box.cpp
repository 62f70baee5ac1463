/*
 * Box and Divider handles forward to the platform box behind typed(), which is null for an empty
 * handle, so the getters fall back to a default and the setters do nothing in that case. The
 * templates are instantiated here for both handle classes, and the constructor creates a platform
 * box only while WidgetHandles::running() holds.
 */
#include "core/ui/Box.h"

#include "core/geometry/ValueAccess.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiBox.h"

namespace qen {
namespace core {

template <class Self>
std::string BoxHandle<Self>::text() const {
  pui::Box* box = this->typed();
  return box ? box->text() : std::string();
}

template <class Self>
void BoxHandle<Self>::setText(const std::string& text) {
  if (pui::Box* box = this->typed()) box->setText(text);
}

template <class Self>
bool BoxHandle<Self>::enabled() const {
  // Enabled means only that a platform box exists.
  return this->typed() != nullptr;
}

template <class Self>
void BoxHandle<Self>::setEnabled(bool) {}

template class WidgetHandle<Box, pui::Box>;
template class WidgetHandle<Divider, pui::Box>;
template class BoxHandle<Box>;
template class BoxHandle<Divider>;

Box::Box() = default;

Box::Box(const Rect& frame, const std::string& title) {
  if (WidgetHandles::running()) adopt(new pui::Box(__IntValueAccess::push(frame), title));
}

uint32_t Box::type() const { return kBoxWidgetType; }

Divider::Divider() = default;

uint32_t Divider::type() const { return kDividerWidgetType; }

int32_t Divider::orientation() const {
  pui::Box* box = typed();
  if (!box) return 0;
  return box->isHorizontal() ? kHorizontalDivider : kVerticalDivider;
}

}  // namespace core
}  // namespace qen
