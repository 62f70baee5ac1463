// The public label: static text with a justification, font style, background shape and colours,
// or images; click and secondary-click callbacks, text drag and drop, and an attached text field
// that a click on the label focuses.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/Color.h"
#include "core/ui/HandleOperations.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Label;
}
namespace core {

class Panel;
class Window;

class TextField;

// Background shapes of labels.
enum LabelBackgroundStyle : int32_t {
  kNoLabelBackground = 0,
  kRectangleLabelBackground = 10,
  kRoundedLabelBackground = 20,
  kPillLabelBackground = 30,
};

class Label : public WidgetHandle<Label, pui::Label>,
              public TextStyleOperations,
              public ClickOperations,
              public SecondaryClickOperations,
              public ImageOperations,
              public DropOperations {
 public:
  Label();
  // A text label of `width` × 14 units at the location.
  Label(const Point& location, const std::string& text, double width);
  // An image label in the frame; its images flag is clear.
  Label(const Rect& frame, const ImageWithRolloverIDs& ids);
  Label(const Label& other) = default;
  Label& operator=(const Label& other) = default;

  // "" for an image label.
  std::string text() const override;
  // Ignored by an image label.
  void setText(const std::string& text) override;

  // An image label has no justification (0) and ignores the text style.
  virtual int32_t backgroundStyle() const;
  // 10, 20 and 30 as given, anything else 0.
  virtual void setBackgroundStyle(int32_t style);
  virtual void backgroundColors(Color& light, Color& dark) const;
  virtual void setBackgroundColors(const Color& light, const Color& dark);
  // False (and default colours) until text colours are set.
  virtual bool textColors(Color& light, Color& dark) const;
  virtual void setTextColors(const Color& light, const Color& dark);
  // A new handle of the attached text field (caller owns), or null.
  virtual TextField* attachedTextField() const;
  // The field leaves any other label; this label drops what it had attached.
  virtual void attachTextField(const TextField& field);
  virtual void detachTextField();
  // `click` runs the click callback, then focuses the attached field with its whole text selected.
  virtual bool draggable() const;
  virtual void setDraggable(bool draggable);
  virtual std::string dragText() const;
  virtual void setDragText(const std::string& text);
  // A new handle of the attached panel (caller owns), or null.
  virtual Panel* attachedPanel() const;
  // Only a panel window with a platform panel; the label drops what it had attached. A click then
  // shows the panel as a pop-up under the label.
  virtual void attachPanel(const Window& panel);
  virtual void detachPanel();
};

}  // namespace core
}  // namespace qen
