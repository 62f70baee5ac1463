// The holder of a framework window's widgets: it parents their native controls, creates and
// destroys those as widgets come and go, and answers the window's UI scale. Beside it the tab
// order that moves the keyboard focus among a window's widgets.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry/aipRect.h"
#include "core/plugin/Containers.h"

class CWnd;

namespace qen {
namespace pui {

class Widget;

// Window kinds set by the owners.
enum WindowKind : int32_t {
  kPopupPanelWindow = -1,
  kPlainWindow = 0,
  kModalDialogWindow = 2,
  kFloatingDialogWindow = 4,
};

class Window {
 public:
  explicit Window(CWnd* nativeWindow);
  // Forgets the widgets (not destroyed) and destroys the native window.
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  virtual CWnd* nativeWindow() const;
  // The native window's rectangle in screen pixels; empty without one.
  virtual aip::Rect frame() const;
  virtual void addWidget(Widget* widget);
  virtual void removeWidget(Widget* widget);
  virtual const utils::List<Widget*>& widgets() const;
  virtual int32_t kind() const;
  virtual void appearanceChanged();
  virtual bool isShown() const;
  virtual void update();
  // The screen's DPI snapped to 1, 1.25, 1.5 or 2, without the host UI scale.
  virtual double uiScale() const;

  void setKind(int32_t kind) { kind_ = kind; }

 private:
  // Raises a non-box widget's control above the controls placed before it.
  void raiseControl(Widget* widget);

  std::unique_ptr<utils::List<Widget*>> widgets_;
  CWnd* nativeWindow_;
  int32_t kind_ = kPlainWindow;
};

// The whole-text selection of a text field, which the tab order uses to focus it.
class TextSelectable {
 public:
  virtual ~TextSelectable() = default;
  // Focuses the field and selects `length` units from `start`.
  virtual void select(int32_t start, int32_t length) = 0;
};

class TabOrder {
 public:
  TabOrder();
  // Clears the tab-order link of every listed widget.
  virtual ~TabOrder();
  TabOrder(const TabOrder&) = delete;
  TabOrder& operator=(const TabOrder&) = delete;

  // The next enabled, visible widget after `widget`, wrapping; alone: commits `widget`.
  virtual void focusNext(Widget* widget);
  virtual void focusPrevious(Widget* widget);
  virtual void append(Widget* widget);
  virtual void prepend(Widget* widget);
  virtual Widget* removeLast();
  virtual Widget* removeFirst();
  // A text field gets its whole text selected; other widgets the focus.
  virtual void focusWidget(Widget* widget);

  // Removes every occurrence of the widget (its destructor calls this).
  void remove(Widget* widget);
  const utils::List<Widget*>& widgets() const { return *widgets_; }
  bool commitWhenAlone() const { return commitWhenAlone_; }
  void setCommitWhenAlone(bool commit) { commitWhenAlone_ = commit; }

 private:
  template <class Iterator>
  void focusFrom(Iterator begin, Iterator end, Widget* widget);
  // Takes a widget off one end (empty: null) and clears its link.
  template <class Take>
  Widget* removeEnd(Take take);

  std::unique_ptr<utils::List<Widget*>> widgets_;
  bool commitWhenAlone_ = true;
};

}  // namespace pui
}  // namespace qen
