// Widgets whose text style a client sets (bold, italic, alignment), and the text-measuring helpers
// of the alert builder and the column views.
#pragma once

#include <cstdint>
#include <string>

#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

enum TextAlignment : uint32_t { kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };

class TextWidget : public virtual Widget {
 public:
  TextWidget(uint32_t kind, const aip::Rect& frame, const std::string& text);

  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
  virtual uint32_t alignment() const;
  // Text fields and text views re-create their control for the new style.
  virtual void setAlignment(uint32_t alignment);
  void applyFont() override;

 protected:
  TextWidget(const TextWidget& other);
  // Invalidates the control without erasing, when there is one.
  void invalidate();

 private:
  bool bold_ = false;
  bool italic_ = false;
  uint32_t alignment_ = kAlignLeft;
};

// Pixels the text needs wrapped at `width` (96 DPI "Tahoma"); 0 before the hidden timer window.
double textHeight(const std::string& text, double width, double points);
// Pixels the text needs on one line, or per line when spread over the lines `height` holds.
double textWidth(const std::string& text, double height, double points);
// The per-line width of a `lineWidth` × `lineHeight` line spread over `height`: the line width
// while fewer than 2.5 lines fit (also for a zero line height), else divided by (lines / 1.25).
double spreadTextWidth(double lineWidth, double lineHeight, double height);

}  // namespace pui
}  // namespace qen
