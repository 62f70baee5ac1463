// The push button behind the public button handle: its title or images, its style and its click
// callback; an owner-drawn native button (text or image) once it is added to a window.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/aipPoint.h"
#include "core/plugin/Callback.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

enum ButtonStyle : int32_t { kCancelButtonStyle = 1, kDefaultButtonStyle = 2, kNormalButtonStyle = 3 };

// Height of every push button; the native control is this much wider than the public frame.
constexpr double kButtonHeight = 21.0;
constexpr double kButtonExtraWidth = 2.0;

class Button : public Widget,
               public ClickWidget,
               public FocusableWidget,
               public BlurrableWidget,
               public ImageWidget,
               public CustomEventsWidget {
 public:
  // Takes the callback (may be null).
  Button(const aip::Point& origin, double width, const std::string& title, core::Callback* clicked);
  // Text, frame, image size and ids and a clone of the click callback; always a normal button.
  Button(const Button& other);

  Widget* clone() const override;
  void setFrame(const aip::Rect& frame) override;
  // Empty for a button with an image.
  std::string text() override;
  // Ignored for a button with an image.
  void setText(const std::string& text) override;
  bool hasFocus() const override;
  std::string tooltip() const override;
  void setTooltip(const std::string& tooltip) override;
  void createNative(Window* window) override;

  virtual int32_t style() const;
  // Repaints the native control (no erase) when there is one.
  virtual void setStyle(int32_t style);

 private:
  int32_t style_ = kNormalButtonStyle;
};

// The width a button needs for the title in "Tahoma" at `points`: the title's width (per line when
// `height` holds 2.5 lines or more) plus 20; 0 before the hidden timer window exists.
double buttonWidthForTitle(const std::string& title, double height, double points);

// Takes the host's UI theme suite the first time a button or label is made.
void acquireThemeSuiteOnce();
// Sets the rollover flag of both id records of the image mix-in, keeping the ids.
void setRolloverFlags(ImageWidget& images, uint16_t flag);

}  // namespace pui
}  // namespace qen
