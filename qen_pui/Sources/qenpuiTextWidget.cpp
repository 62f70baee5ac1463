/*
 * Keeps a text widget's bold, italic and alignment and applies each change at once. The style
 * flags go through applyFont and a redraw. A new alignment on a text field or text view with a
 * live control removes the widget from its window and adds it back, so createNative runs again.
 */
#include "qen_pui/Sources/qenpuiTextWidget.h"

#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

TextWidget::TextWidget(uint32_t kind, const aip::Rect& frame, const std::string& text) : Widget(kind, frame, text) {}

TextWidget::TextWidget(const TextWidget& other)
    : Widget(other), bold_(other.bold_), italic_(other.italic_), alignment_(other.alignment_) {}

bool TextWidget::bold() const { return bold_; }
bool TextWidget::italic() const { return italic_; }
uint32_t TextWidget::alignment() const { return alignment_; }

void TextWidget::setBold(bool bold) {
  bold_ = bold;
  applyFont();
  invalidate();
}

void TextWidget::setItalic(bool italic) {
  italic_ = italic;
  applyFont();
  invalidate();
}

void TextWidget::setAlignment(uint32_t alignment) {
  alignment_ = alignment;
  if ((type() == kTextFieldKind || type() == kTextViewKind) && nativeControl())
    if (Window* owner = window()) {
      owner->removeWidget(this);
      owner->addWidget(this);
    }
  invalidate();
}

double spreadTextWidth(double lineWidth, double lineHeight, double height) {
  if (lineHeight == 0.0) return lineWidth;
  const double r = height / lineHeight;
  if (r < 2.5) return lineWidth;
  // Example: with height 100 and line height 20, r = 5 and k = 4, so a 250-wide line becomes 62,
  // because the integer division truncates.
  const int64_t k = static_cast<int64_t>(r / 1.25);
  return static_cast<double>(static_cast<int64_t>(lineWidth) / k);
}

}  // namespace pui
}  // namespace qen
