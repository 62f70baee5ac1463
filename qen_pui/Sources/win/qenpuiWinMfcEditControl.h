// What the framework's edit controls (the text field's and the text view's) share: their edit
// notifications as the widget's focus, blur and value-changing events, value-changed on losing the
// focus, the field colours of the host theme, tooltips, and the two-line frame they paint over
// their margins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry/aipRect.h"
#include "platform/win/mfc/Afx.h"

namespace qen {
namespace pui {

class BlurrableWidget;
class FocusableWidget;
class ValueChangedWidget;
class ValueChangingWidget;
class Widget;
class Window;

// The control's rectangle in the window for a widget frame (units) grown by `extraHeight` units.
RECT editControlRect(const aip::Rect& frame, double scale, double extraHeight = 0.0);
// The control's text set without value-changing events.
void setEditTextQuietly(CWnd& control, const std::string& text);
// The selection of the widget's edit control in UTF-16 units; false unless it has the focus.
bool editSelection(const Widget& widget, int32_t& start, int32_t& length);
// Focuses the widget and selects `length` units from `start` (-1: to the end) on its edit control.
void editSelect(Widget& widget, int32_t start, int32_t length);

class WinMfcEditControl : public CEdit {
 public:
  // `widget` may be null (no own handling); it has the four event mix-ins.
  explicit WinMfcEditControl(Widget* widget);
  ~WinMfcEditControl() override;

  // With the UI plug-in data and a widget: WM_NCCALCSIZE (the text area, then the default),
  // WM_CHAR (`character` may swallow it; the stored text follows a character typed or Backspace),
  // WM_KEYDOWN (the stored text follows Delete), WM_KILLFOCUS (the default, then value-changed
  // unless suppressed) and WM_PRINT (the default, then the frame into the given DC).
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The widget's stored text is the control's: read since the last change the control made, or
  // followed through the characters typed and erased since (and of the control's length).
  bool storedTextCurrent() const;
  // The widget's stored text was read from the control, `units` long (-1: it is not the control's).
  void setStoredTextCurrent(int units) { storedUnits_ = units; }

 protected:
  BOOL OnChangeReflect();
  void OnSetFocusReflect();
  void OnKillFocusReflect();
  HBRUSH CtlColor(CDC* dc, UINT type);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  // Default painting, then the frame.
  void OnPaint();

  // The margin between the frame's inner line and the text area, in units.
  virtual double frameMargin(double scale) const = 0;
  // The text area within the proposed client rectangle.
  virtual void adjustTextArea(RECT& proposed) = 0;
  // A typed character before the control takes it; true when it is swallowed.
  virtual bool character(WPARAM unit) = 0;
  // In a modal or floating dialog.
  bool inDialog() const;
  // The typed character `unit` in UTF-8; false for the first half of a pair (kept for the second).
  bool typedText(WPARAM unit, std::string& text);

  Widget* widget_;

  DECLARE_MESSAGE_MAP()

 private:
  // The frame over the window rectangle `rect` in `dc`.
  void paintFrame(HDC dc, const RECT& rect);

  ValueChangingWidget* changing_;
  ValueChangedWidget* changed_;
  FocusableWidget* focusable_;
  BlurrableWidget* blurrable_;
  bool tracking_ = false;
  HBRUSH brush_ = nullptr;
  // The first half of a character typed in two messages.
  char16_t pendingHigh_ = 0;

  // Which character Backspace or Delete takes when nothing is selected.
  enum class Erase { kNone, kBefore, kAfter };
  // A key about to change units [low, high) of a text of `length` units: `typed` (`units` units)
  // in their place; with nothing selected, Backspace and Delete take the character before or after
  // the caret, as many units as the text loses.
  struct Typing {
    int low;
    int high;
    int length;
    std::string typed;
    int units;
    Erase erase;
  };
  // The typing the control's change notification is expected to follow, and that notification.
  std::optional<Typing> typing_;
  // Lets the control take the key; with `follow`, expecting `units` typed over the selection (or
  // an erasure as `erase` says) while the stored text is the control's and the control editable.
  LRESULT passKey(UINT message, WPARAM wParam, LPARAM lParam, bool follow, const std::u16string& units, Erase erase);
  void followTyping();
  // The length of the widget's stored text in units while it is the control's, else -1.
  int storedUnits_ = -1;
};

}  // namespace pui
}  // namespace qen
