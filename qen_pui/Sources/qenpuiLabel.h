// The static text or image label behind the public label handle: text with a style, an optional
// badge and text colours, or an image; clickable, draggable, a drop target, and linkable to one
// text field, text view or pop-up panel content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/aipColor.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/qenpuiTextWidget.h"

namespace qen {
namespace pui {

class TextField;
class TextView;

// Badges painted behind a label's text.
enum LabelBackground : int32_t {
  kNoLabelBackground = 0,
  kFilledLabelBackground = 10,
  kRoundedLabelBackground = 20,  // corner radius a quarter of the height
  kCapsuleLabelBackground = 30,  // corner radius half the height
};

constexpr double kLabelHeight = 14.0;

class Label : public TextWidget,
              public ClickWidget,
              public DraggableWidget,
              public DroppableWidget,
              public FocusableWidget,
              public BlurrableWidget,
              public ImageWidget,
              public CustomEventsWidget {
 public:
  // A text label whose public frame is (origin, width, 14).
  Label(const aip::Point& origin, double width, const std::string& text);
  // An image label; the rectangle is stored as given (the public frame reads x − 1 until set).
  Label(const aip::Rect& frame, const PngImageIds& ids);
  // Text, frame, badge, colours, images and event callbacks; no links, default text style.
  Label(const Label& other);
  ~Label() override;

  Widget* clone() const override;
  virtual Label* duplicate() const;

  // For a label with an image the text style stays as it is and the alignment reads 0.
  void setBold(bool bold) override;
  void setItalic(bool italic) override;
  uint32_t alignment() const override;
  void setAlignment(uint32_t alignment) override;

  // A text label only takes the rollover flag (into both records); an image label takes the ids.
  void setImageIds(const PngImageIds& ids) override;
  void setSvgIds(const SvgImageIds& ids) override;

  std::string text() override;
  void setText(const std::string& text) override;
  void setFrame(const aip::Rect& frame) override;
  bool hasFocus() const override;
  std::string tooltip() const override;
  void setTooltip(const std::string& tooltip) override;
  void appearanceChanged() override;
  void createNative(Window* window) override;

  virtual int32_t backgroundStyle() const;
  virtual void setBackgroundStyle(int32_t style);
  virtual void backgroundColors(aip::Color& light, aip::Color& dark) const;
  virtual void setBackgroundColors(const aip::Color& light, const aip::Color& dark);
  // False when no text colours are set.
  virtual bool textColors(aip::Color& light, aip::Color& dark) const;
  virtual void setTextColors(const aip::Color& light, const aip::Color& dark);
  // The click callback, then the attached text field focused with its whole text selected, or the
  // pop-up of the content opened (closed when it is open).
  void click() override;
  virtual TextField* textField() const;
  // The links are exclusive: setting one drops the others.
  virtual void setTextField(TextField* field);
  virtual TextView* textView() const;
  virtual void setTextView(TextView* view);
  virtual Panel* popupContent() const;
  // Repaints: a label with pop-up content is underlined. Another panel deletes the pop-up.
  virtual void setPopupContent(Panel* content);
  // The pop-up made on the first opening; null before.
  BorderlessPanel* popup() const { return popup_.get(); }

 private:
  void dropLinks();

  TextField* textField_ = nullptr;
  TextView* textView_ = nullptr;
  Panel* popupContent_ = nullptr;
  BorderlessPanel::Owner popup_;
  int32_t backgroundStyle_ = kNoLabelBackground;
  aip::Color backgroundColorLight_{0.0, 0.0, 0.0, 1.0};
  aip::Color backgroundColorDark_{0.0, 0.0, 0.0, 1.0};
  std::unique_ptr<aip::Color> textColorLight_;
  std::unique_ptr<aip::Color> textColorDark_;
};

}  // namespace pui
}  // namespace qen
