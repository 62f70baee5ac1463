// The public push button: a title or images, a style, and click and secondary-click callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui/ImageIDs.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Button;
}
namespace core {

// Button styles.
enum ButtonStyle : int32_t { kCancelButton = 10, kDefaultButton = 20, kNormalButton = 30 };

class Button : public WidgetHandle<Button, pui::Button> {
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
  virtual void click();
  virtual Callback* clickCallback() const;
  virtual void setClickCallback(const Callback& callback);
  virtual void secondaryClick();
  virtual Callback* secondaryClickCallback() const;
  virtual void setSecondaryClickCallback(const Callback& callback);
  virtual ImageWithRolloverIDs imageIDs() const;
  virtual void setImageIDs(const ImageWithRolloverIDs& ids);
  virtual SVGWithRolloverIDs svgIDs() const;
  virtual void setSVGIDs(const SVGWithRolloverIDs& ids);
  virtual bool imagesFlag() const;
  virtual void setImagesFlag(bool flag);
};

}  // namespace core
}  // namespace qen
