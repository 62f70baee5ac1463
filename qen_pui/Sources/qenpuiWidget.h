// The platform-neutral half of every control: the state a caller sets before the native control
// exists, pushed into it at creation, then read back from the control where it is the truth. Owns
// its native control, its control id and the records of its pending tooltips.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "core/geometry/aipSize.h"
#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiTypedChange.h"

class CWnd;
class CFont;

namespace qen {
namespace pui {

class Window;
class TabOrder;

// The kind codes of the widget classes.
enum WidgetKind : uint32_t {
  kBoxKind = 10,
  kButtonKind = 20,
  kCheckboxKind = 30,
  kColumnViewKind = 40,
  kComboBoxKind = 50,
  kColorWellKind = 60,
  kCustomWidgetKind = 70,
  kHierColumnViewKind = 75,
  kHierarchicalViewKind = 80,
  kLabelKind = 90,
  kListViewKind = 100,
  kPopupMenuKind = 110,
  kRadioButtonKind = 120,
  kSliderKind = 130,
  kStepperKind = 140,
  kTextFieldKind = 150,
  kTextViewKind = 160,
  kWebViewKind = 180,
};

// The window property on every control's HWND naming its widget.
constexpr const char* kWidgetProperty = "QEN_PUI_WIDGET_ID";

class Widget {
 public:
  struct _TooltipDataWin;

  Widget(uint32_t kind, const aip::Rect& frame, const std::string& text);
  virtual ~Widget();
  Widget& operator=(const Widget&) = delete;

  virtual Widget* clone() const = 0;
  virtual uint32_t type() const;
  virtual CWnd* nativeControl() const;
  virtual Window* window() const;
  virtual uint16_t id() const;
  // Without adjustment: from the control (pixels over the window's scale, rounded) when attached.
  virtual aip::Rect frame() const;
  virtual void setFrame(const aip::Rect& frame);
  virtual void setPosition(const aip::Point& position);
  virtual void offsetFrame(double dx, double dy);
  // The control's text on the UI thread (kept as the stored text); elsewhere the stored text. An
  // edit control that followed every change of its text since the last read is not read again.
  virtual std::string text();
  // The stored text with units [low, high) of its UTF-16 form (`length` units) replaced by `typed`
  // (UTF-8), as an edit control changed when the user typed; false (nothing changed) for units
  // past the end.
  bool replaceStoredText(size_t low, size_t high, size_t length, const std::string& typed);
  // What the last replaceStoredText did, while the stored text is still the control's and nothing
  // else changed it since; false otherwise.
  bool lastTypedChange(TypedChange& change) const;
  // Stores the text and shows it without firing value-changed or value-changing callbacks.
  virtual void setText(const std::string& text);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool visible() const;
  virtual void setVisible(bool visible);
  virtual void setOrigin(const aip::Point& origin);
  virtual void setSize(const aip::Size& size);
  virtual void setWidth(double width);
  virtual void setHeight(double height);
  virtual bool hasFocus() const;
  virtual void focus();
  // Gives the keyboard focus to the host's main window.
  virtual void blur();
  virtual void update();
  virtual TabOrder* tabOrder() const;
  virtual std::string tooltip() const;
  virtual void setTooltip(const std::string& tooltip);
  // The widget's id, taken from the process-wide table on first use; 0 when the table is full.
  virtual uint16_t controlId();
  // Unrounded, adjustment kept; `window` null means the widget's own.
  virtual aip::Rect frameInWindow(Window* window) const;
  virtual void applyFont();
  virtual void attach(Window* window);
  virtual void detach(Window* window);
  virtual void appearanceChanged();
  // Point size of the framework's font for this widget's window.
  virtual double fontSize() const;
  // Concrete classes make their control first, then call this.
  virtual void createNative(Window* window);
  virtual double uiScale(Window* window) const;

  void setTabOrder(TabOrder* order);
  // The window forgets the widget when it removes it.
  void clearWindow();
  // Each widget's weak-link number: never reused in the process.
  uint64_t generation() const { return generation_; }
  // The live widget of that number, or null once it is destroyed.
  static Widget* fromGeneration(uint64_t generation);

  // Pending and finished tooltip requests; a scheduled show shares its record.
  utils::List<std::shared_ptr<_TooltipDataWin>>& tooltipRecords() { return *tooltipRecords_; }

 protected:
  // A copy of the stored state: no control, id, window or tab order.
  Widget(const Widget& other);

  // The adjustment by which the native frame exceeds the public one.
  void setFrameAdjustment(const aip::Rect& adjustment) { frameAdjustment_ = adjustment; }
  // Units the native control is higher than the stored frame (added whenever it is placed).
  virtual double nativeHeightExtra() const { return 0.0; }
  // Takes ownership of the concrete class's control.
  void setNativeControl(CWnd* control) { nativeControl_ = control; }

  aip::Rect publicFrame(const aip::Rect& stored) const;
  aip::Rect storedFrame(const aip::Rect& publicFrame) const;
  void destroyNativeControl();
  // Takes ownership of `font` (may be null) in place of the font held, which goes.
  void replaceFont(CFont* font);

  CWnd* nativeControl_ = nullptr;
  uint16_t controlId_ = 0;
  uint32_t kind_;
  Window* window_ = nullptr;
  aip::Rect frame_;
  std::string text_;
  // Set by replaceStoredText, cleared when the text is read or set whole.
  std::optional<TypedChange> typedChange_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string tooltip_;
  aip::Rect frameAdjustment_;
  TabOrder* tabOrder_ = nullptr;
  uint32_t uiThreadId_ = 0;
  CFont* font_ = nullptr;
  std::unique_ptr<utils::List<std::shared_ptr<_TooltipDataWin>>> tooltipRecords_;

 private:
  uint64_t generation_;
};

// The UI plug-in data's font override: its flag, with `large` set from it; false (large untouched)
// without the framework globals or the data.
bool dialogFontOverride(bool& large);

// The process-wide control-id table.
namespace controlIds {
constexpr uint16_t kFirstIndex = 1;
constexpr uint16_t kLastIndex = 16382;
// Marks the first free index used and answers 2 × index; 0 when every index is taken.
uint16_t allocate();
// Clears entry id / 2.
void release(uint16_t id);
}  // namespace controlIds

}  // namespace pui
}  // namespace qen
