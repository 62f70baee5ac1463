// The pop-up's copies of its content panel's widgets: made with forwarding callbacks, placed 3 units
// in from the pop-up's edge, and refreshed from their masters.
#include <algorithm>
#include <list>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/plugin/OwningContainers.h"
#include "platform/win/WinScroll.h"
#include "platform/win/mfc/CWnd.h"
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "qen_pui/Sources/qenpuiWebView.h"
#include "qen_pui/Sources/qenpuiWindow.h"

namespace qen {
namespace pui {

namespace {

using Handler = void (BorderlessPanel::*)();

// Each call allocates a new callback that holds the pop-up's address and the handler, and hands it
// to one of a copy's setters. The callback is only good while the pop-up lives.
core::Callback* forwarding(BorderlessPanel& popup, Handler handler) {
  return new utils::__Callback<BorderlessPanel>(&popup, handler);
}

// A clone of the master as class T with its forwarded callbacks replaced; null when the clone is
// not of that class.
template <class T, class Install>
Widget* copyAs(const Widget& master, Install install) {
  // The clone sits in a unique_ptr so that a clone of the wrong class is deleted when null is
  // returned. Ownership passes to the caller only after `install` has set the callbacks.
  std::unique_ptr<Widget> copy(master.clone());
  T* typed = dynamic_cast<T*>(copy.get());
  if (!typed) return nullptr;
  install(*typed);
  return copy.release();
}

// The master's type code picks the class to cast the clone to and the handlers to install. A kind
// with no case gets null, so `replaceContent` leaves that master out of the pop-up. Box and web
// view copies keep their cloned callbacks untouched.
Widget* makeCopy(BorderlessPanel& popup, const Widget& master) {
  // Binds the pop-up once, so each case below names only the handler it forwards to.
  const auto with = [&popup](Handler handler) { return forwarding(popup, handler); };
  switch (master.type()) {
    case kBoxKind: return copyAs<Box>(master, [](Box&) {});
    case kButtonKind:
      return copyAs<Button>(master, [&](Button& c) { c.setClickCallback(with(&BorderlessPanel::forwardButtonClick)); });
    case kCheckboxKind:
      return copyAs<Checkbox>(master,
                              [&](Checkbox& c) { c.setClickCallback(with(&BorderlessPanel::forwardCheckboxClick)); });
    case kColumnViewKind:
      return copyAs<ColumnView>(master, [&](ColumnView& c) {
        c.setValueChangedCallback(with(&BorderlessPanel::forwardColumnSelection));
        c.setCellClickCallback(with(&BorderlessPanel::forwardColumnCellClick));
      });
    case kComboBoxKind:
      return copyAs<ComboBox>(master, [&](ComboBox& c) {
        c.setValueChangedCallback(with(&BorderlessPanel::forwardComboChange));
        c.setValueChangingCallback(with(&BorderlessPanel::forwardComboTyping));
      });
    case kColorWellKind:
      return copyAs<ColorWell>(
          master, [&](ColorWell& c) { c.setValueChangedCallback(with(&BorderlessPanel::forwardColorWellChange)); });
    // Each mouse event and the draw request of a custom copy go back through the pop-up, which
    // hands them to the master in the forwarding handlers.
    case kCustomWidgetKind:
      return copyAs<CustomWidget>(master, [&](CustomWidget& c) {
        c.setMouseEnterCallback(with(&BorderlessPanel::forwardCustomMouseEnter));
        c.setMouseMoveCallback(with(&BorderlessPanel::forwardCustomMouseMove));
        c.setMouseLeaveCallback(with(&BorderlessPanel::forwardCustomMouseLeave));
        c.setMouseDownCallback(with(&BorderlessPanel::forwardCustomMouseDown));
        c.setMouseDragCallback(with(&BorderlessPanel::forwardCustomMouseDrag));
        c.setMouseUpCallback(with(&BorderlessPanel::forwardCustomMouseUp));
        c.setDrawCallback(with(&BorderlessPanel::forwardCustomDraw));
      });
    case kHierColumnViewKind:
      return copyAs<HierColumnView>(master, [&](HierColumnView& c) {
        c.setValueChangedCallback(with(&BorderlessPanel::forwardTreeColumnSelection));
        c.setCellClickCallback(with(&BorderlessPanel::forwardTreeColumnCellClick));
        c.setExpandCallback(with(&BorderlessPanel::forwardTreeColumnExpand));
      });
    case kHierarchicalViewKind:
      return copyAs<HierarchicalView>(master, [&](HierarchicalView& c) {
        c.setValueChangedCallback(with(&BorderlessPanel::forwardTreeSelection));
        c.setExpandCallback(with(&BorderlessPanel::forwardTreeExpand));
      });
    case kLabelKind:
      return copyAs<Label>(master, [&](Label& c) { c.setClickCallback(with(&BorderlessPanel::forwardLabelClick)); });
    case kPopupMenuKind:
      return copyAs<PopupMenu>(
          master, [&](PopupMenu& c) { c.setValueChangedCallback(with(&BorderlessPanel::forwardPopupMenuSelection)); });
    case kRadioButtonKind:
      return copyAs<RadioButton>(
          master, [&](RadioButton& c) { c.setClickCallback(with(&BorderlessPanel::forwardRadioClick)); });
    case kSliderKind:
      return copyAs<Slider>(
          master, [&](Slider& c) { c.setValueChangingCallback(with(&BorderlessPanel::forwardSliderChanging)); });
    // The stepper's up and down callbacks are both sent through the pop-up; the forwarding side
    // runs the master's callbacks directly.
    case kStepperKind:
      return copyAs<Stepper>(master, [&](Stepper& c) {
        c.setUpCallback(with(&BorderlessPanel::forwardStepperUp));
        c.setDownCallback(with(&BorderlessPanel::forwardStepperDown));
      });
    case kTextFieldKind:
      return copyAs<TextField>(master, [&](TextField& c) {
        c.setValueChangingCallback(with(&BorderlessPanel::forwardTextFieldTyping));
        c.setValueChangedCallback(with(&BorderlessPanel::forwardTextFieldChange));
      });
    case kTextViewKind:
      return copyAs<TextView>(master, [&](TextView& c) {
        c.setValueChangingCallback(with(&BorderlessPanel::forwardTextViewTyping));
        c.setValueChangedCallback(with(&BorderlessPanel::forwardTextViewChange));
      });
    case kWebViewKind: return copyAs<WebView>(master, [](WebView&) {});
    // An unknown type code makes no copy; the caller checks for null before listing it.
    default: return nullptr;
  }
}

// The kinds whose copy shows the master's text.
bool copiesText(uint32_t kind) {
  // Exactly these seven kinds take the master's text on each refresh; every other copy keeps the
  // text it was cloned with.
  return kind == kBoxKind || kind == kButtonKind || kind == kCheckboxKind || kind == kLabelKind ||
         kind == kRadioButtonKind || kind == kTextFieldKind || kind == kTextViewKind;
}

// The copy's rows become clones of the master's.
template <class Store>
void copyEntries(Store& copy, Store& master) {
  // `rows` takes the type of the master's entry store, so one template serves column views, combo
  // boxes and pop-up menus. When the master has no store, `rows` stays empty; null rows are
  // skipped.
  std::decay_t<decltype(*master.entries())> rows;
  if (const auto* source = master.entries())
    for (const auto* row : source->items())
      if (row) rows.pushBack(row->clone());
  // The copy's old rows go before the clones are set, so repeated refreshes never pile rows up.
  // With an empty `rows` the copy ends up with no entries.
  copy.clearEntries(true);
  copy.setEntries(rows, true);
}

// The vertical scroll position of a widget's native control, put back when this goes; nothing
// without the control.
class KeptScrollPosition {
 public:
  // The position is read only when the widget has a native control with a window handle; otherwise
  // the handle is null and the stored 0 is never used.
  explicit KeptScrollPosition(const Widget& widget)
      : window_(widget.nativeControl() ? widget.nativeControl()->GetSafeHwnd() : nullptr),
        position_(window_ ? GetScrollPos(window_, SB_VERT) : 0) {}
  // Puts the saved vertical position back and asks for a redraw (TRUE), once the caller's scope
  // ends.
  ~KeptScrollPosition() {
    if (window_) SetScrollPos(window_, SB_VERT, position_, TRUE);
  }
  // Copying is forbidden so the position is written back by one object only.
  KeptScrollPosition(const KeptScrollPosition&) = delete;
  KeptScrollPosition& operator=(const KeptScrollPosition&) = delete;

