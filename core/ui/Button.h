// The public push button: a title or images, a style, and click and secondary-click callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Button;
}
namespace core {

// Button styles.
enum ButtonStyle : int32_t { kCancelButton = 10, kDefaultButton = 20, kNormalButton = 30 };

class Button : public WidgetHandle<Button, pui::Button>,
               public ClickOperations,
               public SecondaryClickOperations,
               public ImageOperations {
 public:
  // An empty handle.
  Button();
  // A button of `width` + 2 by 21 units at the location.
  Button(const Point& location, const std::string& title, double width);
  Button(const Button& other) = default;
  Button& operator=(const Button& other) = default;

  // The title; "" for a button with images.
  std::string text() const override;
  // Ignored for a button with images.
  void setText(const std::string& text) override;

  // 10, 20 or 30; 0 without a button.
  virtual int32_t style() const;
  // 10 and 20 as given, anything else 30.
  virtual void setStyle(int32_t style);
};

}  // namespace core
}  // namespace qen
