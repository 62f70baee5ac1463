/*
 * Handles for host menu groups share one reference-counted container per host group through the
 * registry, so every handle for a group reads one record holding the group and its header item.
 * The creating constructors add the group through the host's menu suite and then register a new
 * record. The handle-based constructor first shares a record already registered for the group.
 * Accessors read through the record and give null when it is missing. Removal takes the header out
 * of the host and unregisters the record, while sharing handles keep the emptied container.
 */
#include "core/plugin/MenuGroup.h"

#include <map>

#include "core/host/SuitePointers.h"
#include "core/host/aipMenuItem.h"
#include "core/plugin/MenuItem.h"
#include "core/plugin/RegisteredHandle.h"
#include "platform/host/AIMenuSuite.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntMenuGroupContainer, HostMenuGroup, &__IntCoreGlobals::menuGroupRegistry>;

const AIMenuSuite* menus() { return aip::hostSuite<AIMenuSuite>(); }

// This needs both the suite and a group, and is false when either is missing or the host call
// fails.
bool groupOptions(HostMenuGroup group, int32_t& options) {
  const AIMenuSuite* suite = menus();
  return suite && group && QEN_HOST_CALL(suite, GetMenuGroupOptions, group, &options);
}

// Finds the first host item, from the front or from the back, whose key is `key` (null when none
// is); false when the host cannot count its items.
bool findItemWithKey(const std::string& key, bool fromBack, HostMenuItemHandle& found) {
  found = nullptr;
  int32_t count = 0;
  if (!aip::countMenuItems(count)) return false;
  // From the back, n = 0 reads item count - 1, so with 5 items the order is 4, 3, 2, 1, 0; the
  // loop stops at the first match.
  for (int32_t n = 0; n < count && !found; ++n) {
    const HostMenuItemHandle item = aip::nthMenuItem(fromBack ? count - 1 - n : n);
    std::string itemKey;
    if (item && aip::menuItemKey(item, itemKey) && itemKey == key) found = item;
  }
  return true;
}

}  // namespace

__IntMenuGroupContainer::~__IntMenuGroupContainer() { delete data; }  // the container owns its record

MenuGroup::Child::Child(std::unique_ptr<MenuGroup> group, std::unique_ptr<MenuItem> item)
    : group(std::move(group)), item(std::move(item)) {}

MenuGroup::Child::~Child() = default;

MenuGroup makeMenuGroup(HostMenuGroup group, HostMenuItemHandle header) { return MenuGroup(group, header); }

MenuGroup::MenuGroup() : container(new __IntMenuGroupContainer()) {}

MenuGroup::MenuGroup(HostMenuGroup group, HostMenuItemHandle header) : MenuGroup() {
  if (!Registered::registry()) return;
  aip::acquireMenuSuites();
  if (!group) return;
  // A group that is already registered is shared as it stands, and the `header` passed in is not
  // used.
  if (__IntMenuGroupContainer* shared = Registered::share(group)) {
    delete container;  // the empty handle's own container
    container = shared;
    return;
  }
  // Without a header, the group's name is searched as an item key from the front; when nothing
  // matches, the group registers with a null header and counts as top-level.
  if (!header) {
    std::string name;
    if (aip::menuGroupName(group, name)) findItemWithKey(name, false, header);
  }
  registerAs(group, header);
}

MenuGroup::MenuGroup(BuiltinMenuGroup builtinGroup, const std::string& name, int32_t options, bool nearGroup,
                     bool flag4, bool flag2)
    : MenuGroup() {
  if (!Registered::registry()) return;
  aip::acquireMenuSuites();
  const AIMenuSuite* suite = menus();
  const std::string builtinName = builtinMenuGroupName(builtinGroup);
  if (!suite || builtinName.empty()) return;
  // For a built-in name "X" and a name "Y" the key is "X Y", the same key that is later searched
  // to find the header in the near-group case.
  const std::string key = builtinName + " " + name;
  // Only the low byte reaches the host; options 0x1234 become 0x34.
  const int32_t lowOptions = options & 0xFF;
  HostMenuGroup group = nullptr;
  if (!nearGroup) {
    // The header item is added first because the sub-menu group is attached to it.
    const HostMenuItemHandle header = aip::addMenuItem(builtinName, name, kHostMenuItemWantsUpdate);
    if (!header) return;
    if (!QEN_HOST_CALL(suite, AddMenuGroupAsSubMenu, key.c_str(), lowOptions, header, &group) || !group) {
      // A header without its sub-menu would be an orphan entry in the host's menu.
      aip::removeMenuItem(header);
      return;
    }
    registerAs(group, header);
    return;
  }
  // The near-group bit is always added, plus 4 and 2 for `flag4` and `flag2`; options 0x01 with
  // both flags give 0x07 together with that bit.
  const int32_t nearOptions = lowOptions | kHostMenuGroupNearGroup | (flag4 ? 4 : 0) | (flag2 ? 2 : 0);
  if (!QEN_HOST_CALL(suite, AddMenuGroup, key.c_str(), nearOptions, builtinName.c_str(), &group) || !group) return;
  // The host group stays when its items cannot be listed; the handle stays empty.
  HostMenuItemHandle header = nullptr;
  // The search runs from the back, so the last listed item with this key becomes the header.
  if (findItemWithKey(key, true, header)) registerAs(group, header);
}

