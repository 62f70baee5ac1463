// The members of the widget handle template, for the sources that instantiate it for a handle
// class (with `template class WidgetHandle<Self, Platform>;`).
#pragma once

#include "core/ui/Widget.h"

namespace qen {
namespace core {

// Defines the handle template's members on top of the base's adopt, releaseShare and assignShare.
// Each of them passes Self::releaseKind, so a widget class with a kind link releases it when its
// last handle goes. clone adds a handle to the same container, while duplicate and
// duplicateWithoutRows copy the platform widget into a new handle through adopt. Each copy
// therefore gets its own record and control id, and both answer null without a platform widget of
// the expected class or a running framework.
template <class Self, class Platform, class Base>
WidgetHandle<Self, Platform, Base>::~WidgetHandle() {
  this->releaseShare(&Self::releaseKind);
}

template <class Self, class Platform, class Base>
Widget* WidgetHandle<Self, Platform, Base>::clone() const {
  return new Self(static_cast<const Self&>(*this));
}

template <class Self, class Platform, class Base>
Widget* WidgetHandle<Self, Platform, Base>::duplicate() const {
  auto* source = this->template platformAs<Platform>();
  if (!source || !WidgetHandles::running()) return nullptr;
  auto* copy = new Self();
  copy->adopt(source->clone());
  return copy;
}

template <class Self, class Platform, class Base>
template <class P>
Self* WidgetHandle<Self, Platform, Base>::duplicateWithoutRows() const {
  P* source = typed();
  if (!source || !WidgetHandles::running()) return nullptr;
  P* platformCopy = source->duplicate();
  // The copy's rows are deleted before adopt registers it, so the new handle starts with no
  // entries.
  platformCopy->clearEntries(true);
  auto* copy = new Self();
  copy->adopt(platformCopy);
  return copy;
}

template <class Self, class Platform, class Base>
WidgetHandle<Self, Platform, Base>& WidgetHandle<Self, Platform, Base>::operator=(const WidgetHandle& other) {
  this->assignShare(other, &Self::releaseKind);
  return *this;
}

}  // namespace core
}  // namespace qen
