/*
 * Menu item handles share one reference-counted container per host item through the registry, so
 * every handle for an item reads one record of the host item and its cloned callback. The creating
 * constructors add the item to a named host group, clone the callback into a new record and
 * register it. The handle-based constructor shares an existing record, or registers one without a
 * callback. Accessors go through the live host item, so they do nothing or read null once the item
 * has been removed.
 */
#include "core/plugin/MenuItem.h"

#include "core/host/aipMenuItem.h"
#include "core/plugin/MenuGroup.h"
#include "core/plugin/RegisteredHandle.h"
#include "platform/host/AIMenuSuite.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntMenuItemContainer, HostMenuItemHandle, &__IntCoreGlobals::menuItemRegistry>;

// An item text equal to exactly this dash is added to the host as a separator rather than a normal
// item.
const char kSeparatorText[] = "-";

}  // namespace

// Each record owns what it points to.
__IntMenuItemData::~__IntMenuItemData() { delete callback; }

__IntMenuItemContainer::~__IntMenuItemContainer() { delete data; }  // the container owns its record

MenuItem makeMenuItem(HostMenuItemHandle item) { return MenuItem(item); }

MenuItem::MenuItem() : container(new __IntMenuItemContainer()) {}

// The copy shares the other handle's container; nothing is added to the host.
MenuItem::MenuItem(const MenuItem& other) : container(Registered::retain(other.container)) {}

MenuItem::MenuItem(HostMenuItemHandle item) : MenuItem() {
  if (!item || !Registered::registry()) return;
  aip::acquireMenuSuites();
  // A registered item is shared, so the callback stored for it stays reachable from this new
  // handle.
  if (__IntMenuItemContainer* shared = Registered::share(item)) {
    Registered::release(container);
    container = shared;
    return;
  }
  container->data = new __IntMenuItemData(item, nullptr);
  Registered::add(container, item);
}

MenuItem::MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback) : MenuItem() {
  if (!Registered::registry()) return;
  aip::acquireMenuSuites();
  std::string groupName;
  // The item is added by the host group's name; an empty group, or a name that cannot be read,
  // leaves the handle empty.
  if (group.isEmpty() || !aip::menuGroupName(group.hostHandle(), groupName)) return;
  addToHost(groupName, text, callback);
}

MenuItem::MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback) : MenuItem() {
  if (!Registered::registry()) return;
  aip::acquireMenuSuites();
  const std::string groupName = builtinMenuGroupName(group);
  if (!groupName.empty()) addToHost(groupName, text, callback);
}

void MenuItem::addToHost(const std::string& groupName, const std::string& text, const Callback& callback) {
  // Every item other than a separator asks the host for update calls.
  const int32_t options = text == kSeparatorText ? kHostMenuItemIsSeparator : kHostMenuItemWantsUpdate;
  const HostMenuItemHandle item = aip::addMenuItem(groupName, text, options);
  // When the host refuses, no record is made and the callback is not cloned.
  if (!item) return;
  container->data = new __IntMenuItemData(item, cloneCallback(callback));
  Registered::add(container, item);
}

MenuItem::~MenuItem() { Registered::release(container); }

void MenuItem::removeFromHost() {
  const HostMenuItemHandle item = liveItem();
  if (!item || !Registered::registry()) return;
  aip::removeMenuItem(item);
  Registered::remove(container);
  // The record keeps its callback but loses its host item, so every sharing handle turns empty and
  // callback() then reads null.
  container->data->hostItem = nullptr;
  container->key = nullptr;
}

MenuItem& MenuItem::operator=(const MenuItem& other) {
  Registered::assign(container, other.container, this == &other);
  return *this;
}

bool MenuItem::operator==(const MenuItem& other) const {
  if (!container || !other.container) return !container && !other.container;
  const __IntMenuItemData* mine = container->data;
  const __IntMenuItemData* theirs = other.container->data;
  if (!mine || !theirs) return !mine && !theirs;
  if (!mine->hostItem || !theirs->hostItem) return !mine->hostItem && !theirs->hostItem;
  // Two live items compare by their registry key, which is the host item each was registered
  // under.
  return container->key == other.container->key;
}

bool MenuItem::operator!=(const MenuItem& other) const { return !(*this == other); }

HostMenuItemHandle MenuItem::hostHandle() const { return liveItem(); }

bool MenuItem::isEmpty() const { return !liveItem(); }

HostMenuItemHandle MenuItem::liveItem() const {
  return container && container->data ? container->data->hostItem : nullptr;
}

bool MenuItem::isSeparator() const {
  int32_t options = 0;
  return aip::menuItemOptions(liveItem(), options) && (options & kHostMenuItemIsSeparator);
}

MenuGroup* MenuItem::group() const {
  const HostMenuGroup group = aip::menuItemGroup(liveItem());
  return group ? new MenuGroup(makeMenuGroup(group, nullptr)) : nullptr;
}

bool MenuItem::isEnabled() const { return aip::isMenuItemEnabled(liveItem()); }

void MenuItem::setEnabled(bool enabled) { aip::setMenuItemEnabled(liveItem(), enabled); }

bool MenuItem::isChecked() const { return aip::isMenuItemChecked(liveItem()); }

void MenuItem::setChecked(bool checked) { aip::setMenuItemChecked(liveItem(), checked); }

std::string MenuItem::text() const { return aip::menuItemText(liveItem()); }

void MenuItem::setText(const std::string& text) { aip::setMenuItemText(liveItem(), text); }

// This reads null for a removed item even while a callback is still stored.
Callback* MenuItem::callback() const { return liveItem() ? container->data->callback : nullptr; }

void MenuItem::setCallback(const Callback& callback) {
  if (!liveItem()) return;
  // Cloned first: the argument may be the stored callback itself.
  Callback* clone = cloneCallback(callback);
  delete container->data->callback;  // the item data owns its callback
  container->data->callback = clone;
}

}  // namespace core
}  // namespace qen
