// The public label: static text with a justification, font style, background shape and colours,
// or images; click and secondary-click callbacks, text drag and drop, and an attached text field
// that a click on the label focuses.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/Color.h"
#include "core/ui/ImageIDs.h"
#include "core/ui/Widget.h"

namespace qen {
namespace pui {
class Label;
}
namespace core {

class TextField;

// Background shapes of labels.
enum LabelBackgroundStyle : int32_t {
  kNoLabelBackground = 0,
  kRectangleLabelBackground = 10,
  kRoundedLabelBackground = 20,
  kPillLabelBackground = 30,
};

class Label : public WidgetHandle<Label, pui::Label> {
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

  // 0 for an image label.
  virtual int32_t justification() const;
  // Justification and font style are ignored by an image label.
  virtual void setJustification(int32_t justification);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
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
  // The click callback, then the attached field focused with its whole text selected.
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
  virtual bool draggable() const;
  virtual void setDraggable(bool draggable);
  virtual std::string dragText() const;
  virtual void setDragText(const std::string& text);
  virtual bool droppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dropCallback() const;
  virtual void setDropCallback(const Callback& callback);
  virtual std::string droppedText() const;
  virtual Point dropPoint() const;
};

}  // namespace core
}  // namespace qen