 private:
  HWND window_;
  int position_;
};

// The copy's tree becomes a clone of the master's, subtrees and expanded flags included, with the
// master's selection; the copy keeps its scroll position.
template <class View>
void copyTree(View& copy, View& master) {
  // Declared first so that its destructor runs after the entries are replaced and the selection is
  // set. The copy's scroll position is therefore restored after both steps, even if they moved it.
  const KeptScrollPosition scroll(copy);
  copy.clearEntries(true);
  copy.setEntries(cloneTrees(master.entries()), true);
  // The cloned tree has the master's shape, so the master's index path names the same row in the
  // copy.
  copy.selectIndexPath(master.selectedIndexPath());
}

template <class View>
void copyColumnWidths(View& copy, View& master) {
  // Both the widths and whether the user may change them follow the master.
  copy.setColumnWidths(master.columnWidths());
  copy.setColumnWidthsFixed(master.columnWidthsFixed());
}

template <class T>
void copyImages(T& copy, const T& master) {
  // Button, radio button and label copies share this, so image and SVG ids follow the master
  // alike.
  copy.setImageIds(master.imageIds());
  copy.setSvgIds(master.svgIds());
}

template <class T>
void copyTextStyle(T& copy, const T& master) {
  // Bold and italic only; labels, text fields and text views use it.
  copy.setBold(master.bold());
  copy.setItalic(master.italic());
}

// Calls `push` with both widgets as class T when both are.
template <class T, class Push>
void pushAs(Widget& copy, Widget& master, Push push) {
  // Both casts must succeed; if either widget is not a T, `push` does not run and nothing changes.
  T* typedCopy = dynamic_cast<T*>(&copy);
  T* typedMaster = dynamic_cast<T*>(&master);
  if (typedCopy && typedMaster) push(*typedCopy, *typedMaster);
}

template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  // Null is ignored, and a duplicate is kept out by a linear search. The vector keeps the order in
  // which items were first met, and `rebuild` builds the new groups and orders in that order.
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// `get` fills `master` from the copy-to-master map. The result is null for an unknown copy, a null
// master, a missing content panel or window, or a master no longer listed in the content window.
Widget* BorderlessPanel::masterOf(Widget* copy) const {
  Widget* master = nullptr;
  if (!copy || !copies_->get(copy, master) || !master || !content_ || !content_->window()) return nullptr;
  // A master the client has taken out of its panel is not touched any more.
  return content_->window()->widgets().contains(master) ? master : nullptr;
}

Widget* BorderlessPanel::copyOf(const Widget* master) const {
  // Walks the whole map to find a master's copy; null when that master has none.
  for (const auto& pair : copies_->items())
    if (pair.second == master) return pair.first;
  return nullptr;
}

// Members are taken out before the containers are deleted. `removeFirst` is called until it
// reports nothing left.
void BorderlessPanel::tearDownGroups() {
  // The pop-up owns its tab orders and radio groups; they go empty.
  for (TabOrder* order : tabOrders_->items()) {
    while (order->removeFirst()) {
    }
  }
  utils::deleteValues(*tabOrders_);
  for (RadioButtonGroup* group : radioGroups_->items()) {
    // The buttons are copied first because `remove` changes the group's own list while the loop
    // walks it.
    const std::list<RadioButton*> buttons = group->buttons().items();
    for (RadioButton* button : buttons) group->remove(button);
  }
  utils::deleteValues(*radioGroups_);
}

void BorderlessPanel::clearCopies() {
  if (window_) {
    // A copy of the list is walked for the same reason: `removeWidget` changes the window's list.
    const std::list<Widget*> shown = window_->widgets().items();
    for (Widget* widget : shown) window_->removeWidget(widget);
  }
  for (const auto& pair : copies_->items())
    if (pair.second) delete pair.first;  // a copy the pop-up made is its own
  // Both the map and the ordered list empty together, so `masterOf`, `copyOf` and `rebuild` find
  // no stale copy.
  copies_->clear();
  copyOrder_.clear();
}

// `content_` is set even when the panel is null or empty, and the pop-up is then left without
// copies. Groups are torn down before the copies are deleted, so no group or tab order still lists
// a deleted copy.
void BorderlessPanel::replaceContent(Panel* panel) {
  content_ = panel;
  tearDownGroups();
  clearCopies();
  if (!panel || !panel->window() || panel->window()->widgets().isEmpty()) return;
  // A master that makes no copy (null or unhandled kind) is skipped. `copyOrder_` keeps the
  // masters' order for placing and refreshing, whatever order the map keeps.
  for (Widget* master : panel->window()->widgets().items())
    if (Widget* copy = master ? makeCopy(*this, *master) : nullptr) {
      copies_->insert(copy, master);
      copyOrder_.push_back(copy);
    }
  for (Widget* copy : copyOrder_) {
    // The clone keeps the master's frame, so it is shifted by the margin both ways. With the
    // 3-unit margin, a master at (10, 20) gets a copy at (13, 23).
    copy->offsetFrame(kPopupMargin, kPopupMargin);
    if (window_) window_->addWidget(copy);
  }
  // Fills each copy from its master and rebuilds groups and tab orders, without resizing the
  // pop-up.
  rebuild(false);
}

// Copies master state into one copy on each refresh; a kind with no case below gets only the
// common properties.
void BorderlessPanel::pushState(Widget& copy, Widget& master) {
  // A custom widget shows its master's pixels and is not repainted where it stays.
  if (master.type() == kCustomWidgetKind) {
    // The mirror is given the margin as the point where the master's pixels are placed.
    pushAs<CustomWidget>(copy, master,
                         [](CustomWidget& c, CustomWidget& o) { c.mirror(o, aip::Point(kPopupMargin, kPopupMargin)); });
    return;
  }
  // The frame is reset from the master before the offset, so the margin never adds up over
  // refreshes: (10, 20) gives (13, 23) every time, not (16, 26).
  copy.setFrame(master.frame());
  copy.offsetFrame(kPopupMargin, kPopupMargin);
  if (copiesText(master.type())) copy.setText(master.text());
  copy.setEnabled(master.enabled());
  copy.setVisible(master.visible());
  copy.setTooltip(master.tooltip());
  switch (master.type()) {
    case kButtonKind:
      pushAs<Button>(copy, master, [](Button& c, Button& o) {
        c.setStyle(o.style());
        copyImages(c, o);
      });
      break;
    case kCheckboxKind: pushAs<Checkbox>(copy, master, [](Checkbox& c, Checkbox& o) { c.setState(o.state()); }); break;
    case kColumnViewKind:
      pushAs<ColumnView>(copy, master, [](ColumnView& c, ColumnView& o) {
        copyEntries(c, o);
        copyColumnWidths(c, o);
        // The selection is set after the rows are replaced, so the index refers to the new rows.
        c.selectIndex(o.selectedIndex());
      });
      break;
    case kComboBoxKind:
      pushAs<ComboBox>(copy, master, [](ComboBox& c, ComboBox& o) {
        copyEntries(c, o);
        // Combo boxes follow the master by selected text, not by index.
        c.selectText(o.selectedText());
      });
      break;
    case kColorWellKind:
      pushAs<ColorWell>(copy, master, [](ColorWell& c, ColorWell& o) { c.setColor(o.color()); });
      break;
    case kHierColumnViewKind:
      pushAs<HierColumnView>(copy, master, [](HierColumnView& c, HierColumnView& o) {
        copyTree(c, o);
        copyColumnWidths(c, o);
      });
      break;
    case kHierarchicalViewKind: pushAs<HierarchicalView>(copy, master, copyTree<HierarchicalView>); break;
    case kLabelKind:
      pushAs<Label>(copy, master, [this](Label& c, Label& o) {
        copyTextStyle(c, o);
        copyImages(c, o);
        c.setPopupContent(o.popupContent());
        // The linked field or view maps to its copy.
        Widget* linked = o.textField() ? static_cast<Widget*>(o.textField()) : o.textView();
        // When the linked widget has no copy in this pop-up, neither setter runs and the copy's
        // link stays as it was.
        Widget* linkedCopy = linked ? copyOf(linked) : nullptr;
        if (auto* field = dynamic_cast<TextField*>(linkedCopy))
          c.setTextField(field);
        else if (auto* view = dynamic_cast<TextView*>(linkedCopy))
          c.setTextView(view);
      });
      break;
    case kPopupMenuKind:
      pushAs<PopupMenu>(copy, master, [](PopupMenu& c, PopupMenu& o) {
        copyEntries(c, o);
        // Pop-up menus follow the master by selected entry id.
        c.selectId(o.selectedId());
      });
      break;
    case kRadioButtonKind:
      pushAs<RadioButton>(copy, master, [](RadioButton& c, RadioButton& o) {
        c.setState(o.state());
        copyImages(c, o);
      });
      break;
    case kSliderKind: pushAs<Slider>(copy, master, [](Slider& c, Slider& o) { c.setValue(o.value()); }); break;
    case kTextFieldKind:
      pushAs<TextField>(copy, master, [](TextField& c, TextField& o) { copyTextStyle(c, o); });
      break;
    case kTextViewKind: pushAs<TextView>(copy, master, [](TextView& c, TextView& o) { copyTextStyle(c, o); }); break;
    case kWebViewKind:
      // Only a new address is loaded: every forwarded event rebuilds.
      pushAs<WebView>(copy, master, [](WebView& c, WebView& o) {
        const std::string address = o.locationURL();
        if (c.locationURL() != address) c.navigate(address);
      });
      break;
    default: break;
  }
}

// Copies whose master is gone are skipped and keep their last state. The groups and tab orders of
// the remaining masters are collected while each copy is refreshed.
void BorderlessPanel::rebuild(bool resize) {
  tearDownGroups();
  std::vector<TabOrder*> masterOrders;
  std::vector<RadioButtonGroup*> masterGroups;
  for (Widget* copy : copyOrder_) {
    Widget* master = masterOf(copy);
    if (!master) continue;
    addOnce(masterOrders, master->tabOrder());
    // The type is checked first so the cast runs only on radio buttons.
    if (master->type() == kRadioButtonKind)
      if (auto* button = dynamic_cast<RadioButton*>(master)) addOnce(masterGroups, button->group());
    pushState(*copy, *master);
  }
  // The pop-up is the stored content size plus the margin on each side: 200×100 units become
  // 206×106. The origin is read first and set again after, so the top-left corner stays where it
  // was.
  if (resize && content_) {
    const aip::Point kept = origin();
    const aip::Size stored = content_->size();
    setSize(aip::Size(stored.width + 2 * kPopupMargin, stored.height + 2 * kPopupMargin));
    setOrigin(kept);
  }
  // The copies' groups list them in the order the masters' groups list the masters.
  for (RadioButtonGroup* masterGroup : masterGroups) {
    auto* group = new RadioButtonGroup();
    for (RadioButton* button : masterGroup->buttons().items())
      if (auto* copy = dynamic_cast<RadioButton*>(copyOf(button))) group->add(copy);
    radioGroups_->pushBack(group);
  }
  for (TabOrder* masterOrder : masterOrders) {
    auto* order = new TabOrder();
    for (Widget* widget : masterOrder->widgets().items())
      if (Widget* copy = copyOf(widget)) order->append(copy);
    tabOrders_->pushBack(order);
  }
}

}  // namespace pui
}  // namespace qen
