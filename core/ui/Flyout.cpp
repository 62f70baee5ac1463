/*
 * Implements the flyout: a popup menu handle whose kind link is swapped for a flyout record that
 * holds the entries, the checked states set while unattached, and a handle of the panel it is
 * attached to. attach gives the panel's window a handle that does not keep the flyout alive,
 * points the platform panel at the menu and its value-changed callback, and replays the saved
 * checked states; detach undoes this only while the panel still holds this flyout. Entry
 * operations go to the menu; checked operations go to the attached platform panel, or else to the
 * record.
 */
#include "core/ui/Flyout.h"

#include "core/plugin/EnumConverters.h"
#include "core/ui/Panel.h"
#include "qen_pui/Sources/qenpuiPanel.h"
#include "qen_pui/Sources/qenpuiPopupMenu.h"

namespace qen {
namespace core {

namespace {

__IntFlyoutData* recordOf(const __IntWidgetContainer* container) {
  const __IntWidgetData* data = container ? container->data : nullptr;
  // The kind link is stored as an __IntPopupData pointer, so the dynamic_cast picks out flyout
  // records and answers null for a plain popup menu's list.
  return data && data->kindLink ? dynamic_cast<__IntFlyoutData*>(static_cast<__IntPopupData*>(data->kindLink))
                                : nullptr;
}

pui::PopupMenu* popupOf(const __IntWidgetContainer* container) {
  const __IntWidgetData* data = container ? container->data : nullptr;
  return data ? dynamic_cast<pui::PopupMenu*>(data->platformWidget) : nullptr;
}

__IntPanelWindow* holderOf(const Panel* panel) {
  const __IntWindowData* data = panel && panel->container ? panel->container->data : nullptr;
  // Only a window record of type 1 whose platform window is an __IntPanelWindow gives a holder.
  return data && data->windowType == 1 ? dynamic_cast<__IntPanelWindow*>(data->platformWindow.get()) : nullptr;
}

}  // namespace

// --- Record ---------------------------------------------------------------------------------

__IntFlyoutData::__IntFlyoutData() : __IntPopupData(false) {}

__IntFlyoutData::~__IntFlyoutData() { detach(); }

void __IntFlyoutData::detach() {
  // Moving the panel out empties attachedPanel whatever follows, and the panel handle is deleted
  // when this returns.
  std::unique_ptr<Panel> panel = std::move(attachedPanel);
  __IntPanelWindow* holder = holderOf(panel.get());
  // The panel forgets the flyout only when it is this one's.
  if (holder && holder->flyout() && recordOf(holder->flyout()->container()) == this) {
    if (pui::Panel* platform = holder->get()) platform->setFlyout(nullptr);
    holder->forgetFlyout();
  }
}

void __IntFlyoutData::detach(Flyout& flyout) {
  if (__IntFlyoutData* record = recordOf(flyout.container())) record->detach();
}

void __IntFlyoutData::attach(const Flyout& flyout, const Panel& panel, __IntPanelWindow& holder) {
  // The flyout set before is detached and its handle deleted.
  if (Flyout* previous = holder.flyout()) {
    if (__IntFlyoutData* old = recordOf(previous->container())) old->detach();
    holder.forgetFlyout();
  }
  if (!flyout.container()) return;
  auto* kept = new Flyout(flyout);
  kept->container()->count.release();  // the panel's handle does not keep the flyout alive
  // The holder keeps this handle even when the steps below stop early for want of a record or
  // popup.
  holder.setFlyout(kept);
  __IntFlyoutData* record = recordOf(flyout.container());
  pui::PopupMenu* popup = popupOf(flyout.container());
  if (!record || !popup) return;
  pui::Panel* platform = holder.get();
  platform->setFlyout(popup);
  // Only the callback set by now is copied; setValueChangedCallback also pushes later ones to the
  // attached panel.
  if (Callback* callback = popup->valueChangedCallback()) platform->setFlyoutCallback(cloneCallback(*callback));
  record->attachedPanel = std::make_unique<Panel>(panel);
  // attachedPanel is set first so the replay below goes through setEntryChecked to the platform
  // panel instead of back into this map; the map is moved out and cleared before the replay.
  const std::map<std::string, bool> states = std::move(record->checkedStates);
  record->checkedStates.clear();
  for (const auto& state : states) kept->setEntryChecked(state.first, state.second);
}

// --- Handle ---------------------------------------------------------------------------------

Flyout::Flyout() : Flyout(std::vector<PopupEntry>()) {}

// The menu is made at the origin with zero width; when it gets no record, as when the plug-in is
// not running, the flyout stays a plain handle.
Flyout::Flyout(const std::vector<PopupEntry>& entries) : menu_(Point(0, 0), 0, entries) {
  __IntWidgetData* data = menu_.container ? menu_.container->data : nullptr;
  if (!data || !data->kindLink) return;
  // The popup menu's entry list becomes the flyout record's.
  std::unique_ptr<__IntPopupData> list(static_cast<__IntPopupData*>(data->kindLink));
  auto* record = new __IntFlyoutData();
  record->entries = std::move(list->entries);
  // Stored as an __IntPopupData pointer so recordOf's cast recovers it.
  data->kindLink = static_cast<__IntPopupData*>(record);
}

Flyout::Flyout(const Flyout& other) : menu_(other.menu_) {}

Flyout::~Flyout() = default;

Flyout& Flyout::operator=(const Flyout& other) {
  // A source without a container leaves this flyout as it was.
  if (&other != this && other.menu_.container) menu_ = other.menu_;
  return *this;
}

__IntFlyoutData* Flyout::record() const { return recordOf(menu_.container); }

pui::Panel* Flyout::attachedPlatform() const {
  __IntFlyoutData* flyout = record();
  __IntPanelWindow* holder = flyout ? holderOf(flyout->attachedPanel.get()) : nullptr;
  return holder ? holder->get() : nullptr;
}

int32_t Flyout::selectedIndex() const { return menu_.selectedIndex(); }
std::string Flyout::selectedID() const { return menu_.selectedID(); }
std::string Flyout::selectedText() const { return menu_.selectedText(); }
PopupEntry* Flyout::selectedEntry() const { return menu_.selectedEntry(); }
bool Flyout::selectedUserData(void*& data) const { return menu_.selectedUserData(data); }
PopupEntries* Flyout::entries() const { return menu_.entries(); }
void Flyout::setEntries(const std::vector<PopupEntry>& entries) { menu_.setEntries(entries); }
bool Flyout::hasEntry(const std::string& id) const { return menu_.hasEntry(id); }
std::shared_ptr<PopupEntry> Flyout::entryWithID(const std::string& id) const { return menu_.entryWithID(id); }
bool Flyout::pushEntry(const PopupEntry& entry) { return menu_.pushEntry(entry); }
bool Flyout::popEntry(PopupEntry& out) { return menu_.popEntry(out); }
bool Flyout::insertEntry(const std::string& afterId, const PopupEntry& entry) {
  return menu_.insertEntry(afterId, entry);
}
bool Flyout::removeEntry(const std::string& id, PopupEntry& out) { return menu_.removeEntry(id, out); }
void Flyout::clearEntries() { menu_.clearEntries(); }
void Flyout::valueChanged() { menu_.valueChanged(); }
Callback* Flyout::valueChangedCallback() const { return menu_.valueChangedCallback(); }

Panel* Flyout::panel() const {
  __IntFlyoutData* flyout = record();
  return flyout ? flyout->attachedPanel.get() : nullptr;
}

void Flyout::setValueChangedCallback(const Callback& callback) {
  // Nothing is stored when the menu has no platform popup.
  if (!popupOf(menu_.container)) return;
  menu_.setValueChangedCallback(callback);
  if (pui::Panel* platform = attachedPlatform()) platform->setFlyoutCallback(cloneCallback(callback));
}

Callback* Flyout::panelCallback() const {
  pui::Panel* platform = attachedPlatform();
  return platform ? platform->panelCallback() : nullptr;
}

void Flyout::setPanelCallback(const Callback& callback) {
  // Unattached, the callback is dropped rather than kept for a later attach.
  if (pui::Panel* platform = attachedPlatform()) platform->setPanelCallback(cloneCallback(callback));
}

bool Flyout::entryChecked(const std::string& id) const {
  // Unattached, an id never set reads false.
  if (pui::Panel* platform = attachedPlatform()) return platform->flyoutItemChecked(id);
  __IntFlyoutData* flyout = record();
  if (!flyout) return false;
  const auto found = flyout->checkedStates.find(id);
  return found != flyout->checkedStates.end() && found->second;
}

bool Flyout::entryChecked(int32_t index) const {
  if (index < 0) return false;
  if (pui::Panel* platform = attachedPlatform()) return platform->flyoutItemChecked(index);
  PopupEntries* list = entries();
  // Unattached, the index is a list position: with entries [a, b], index 1 reads the state saved
  // for b.
  if (!list || static_cast<size_t>(index) >= list->size() || !(*list)[static_cast<size_t>(index)]) return false;
  return entryChecked((*list)[static_cast<size_t>(index)]->id());
}

bool Flyout::setEntryChecked(const std::string& id, bool checked) {
  if (pui::Panel* platform = attachedPlatform()) return platform->setFlyoutItemChecked(id, checked);
  __IntFlyoutData* flyout = record();
  if (!flyout) return false;
  // Any id is kept, listed or not, and sent to the panel at the next attach.
  flyout->checkedStates[id] = checked;
  return true;
}

bool Flyout::setEntryChecked(int32_t index, bool checked) {
  if (index < 0) return false;
  if (pui::Panel* platform = attachedPlatform()) return platform->setFlyoutItemChecked(index, checked);
  PopupEntries* list = entries();
  // Unattached, the index must name a listed, non-null entry; its id is then saved.
  if (!record() || !list || static_cast<size_t>(index) >= list->size() || !(*list)[static_cast<size_t>(index)])
    return false;
  return setEntryChecked((*list)[static_cast<size_t>(index)]->id(), checked);
}

void Flyout::updatePanelMenu() {
  if (pui::Panel* platform = attachedPlatform()) platform->rebuildFlyoutMenu();
}

}  // namespace core
}  // namespace qen
