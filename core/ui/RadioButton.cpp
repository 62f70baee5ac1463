/*
 * Radio buttons wrap a platform radio button, and groups are shared handles over
 * __IntRadioGroupData, which holds the platform group, a set of member ids and a handle of the
 * selected button. A member's widget record keeps a heap RadioButtonGroup handle in its kindLink,
 * so each member keeps its group alive, while the group finds members again through the widget
 * registry by id. Adding moves a button out of its previous group first; removing drops its id and
 * its group handle, and releaseKind does the same when a button's last handle goes.
 * clearRadioGroupSelections drops every selected handle.
 */
#include "core/ui/RadioButton.h"

#include "core/geometry/ValueAccess.h"
#include "core/ui/Checkbox.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiRadioButton.h"

namespace qen {
namespace core {

template class WidgetHandle<RadioButton, pui::RadioButton>;

namespace {

// Keys start at 1 and grow by one for each group constructed, whether the framework runs or not.
uint32_t nextRadioGroupId() {
  static uint32_t counter = 0;
  return ++counter;
}

pui::RadioButton* platformButton(const RadioButton& button) { return button.platformAs<pui::RadioButton>(); }

// Reads the button's record without checks; addRadioButton calls it only after a platform button
// was found.
RadioButtonGroup* groupLink(const RadioButton& button) {
  return static_cast<RadioButtonGroup*>(button.container->data->kindLink);
}

}  // namespace

RadioButton::RadioButton() = default;

RadioButton::RadioButton(const Point& location, const std::string& title, double width, int32_t state) {
  // When the framework is not running the handle stays empty and the accessors below return their
  // defaults.
  if (WidgetHandles::running())
    adopt(new pui::RadioButton(__IntValueAccess::push(location), width, title, normalizedToggleState(state)));
}

// The kindLink holds this button's own group handle; the button's id leaves the group's set, then
// that handle is deleted, which may release the group.
void RadioButton::releaseKind(__IntWidgetData& data) {
  auto* group = static_cast<RadioButtonGroup*>(data.kindLink);
  if (!group) return;
  __IntRadioGroupData* groupData = group->container ? group->container->data : nullptr;
  if (groupData && data.platformWidget) groupData->memberIds.erase(static_cast<int16_t>(data.platformWidget->id()));
  replaceKindLink<RadioButtonGroup>(data.kindLink, nullptr);
}

std::string RadioButton::text() const {
  pui::RadioButton* button = typed();
  return button ? button->text() : std::string();
}

void RadioButton::setText(const std::string& text) {
  if (pui::RadioButton* button = typed()) button->setText(text);
}

int32_t RadioButton::state() const {
  pui::RadioButton* button = typed();
  return button ? normalizedToggleState(button->state()) : 0;
}

void RadioButton::setState(int32_t state) {
  if (pui::RadioButton* button = typed()) button->setState(normalizedToggleState(state));
}

void RadioButton::setChecked(bool checked) { setState(checked ? pui::kToggleOn : pui::kToggleOff); }

bool RadioButton::platformFlag() const {
  pui::RadioButton* button = typed();
  return button && button->platformFlag();
}

RadioButtonGroup* RadioButton::radioButtonGroup() const {
  // A non-null typed() means container and data exist before kindLink is read.
  return typed() ? static_cast<RadioButtonGroup*>(container->data->kindLink) : nullptr;
}

__IntRadioGroupData::__IntRadioGroupData() : platformGroup(std::make_unique<pui::RadioButtonGroup>()) {}

// The selected button's handle is released before the platform group goes.
__IntRadioGroupData::~__IntRadioGroupData() {
  memberIds.clear();
  selectedButton.reset();
  platformGroup.reset();
}

// The container gets a fresh key even when not running; the data is adopted only when running.
RadioButtonGroup::RadioButtonGroup() : container(RadioGroupHandles::makeEmpty(nextRadioGroupId())) {
  if (RadioGroupHandles::running()) RadioGroupHandles::adopt(container, new __IntRadioGroupData(), container->key);
}

RadioButtonGroup::RadioButtonGroup(const RadioButtonGroup& other)
    : container(RadioGroupHandles::share(other.container)) {}

RadioButtonGroup::RadioButtonGroup(__IntRadioGroupContainer* shared) : container(RadioGroupHandles::share(shared)) {}

RadioButtonGroup::~RadioButtonGroup() { RadioGroupHandles::release(container); }

RadioButtonGroup& RadioButtonGroup::operator=(const RadioButtonGroup& other) {
  RadioGroupHandles::assign(container, other.container, &other == this);
  return *this;
}

bool RadioButtonGroup::operator==(const RadioButtonGroup& other) const {
  return RadioGroupHandles::equal(container, other.container);
}

bool RadioButtonGroup::operator!=(const RadioButtonGroup& other) const { return !(*this == other); }

bool RadioButtonGroup::hasRadioButton(const RadioButton& button) const {
  __IntRadioGroupData* held = data();
  pui::RadioButton* platform = platformButton(button);
  // Membership is judged by the platform group, not by memberIds.
  return held && platform && held->platformGroup->contains(platform);
}

void RadioButtonGroup::addRadioButton(const RadioButton& button) {
  __IntRadioGroupData* held = data();
  pui::RadioButton* platform = platformButton(button);
  if (!held || !platform || hasRadioButton(button)) return;
  // Out of its old group first, so that it belongs to one group only.
  if (RadioButtonGroup* old = groupLink(button)) {
    // A copy, because removeRadioButtonOf deletes the handle old points to; the copy also keeps
    // the old group alive through that call.
    const RadioButtonGroup previous(*old);
    previous.removeRadioButtonOf(button);
  }
  // The button now holds a handle of this group, which keeps the group alive as long as the button
  // keeps it.
  replaceKindLink(button.container->data->kindLink, std::make_unique<RadioButtonGroup>(*this));
  held->memberIds.insert(static_cast<int16_t>(platform->controlId()));
  held->platformGroup->add(platform);
}

void RadioButtonGroup::removeRadioButton(const RadioButton& button) { removeRadioButtonOf(button); }

// Const, so it can run on the copy that addRadioButton makes. The selection is left alone.
void RadioButtonGroup::removeRadioButtonOf(const RadioButton& button) const {
  __IntRadioGroupData* held = data();
  pui::RadioButton* platform = platformButton(button);
  if (!held || !platform || !held->platformGroup->contains(platform)) return;
  held->platformGroup->remove(platform);
  held->memberIds.erase(static_cast<int16_t>(platform->id()));
  // Last step, because this call may run on the very handle deleted here, as through
  // radioButtonGroup()->removeRadioButton(...).
  replaceKindLink<RadioButtonGroup>(button.container->data->kindLink, nullptr);
}

std::vector<std::shared_ptr<RadioButton>> RadioButtonGroup::radioButtons() const {
  std::vector<std::shared_ptr<RadioButton>> buttons;
  __IntRadioGroupData* held = data();
  auto* registry = WidgetHandles::registry();
  if (!held || !registry) return buttons;
  // The set is ordered, so buttons come back in ascending id order; ids the registry no longer
  // knows, or whose widget is not a radio button, are skipped.
  for (int16_t id : held->memberIds) {
    __IntWidgetContainer* found = nullptr;
    if (!registry->get(static_cast<uint16_t>(id), found) || !found || !found->data ||
        !dynamic_cast<pui::RadioButton*>(found->data->platformWidget))
      continue;
    auto button = std::make_shared<RadioButton>();
    // The new handle shares the found container in place of its own empty one.
    shareInstead(*button, found);
    buttons.push_back(button);
  }
  return buttons;
}

const RadioButton* RadioButtonGroup::selectedRadioButton() const {
  __IntRadioGroupData* held = data();
  return held ? held->selectedButton.get() : nullptr;
}

void RadioButtonGroup::setSelectedRadioButton(const RadioButton& button) {
  __IntRadioGroupData* held = data();
  pui::RadioButton* platform = platformButton(button);
  if (!held || !platform) return;
  // The group keeps its own handle of the button, which need not be a member; the platform group
  // takes it as default button.
  held->selectedButton = std::make_unique<RadioButton>(button);
  held->platformGroup->setDefaultButton(platform);
}

void RadioButtonGroup::clearSelection() {
  __IntRadioGroupData* held = data();
  if (!held) return;
  // Moved out so the stored handle is already null; it is released only on return, after the
  // platform group has dropped its default button.
  const std::unique_ptr<RadioButton> selected = std::move(held->selectedButton);
  held->platformGroup->setDefaultButton(nullptr);
}

void clearRadioGroupSelections() {
  auto* registry = RadioGroupHandles::registry();
  if (!registry) return;
  // Handles keep every group alive while the selections go.
  std::vector<std::unique_ptr<RadioButtonGroup>> groups;
  // Handles are taken for all groups before any selection is cleared, so releases that may follow
  // do not run while the registry is being walked.
  for (const auto& entry : registry->items()) groups.emplace_back(new RadioButtonGroup(entry.second));
  for (const std::unique_ptr<RadioButtonGroup>& group : groups) group->clearSelection();
}

}  // namespace core
}  // namespace qen