// Both creating constructors call this on their fresh container, so no earlier record is
// overwritten.
void MenuGroup::registerAs(HostMenuGroup group, HostMenuItemHandle header) {
  container->data = new __IntMenuGroupData(group, header);
  Registered::add(container, group);
}

MenuGroup::~MenuGroup() { Registered::release(container); }

// The record is unregistered but kept, with both of its handles nulled, so every handle sharing it
// turns empty at once.
void MenuGroup::removeFromHost() {
  if (!Registered::registry() || !container || !container->data) return;
  aip::removeMenuItem(container->data->headerItem);
  Registered::remove(container);
  container->data->hostGroup = nullptr;
  container->data->headerItem = nullptr;
  container->key = nullptr;
}

MenuGroup& MenuGroup::operator=(const MenuGroup& other) {
  Registered::assign(container, other.container, this == &other);
  return *this;
}

bool MenuGroup::operator==(const MenuGroup& other) const {
  if (!container || !other.container) return !container && !other.container;
  const __IntMenuGroupData* mine = container->data;
  const __IntMenuGroupData* theirs = other.container->data;
  if (!mine || !theirs) return !mine && !theirs;
  // Handles with different records still compare equal when both name the same host group.
  return mine->hostGroup == theirs->hostGroup;
}

bool MenuGroup::operator!=(const MenuGroup& other) const { return !(*this == other); }

HostMenuGroup MenuGroup::group() const { return container && container->data ? container->data->hostGroup : nullptr; }

HostMenuItemHandle MenuGroup::header() const {
  return container && container->data ? container->data->headerItem : nullptr;
}

HostMenuGroup MenuGroup::hostHandle() const { return group(); }

HostMenuItemHandle MenuGroup::headerItemHandle() const { return header(); }

// Empty only when both the group and the header are null.
bool MenuGroup::isEmpty() const { return !group() && !header(); }

// Top-level just means there is no header item, so a group whose header lookup failed also counts
// as top-level.
bool MenuGroup::isTopLevel() const { return !header(); }

MenuGroup* MenuGroup::parentGroup() const {
  const HostMenuGroup parent = aip::menuItemGroup(header());
  return parent ? new MenuGroup(parent, nullptr) : nullptr;
}

// Pairs each item of this group with a host group whose name equals the item's key: a match is a
// sub-menu, no match is a plain item.
std::vector<std::shared_ptr<MenuGroup::Child>> MenuGroup::children() const {
  std::vector<std::shared_ptr<Child>> result;
  const AIMenuSuite* suite = menus();
  const HostMenuGroup self = group();
  int32_t groupCount = 0;
  if (!suite || !self || !QEN_HOST_CALL(suite, CountMenuGroups, &groupCount)) return result;
  // Group names to groups; of two groups with one name the first counts.
  std::map<std::string, HostMenuGroup> groupsByName;
  for (int32_t n = 0; n < groupCount; ++n) {
    HostMenuGroup each = nullptr;
    std::string name;
    if (QEN_HOST_CALL(suite, GetNthMenuGroup, n, &each) && each && aip::menuGroupName(each, name))
      groupsByName.emplace(name, each);
  }
  int32_t itemCount = 0;
  if (!aip::countMenuItems(itemCount)) return result;
  for (int32_t n = 0; n < itemCount; ++n) {
    const HostMenuItemHandle item = aip::nthMenuItem(n);
    std::string key;
    // Items outside this group, or whose key cannot be read, are skipped.
    if (!item || aip::menuItemGroup(item) != self || !aip::menuItemKey(item, key)) continue;
    const auto named = groupsByName.find(key);
    if (named == groupsByName.end())
      result.push_back(std::make_shared<Child>(nullptr, std::make_unique<MenuItem>(makeMenuItem(item))));
    else if (named->second != self)
      result.push_back(
          std::make_shared<Child>(std::unique_ptr<MenuGroup>(new MenuGroup(named->second, item)), nullptr));
  }
  return result;
}

bool MenuGroup::isEnabled() const { return aip::isMenuItemEnabled(header()); }

void MenuGroup::setEnabled(bool enabled) { aip::setMenuItemEnabled(header(), enabled); }

std::string MenuGroup::text() const { return aip::menuItemText(header()); }

void MenuGroup::setText(const std::string& text) { aip::setMenuItemText(header(), text); }

// Only bit 0 is tested; options that cannot be read count as false.
bool MenuGroup::optionOne() const {
  int32_t options = 0;
  return groupOptions(group(), options) && (options & 1);
}

// The other bits are read and written back unchanged, and nothing is written when the read fails.
void MenuGroup::setOptionOne(bool on) {
  int32_t options = 0;
  if (groupOptions(group(), options))
    QEN_HOST_CALL(menus(), SetMenuGroupOptions, group(), on ? options | 1 : options & ~1);
}

}  // namespace core
}  // namespace qen
