// The public keyboard tab order of a window: handles of the widgets in the order Tab visits them,
// and the platform order that moves the focus.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "core/ui/HandleContainer.h"

namespace qen {
namespace pui {
class TabOrder;
}
namespace core {

class Widget;

struct __IntTabOrderData {
  __IntTabOrderData();
  // Releases the listed handles, then the platform order (which forgets its widgets).
  virtual ~__IntTabOrderData();
  __IntTabOrderData(const __IntTabOrderData&) = delete;
  __IntTabOrderData& operator=(const __IntTabOrderData&) = delete;

  std::unique_ptr<pui::TabOrder> platformTabOrder;
  std::list<std::shared_ptr<Widget>> widgets;
};

struct __IntTabOrderContainer : __IntHandleContainer<__IntTabOrderData> {};

using TabOrderHandles = SharedHandle<__IntTabOrderContainer, &__IntCoreGlobals::tabOrderRegistry>;

class TabOrder {
 public:
  // A new, empty order (an empty handle when the framework is not running).
  TabOrder();
  TabOrder(const TabOrder& other);

  virtual bool operator==(const TabOrder& other) const;
  virtual bool operator!=(const TabOrder& other) const;
  // The platform order lists the handle's widget.
  virtual bool contains(const Widget& widget) const;
  virtual std::list<std::shared_ptr<Widget>> widgets() const;
  // Null when the list is empty.
  virtual std::shared_ptr<Widget> first() const;
  virtual void pushFront(const Widget& widget);
  // Takes the first widget out into `out` (replacing what it held); false, both lists unchanged,
  // when the platform order's first widget is not the first listed handle's.
  virtual bool popFront(Widget*& out);
  virtual std::shared_ptr<Widget> last() const;
  virtual void pushBack(const Widget& widget);
  virtual bool popBack(Widget*& out);
  // Focuses the next enabled, visible widget after `widget`, wrapping.
  virtual void focusNext(const Widget& widget);
  virtual void focusPrevious(const Widget& widget);
  virtual ~TabOrder();
  virtual TabOrder& operator=(const TabOrder& other);

  __IntTabOrderContainer* container = nullptr;

 private:
  __IntTabOrderData* data() const { return container ? container->data : nullptr; }
  bool pop(Widget*& out, bool back);
};

}  // namespace core
}  // namespace qen
