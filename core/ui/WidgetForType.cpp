// The platform kinds, the type codes they give and the handle class the lookup makes for each.

#include "core/ui/Box.h"
#include "core/ui/Button.h"
#include "core/ui/Checkbox.h"
#include "core/ui/ColorWell.h"
#include "core/ui/ColumnView.h"
#include "core/ui/ComboBox.h"
#include "core/ui/CustomWidget.h"
#include "core/ui/HierarchicalColumnView.h"
#include "core/ui/HierarchicalView.h"
#include "core/ui/Label.h"
#include "core/ui/ListView.h"
#include "core/ui/PopupMenu.h"
#include "core/ui/RadioButton.h"
#include "core/ui/Slider.h"
#include "core/ui/TextField.h"
#include "core/ui/TextView.h"
#include "core/ui/WebView.h"
#include "core/ui/Widget.h"
#include "qen_pui/Sources/qenpuiBox.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace core {

namespace {

template <class H>
Widget* makeEmpty(pui::Widget*) {
  return new H();
}

// A platform box flagged as divider is a divider.
Widget* makeBoxOrDivider(pui::Widget* platformWidget) {
  auto* box = dynamic_cast<pui::Box*>(platformWidget);
  if (!box) return nullptr;
  return box->isDivider() ? static_cast<Widget*>(new Divider()) : new Box();
}

// A platform tree flagged as a flat list stands behind a list view.
Widget* makeTreeOrList(pui::Widget* platformWidget) {
  auto* tree = dynamic_cast<pui::HierarchicalView*>(platformWidget);
  if (!tree) return nullptr;
  return tree->flatList() ? static_cast<Widget*>(new ListView()) : new HierarchicalView();
}

struct KindRow {
  uint32_t kind;
  uint32_t type;
  // A new empty handle of the kind's class; null while the class does not exist.
  Widget* (*makeHandle)(pui::Widget* platformWidget);
};

const KindRow kKinds[] = {
    {pui::kBoxKind, kBoxWidgetType, &makeBoxOrDivider},
    {pui::kButtonKind, kButtonWidgetType, &makeEmpty<Button>},
    {pui::kCheckboxKind, kCheckboxWidgetType, &makeEmpty<Checkbox>},
    {pui::kColumnViewKind, kColumnViewWidgetType, &makeEmpty<ColumnView>},
    {pui::kComboBoxKind, kComboBoxWidgetType, &makeEmpty<ComboBox>},
    {pui::kColorWellKind, kColorWellWidgetType, &makeEmpty<ColorWell>},
    {pui::kCustomWidgetKind, kCustomWidgetType, &makeEmpty<CustomWidget>},
    {pui::kHierColumnViewKind, kHierarchicalColumnViewWidgetType, &makeEmpty<HierarchicalColumnView>},
    {pui::kHierarchicalViewKind, kHierarchicalViewWidgetType, &makeTreeOrList},
    {pui::kLabelKind, kLabelWidgetType, &makeEmpty<Label>},
    {pui::kListViewKind, kListViewWidgetType, &makeEmpty<ListView>},
    {pui::kPopupMenuKind, kPopupMenuWidgetType, &makeEmpty<PopupMenu>},
    {pui::kRadioButtonKind, kRadioButtonWidgetType, &makeEmpty<RadioButton>},
    {pui::kSliderKind, kSliderWidgetType, &makeEmpty<Slider>},
    {pui::kStepperKind, kStepperWidgetType, &makeEmpty<Stepper>},
    {pui::kTextFieldKind, kTextFieldWidgetType, &makeEmpty<TextField>},
    {pui::kTextViewKind, kTextViewWidgetType, &makeEmpty<TextView>},
    {pui::kWebViewKind, kWebViewWidgetType, &makeEmpty<WebView>},
};

const KindRow* rowOf(uint32_t kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

uint32_t widgetTypeOfKind(uint32_t kind) {
  const KindRow* row = rowOf(kind);
  return row ? row->type : kNoWidgetType;
}

bool widgetForType(pui::Widget* platformWidget, Widget** handle, __IntWidgetContainer** container) {
  if (!platformWidget || !handle || !container || !WidgetHandles::running()) return false;
  const KindRow* row = rowOf(platformWidget->type());
  Widget* made = row && row->makeHandle ? row->makeHandle(platformWidget) : nullptr;
  if (!made) return false;
  *handle = made;
  __IntWidgetContainer* found = nullptr;
  auto* registry = WidgetHandles::registry();
  if (registry->get(platformWidget->id(), found) && found) {
    *container = found;  // the caller adds its handle's reference
    return true;
  }
  // A platform widget nobody registered stays its maker's. No handle holds the container yet: the
  // caller's reference is its first.
  auto* unregistered = WidgetHandles::makeEmpty();
  unregistered->count.release();
  unregistered->data = new __IntWidgetData(platformWidget, false);
  *container = unregistered;
  return true;
}

}  // namespace core
}  // namespace qen
