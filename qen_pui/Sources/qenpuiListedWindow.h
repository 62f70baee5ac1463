// The windows of the UI implementation that the UI plug-in data lists while they live: floating
// dialogs, host panels, control bars and borderless pop-up panels (modal dialogs list themselves).
// Each joins its list when made and leaves it when destroyed; the lists never own them.
#pragma once

#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace qen {
namespace pui {

template <class Window, utils::List<Window*> UIPluginData::*Windows>
class ListedWindow {
 public:
  // The list when the UI plug-in data exists, else null.
  static utils::List<Window*>* list() {
    UIPluginData* data = uiPluginData();
    return data ? &(data->*Windows) : nullptr;
  }

  // Repaints every listed window that has a native counterpart in the host's current theme.
  static void refreshAll() {
    if (utils::List<Window*>* windows = list())
      for (Window* window : windows->items()) window->refreshAppearance();
  }

  ListedWindow(const ListedWindow&) = delete;
  ListedWindow& operator=(const ListedWindow&) = delete;

 protected:
  // `self` is the window being made (its class's `this`: no cast of a window not yet made).
  explicit ListedWindow(Window* self) : self_(self) {
    if (utils::List<Window*>* windows = list()) windows->pushBack(self_);
  }
  ~ListedWindow() {
    if (utils::List<Window*>* windows = list()) windows->remove(self_);
  }

 private:
  Window* self_;
};

class FloatingDialog : public ListedWindow<FloatingDialog, &UIPluginData::floatingDialogs> {
 public:
  FloatingDialog() : ListedWindow(this) {}
  virtual ~FloatingDialog() = default;
  void refreshAppearance() {}
};

class ControlBar : public ListedWindow<ControlBar, &UIPluginData::controlBars> {
 public:
  ControlBar() : ListedWindow(this) {}
  virtual ~ControlBar() = default;
  void refreshAppearance() {}
};

}  // namespace pui
}  // namespace qen
