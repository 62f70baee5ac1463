// Widgets for the tests of the widget core: every event mix-in on one widget, a text field that
// records its whole-text selections, and a callback that runs a function.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/plugin/Callback.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"
#include "qen_pui/Sources/qenpuiWidget.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace testsupport {

class RunCallback : public qen::core::Callback {
 public:
  explicit RunCallback(std::function<void()> action) : action_(std::move(action)) {}
  void execute() override { action_(); }
  qen::core::Callback* clone() const override { return new RunCallback(action_); }

 private:
  std::function<void()> action_;
};

// A widget with every event mix-in.
class EventTestWidget : public qen::pui::Widget,
                        public qen::pui::ClickWidget,
                        public qen::pui::DroppableWidget,
                        public qen::pui::ReorderableWidget,
                        public qen::pui::ValueChangedWidget,
                        public qen::pui::ValueChangingWidget,
                        public qen::pui::FocusableWidget,
                        public qen::pui::BlurrableWidget,
                        public qen::pui::CustomEventsWidget {
 public:
  explicit EventTestWidget(uint32_t kind = qen::pui::kButtonKind, const std::string& text = "")
      : Widget(kind, qen::aip::Rect(10, 20, 30, 40), text), CustomEventsWidget(kind) {}
  Widget* clone() const override { return new EventTestWidget(type(), text_); }
  // Native focus is the test's to decide.
  void focus() override { ++focusCalls; }
  int focusCalls = 0;
};

// A text field whose whole-text selection the tab order asks for.
class SelectableTestField : public qen::pui::TextWidget,
                            public qen::pui::ValueChangedWidget,
                            public qen::pui::TextSelectable {
 public:
  explicit SelectableTestField(const std::string& text)
      : Widget(qen::pui::kTextFieldKind, qen::aip::Rect(), text),
        TextWidget(qen::pui::kTextFieldKind, qen::aip::Rect(), text) {}
  Widget* clone() const override { return new SelectableTestField(text_); }
  void select(int32_t start, int32_t length) override { selections.emplace_back(start, length); }
  std::vector<std::pair<int32_t, int32_t>> selections;
};

// A widget with images that counts its repaints.
class ImageTestWidget : public EventTestWidget, public qen::pui::ImageWidget {
 public:
  void update() override { ++updates; }
  int updates = 0;
};

}  // namespace testsupport
