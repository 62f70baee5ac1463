// The handlers the pop-up installs on its copies: the user's value goes from the copy to its master,
// the master's event runs the client's callback, and the copies are refreshed afterwards.
#include "qen_pui/Sources/qenpuiBorderlessPanel.h"
#include "qen_pui/Sources/qenpuiButton.h"
#include "qen_pui/Sources/qenpuiCheckbox.h"
#include "qen_pui/Sources/qenpuiColorWell.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiComboBox.h"
#include "qen_pui/Sources/qenpuiCustomWidget.h"
#include "qen_pui/Sources/qenpuiHierColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiLabel.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"
#include "qen_pui/Sources/qenpuiSlider.h"
#include "qen_pui/Sources/qenpuiTextField.h"
#include "qen_pui/Sources/qenpuiTextView.h"
#include "qen_pui/Sources/qenpuiViewSources.h"

namespace qen {
namespace pui {

namespace {

// Null-safe: a missing callback is skipped.
void execute(core::Callback* callback) {
  if (callback) callback->execute();
}

// The trigger character goes over; the master's trigger modifiers stay its own.
void passTrigger(const TextField& copy, TextField& master) {
  // Only the trigger text is passed; the master's own trigger modifiers are given back to it
  // unchanged.
  master.setTrigger(copy.triggerText(), master.triggerModifiers());
}
void passTrigger(const TextView& copy, TextView& master) { master.setTriggerText(copy.triggerText()); }

// The text rows: the master takes the copy's text and trigger; the copy keeps its selection.
template <class T, class Fire>
void forwardText(T& copy, T& master, bool keepSelection, Fire fire) {
  // When the copy reports no selection, (0, 0) is kept. On typing, the selection is read before
  // the master changes and set again after the master's callback has run.
  int32_t start = 0, length = 0;
  if (keepSelection && !copy.selection(start, length)) start = length = 0;
  passTrigger(copy, master);
  master.setText(copy.text());
  fire(master);
  if (keepSelection) copy.select(start, length);
}

}  // namespace

template <class T, class Steps>
void BorderlessPanel::forward(Widget* UIPluginData::*source, uint32_t kind, bool rebuildAfter, Steps steps) {
  // Without plugin data the source is null, and `forwardFrom` then does nothing.
  UIPluginData* data = uiPluginData();
  forwardFrom<T>(data ? data->*source : nullptr, kind, rebuildAfter, steps);
}

template <class T, class Steps>
void BorderlessPanel::forwardFrom(Widget* sourceWidget, uint32_t kind, bool rebuildAfter, Steps steps) {
  // Nothing happens unless the source is of the expected kind, is one of this pop-up's copies with
  // a still-listed master of the same kind, and both casts succeed.
  if (!sourceWidget || sourceWidget->type() != kind) return;
  Widget* masterWidget = masterOf(sourceWidget);
  if (!masterWidget || masterWidget->type() != kind) return;
  T* copy = dynamic_cast<T*>(sourceWidget);
  T* master = dynamic_cast<T*>(masterWidget);
  if (!copy || !master) return;
  // Held for the whole of `steps` and the rebuild that may follow, since it lives until the
  // function returns.
  ForwardedEvent running(*this);
  steps(*copy, *master);
  // A pop-up its client has disposed of meanwhile is hidden and waits for deletion.
  if (rebuildAfter && !disposePending_) rebuild(true);
}

// `style` stays normal when the forward does not happen, so the pop-up is hidden only after a real
// click of a cancel or default button, after the rebuild.
void BorderlessPanel::forwardButtonClick() {
  int32_t style = kNormalButtonStyle;
  forward<Button>(&UIPluginData::clickSource, kButtonKind, true, [&style](Button& copy, Button& master) {
    style = copy.style();
    master.click();
  });
  if (style == kCancelButtonStyle || style == kDefaultButtonStyle) hide();
}

void BorderlessPanel::forwardCheckboxClick() {
  // The copy's new state is set on the master before its click, so the client's callback reads the
  // state the user chose.
  forward<Checkbox>(&UIPluginData::clickSource, kCheckboxKind, true, [](Checkbox& copy, Checkbox& master) {
    master.setState(copy.state());
    master.click();
  });
}

void BorderlessPanel::forwardColorWellChange() {
  forward<ColorWell>(&UIPluginData::valueChangedSource, kColorWellKind, true, [](ColorWell& copy, ColorWell& master) {
    master.setColor(copy.color());
    master.valueChanged();
  });
}

// The master's row with the id of the copy's clicked row is the clicked one.
void BorderlessPanel::forwardColumnCellClick() {
  // The source comes from the view sources, not from a plugin data member, so `forwardFrom` is
  // called directly. No clicked row on the copy means no click on the master.
  forwardFrom<ColumnView>(viewSource(ViewEvent::cellClick), kColumnViewKind, true,
                          [](ColumnView& copy, ColumnView& master) {
                            if (const BaseColumnEntryData* clicked = copy.clickedEntry())
                              master.cellClicked(master.entryById(clicked->id()), copy.clickedColumn());
                          });
}

void BorderlessPanel::forwardColumnSelection() {
  forward<ColumnView>(&UIPluginData::valueChangedSource, kColumnViewKind, true,
                      [](ColumnView& copy, ColumnView& master) {
                        // Selection passes by index; the copy's rows are clones of the master's,
                        // in the same order.
                        master.selectIndex(copy.selectedIndex());
                        master.valueChanged();
                      });
}

// Rebuilds; while the user types free text the copy's caret and selection survive it.
void BorderlessPanel::rebuildKeepingCaret(ComboBox& copy) {
  // Free typing means no item index (below 0) together with a readable selection. That selection
  // is set again after `rebuild(true)` has rewritten the copy's text.
  int32_t start = 0, length = 0;
  const bool typing = copy.selectedIndex() < 0 && copy.selection(start, length);
  rebuild(true);
  if (typing) copy.select(start, length);
}

void BorderlessPanel::forwardComboChange() {
  // Rebuild after is false because the steps rebuild on their own, keeping the caret. They do it
  // only under the same pending-disposal check that `forwardFrom` uses.
  forward<ComboBox>(&UIPluginData::valueChangedSource, kComboBoxKind, false, [this](ComboBox& copy, ComboBox& master) {
    master.selectIndex(copy.selectedIndex());
    master.selectText(copy.selectedText());
    master.valueChanged();
    if (!disposePending_) rebuildKeepingCaret(copy);
  });
}

void BorderlessPanel::forwardComboTyping() {
  forward<ComboBox>(&UIPluginData::valueChangingSource, kComboBoxKind, false, [this](ComboBox& copy, ComboBox& master) {
    master.selectText(copy.selectedText());
    master.valueChanging();
    if (!disposePending_) rebuildKeepingCaret(copy);
  });
}

// `event` indexes the custom event sources. The copy's mouse state goes to the master before
// `fire` runs, so the master handles the event at the copy's position; the bool that `fire`
// returns is ignored.
void BorderlessPanel::forwardCustomEvent(size_t event, bool (CustomWidget::*fire)()) {
  UIPluginData* data = uiPluginData();
  forwardFrom<CustomWidget>(data ? data->customEventSources[event] : nullptr, kCustomWidgetKind, true,
                            [fire](CustomWidget& copy, CustomWidget& master) {
                              master.copyMouseState(copy);
                              (master.*fire)();
                            });
}

// Each mouse handler differs only in its source slot and the master's method.
void BorderlessPanel::forwardCustomMouseEnter() { forwardCustomEvent(kMouseEnterEvent, &CustomWidget::mouseEntered); }
void BorderlessPanel::forwardCustomMouseMove() { forwardCustomEvent(kMouseMoveEvent, &CustomWidget::onMouseMove); }
void BorderlessPanel::forwardCustomMouseLeave() { forwardCustomEvent(kMouseLeaveEvent, &CustomWidget::mouseExited); }
void BorderlessPanel::forwardCustomMouseDown() { forwardCustomEvent(kMouseDownEvent, &CustomWidget::onMouseDown); }
void BorderlessPanel::forwardCustomMouseDrag() { forwardCustomEvent(kMouseDragEvent, &CustomWidget::onMouseDrag); }
void BorderlessPanel::forwardCustomMouseUp() { forwardCustomEvent(kMouseUpEvent, &CustomWidget::onMouseUp); }

// The master draws on its own window; the copy shows its pixels. No refresh follows.
void BorderlessPanel::forwardCustomDraw() {
  // The draw source is read from the plugin data directly because it is an array slot, not a
  // widget member.
  UIPluginData* data = uiPluginData();
  forwardFrom<CustomWidget>(data ? data->customEventSources[kDrawEvent] : nullptr, kCustomWidgetKind, false,
                            [](CustomWidget& copy, CustomWidget& master) {
                              master.copyMouseState(copy);
                              copy.drawThrough(master);
                            });
}

void BorderlessPanel::forwardLabelClick() {
  // A copy with pop-up content opens its own child pop-up instead.
  UIPluginData* data = uiPluginData();
  // The master is looked up before forwarding to choose whether to rebuild. A label with pop-up
  // content gets neither a click nor a rebuild, and without a master the forward returns anyway.
  auto* master = dynamic_cast<Label*>(data ? masterOf(data->clickSource) : nullptr);
  const bool rebuildAfter = master && !master->popupContent();
  forward<Label>(&UIPluginData::clickSource, kLabelKind, rebuildAfter, [](Label&, Label& label) {
    if (!label.popupContent()) label.click();
  });
}

void BorderlessPanel::forwardPopupMenuSelection() {
  // Selection passes by index; the master then fires its value change.
  forward<PopupMenu>(&UIPluginData::valueChangedSource, kPopupMenuKind, true, [](PopupMenu& copy, PopupMenu& master) {
    master.selectIndex(copy.selectedIndex());
    master.valueChanged();
  });
}

void BorderlessPanel::forwardRadioClick() {
  forward<RadioButton>(&UIPluginData::clickSource, kRadioButtonKind, true, [](RadioButton& copy, RadioButton& master) {
    // The state is set before the click, as for checkboxes.
    master.setState(copy.state());
    master.click();
  });
}

void BorderlessPanel::forwardSliderChanging() {
  forward<Slider>(&UIPluginData::valueChangingSource, kSliderKind, true, [](Slider& copy, Slider& master) {
    // Every intermediate slider value reaches the master and rebuilds the copies.
    master.setValue(copy.value());
    master.valueChanging();
  });
}

void BorderlessPanel::forwardStepperUp() {
  // The copy has no state to pass; the master's up callback runs directly and is skipped when
  // null.
  forward<Stepper>(&UIPluginData::clickSource, kStepperKind, true,
                   [](Stepper&, Stepper& master) { execute(master.upCallback()); });
}

void BorderlessPanel::forwardStepperDown() {
  forward<Stepper>(&UIPluginData::clickSource, kStepperKind, true,
                   [](Stepper&, Stepper& master) { execute(master.downCallback()); });
}

void BorderlessPanel::forwardTextFieldChange() {
  // A finished edit rebuilds; the copy's selection is not kept.
  forward<TextField>(&UIPluginData::valueChangedSource, kTextFieldKind, true, [](TextField& copy, TextField& master) {
    forwardText(copy, master, false, [](TextField& field) { field.valueChanged(); });
  });
}

void BorderlessPanel::forwardTextFieldTyping() {
  // Typing does not rebuild, so the copy keeps its text and caret while the master follows each
  // keystroke.
  forward<TextField>(&UIPluginData::valueChangingSource, kTextFieldKind, false, [](TextField& copy, TextField& master) {
    forwardText(copy, master, true, [](TextField& field) { field.valueChanging(); });
  });
}

void BorderlessPanel::forwardTextViewChange() {
  forward<TextView>(&UIPluginData::valueChangedSource, kTextViewKind, true, [](TextView& copy, TextView& master) {
    forwardText(copy, master, false, [](TextView& view) { view.valueChanged(); });
  });
}

void BorderlessPanel::forwardTextViewTyping() {
  forward<TextView>(&UIPluginData::valueChangingSource, kTextViewKind, false, [](TextView& copy, TextView& master) {
    forwardText(copy, master, true, [](TextView& view) { view.valueChanging(); });
  });
}

namespace {

// The master's entry at the id path of the copy's entry; none when the master has no entry there.
template <class View, class Record>
Record* masterEntry(const View& master, const Record* copyEntry) {
  // Null when the copy's entry is null or the master has no entry at that id path.
  return copyEntry ? master.entryByPath(copyEntry->idPath()) : nullptr;
}

// The tree rows: the master selects the copy's index path.
template <class View>
void forwardTreeSelectionOf(View& copy, View& master) {
  // The copy's tree is a clone of the master's, so its index path names the master's matching row.
  master.selectIndexPath(copy.selectedIndexPath());
  master.valueChanged();
}

// The master's entry of the copy's expanded entry takes its expanded state; the master's expand
// callback runs also when there is no such entry.
template <class View>
void forwardTreeExpansionOf(View& copy, View& master) {
  // `expanded` may be null. `masterEntry` then gives null and only `fireExpanded(nullptr)` runs.
  const auto* expanded = copy.expandedEntry();
  auto* entry = masterEntry(master, expanded);
  if (entry) {
    entry->setExpanded(expanded->expanded());
    // The master updates after the flag changes, so its view shows the new expanded state before
    // its callback fires.
    master.update();
  }
  master.fireExpanded(entry);
}

}  // namespace

void BorderlessPanel::forwardTreeColumnCellClick() {
  forwardFrom<HierColumnView>(viewSource(ViewEvent::cellClick), kHierColumnViewKind, true,
                              [](HierColumnView& copy, HierColumnView& master) {
                                // The clicked entry is matched by id path and may be null; the
                                // master's cell-click still fires with it.
                                master.fireCellClick(masterEntry(master, copy.clickedEntry()), copy.clickedColumn());
                              });
}

void BorderlessPanel::forwardTreeColumnExpand() {
  // Expansion goes through the shared template, so hierarchical column views and hierarchical
  // views forward it the same way.
  forwardFrom<HierColumnView>(viewSource(ViewEvent::expand), kHierColumnViewKind, true,
                              forwardTreeExpansionOf<HierColumnView>);
}

void BorderlessPanel::forwardTreeColumnSelection() {
  forward<HierColumnView>(&UIPluginData::valueChangedSource, kHierColumnViewKind, true,
                          forwardTreeSelectionOf<HierColumnView>);
}

void BorderlessPanel::forwardTreeExpand() {
  forwardFrom<HierarchicalView>(viewSource(ViewEvent::expand), kHierarchicalViewKind, true,
                                forwardTreeExpansionOf<HierarchicalView>);
}

void BorderlessPanel::forwardTreeSelection() {
  forward<HierarchicalView>(&UIPluginData::valueChangedSource, kHierarchicalViewKind, true,
                            forwardTreeSelectionOf<HierarchicalView>);
}

}  // namespace pui
}  // namespace qen
