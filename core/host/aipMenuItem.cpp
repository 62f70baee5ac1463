/*
 * Wraps the host menu suite for the framework. Each call fetches the suite, checks it and the
 * handle, and turns a missing suite, null handle or failed host call into a neutral answer. The
 * two query templates read one out-value through a pointer to a suite entry; the second also
 * rejects a null or zero result. The registered-item functions work on the globals'
 * menuItemsByHandle map: they run one stored object by handle, or delete them all together at
 * shut-down.
 */
#include "core/host/aipMenuItem.h"

#include <vector>

#include "core/host/BasePlugin.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/HostString.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIMenuSuite.h"

namespace qen {
namespace aip {

namespace {

// Null when the host has not provided the suite, so every caller below checks it before making a
// call.
const AIMenuSuite* menus() { return hostSuite<AIMenuSuite>(); }

// Reads one out-value of a host call on a non-null handle; false when the call cannot be made or
// fails.
template <class Handle, class Value>
bool query(Handle handle, HostErr (*AIMenuSuite::*entry)(Handle, Value*), Value& out) {
  const AIMenuSuite* suite = menus();
  // Value-initialised, so the host entry starts from zero or null. The caller's variable is
  // written only after a successful call.
  Value value{};
  if (!suite || !handle || !QEN_HOST_ENTRY_CALL(suite, entry, handle, &value)) return false;
  out = value;
  return true;
}

// Like query, but also fails when the host answers zero or null. This keeps the string readers
// from building a std::string from a null pointer.
template <class Handle, class Value>
bool queryNonNull(Handle handle, HostErr (*AIMenuSuite::*entry)(Handle, Value*), Value& out) {
  Value value{};
  if (!query(handle, entry, value) || !value) return false;
  out = value;
  return true;
}

}  // namespace

void runRegisteredMenuItem(FrameworkGlobals& globals, HostMenuItemHandle item) {
  MenuItem* found = nullptr;
  // A handle with no entry, or an entry holding a null pointer, runs nothing.
  if (globals.menuItemsByHandle.get(item, found) && found) found->go();
}

void deleteRegisteredMenuItems(FrameworkGlobals& globals) {
  // The map is emptied first, so a destructor never meets entries of deleted objects.
  std::vector<MenuItem*> items;
  // The pointers are copied out first because clearing the map drops its only references to them.
  for (const auto& entry : globals.menuItemsByHandle.items()) items.push_back(entry.second);
  globals.menuItemsByHandle.clear();
  for (MenuItem* item : items) delete item;  // the map owned its menu items
}

void acquireMenuSuites() {
  // Only fetches the two suites so later calls find them held; the answers are discarded.
  hostSuite<AIMenuSuite>();
  hostSuite<AIUnicodeStringSuite>();
}

HostMenuItemHandle addMenuItem(const std::string& groupName, const std::string& text, int32_t options) {
  const AIMenuSuite* suite = menus();
  BasePlugin* plugin = BasePlugin::instance();
  if (!suite || !plugin) return nullptr;
  const HostString hostText = utf8ToHostString(text);
  // Group and text are joined by one space. For example, group "Edit" and text "Copy Twice" give
  // the key "Edit Copy Twice", so items with the same group and text get the same key.
  const std::string key = groupName + " " + text;
  // data carries only the handle of hostText, which stays alive in this scope for the whole call.
  const HostAddMenuItemData data{groupName.c_str(), hostText.handle()};
  HostMenuItemHandle item = nullptr;
  // On failure null is returned, whatever the host may have written to item.
  if (!QEN_HOST_CALL(suite, AddMenuItem, plugin->pluginRef(), key.c_str(), &data, options, &item)) return nullptr;
  return item;
}

void removeMenuItem(HostMenuItemHandle item) {
  if (const AIMenuSuite* suite = menus(); suite && item) QEN_HOST_CALL(suite, RemoveMenuItem, item);
}

bool menuItemKey(HostMenuItemHandle item, std::string& key) {
  const char* text = nullptr;
  if (!queryNonNull(item, &AIMenuSuite::GetItemKey, text)) return false;
  // The host's text is copied into key at once rather than kept as a pointer.
  key = text;
  return true;
}

bool menuItemOptions(HostMenuItemHandle item, int32_t& options) {
  return query(item, &AIMenuSuite::GetMenuItemOptions, options);
}

HostMenuGroup menuItemGroup(HostMenuItemHandle item) {
  HostMenuGroup group = nullptr;
  queryNonNull(item, &AIMenuSuite::GetItemMenuGroup, group);
  return group;
}

bool isMenuItemEnabled(HostMenuItemHandle item) {
  int32_t enabled = 0;
  // A failed query and a zero answer both read as disabled.
  return query(item, &AIMenuSuite::IsItemEnabled, enabled) && enabled != 0;
}

void setMenuItemEnabled(HostMenuItemHandle item, bool enabled) {
  if (const AIMenuSuite* suite = menus(); suite && item) {
    if (enabled)
      QEN_HOST_CALL(suite, EnableItem, item);
    else
      QEN_HOST_CALL(suite, DisableItem, item);
  }
}

bool isMenuItemChecked(HostMenuItemHandle item) {
  int32_t checked = 0;
  return query(item, &AIMenuSuite::IsItemChecked, checked) && checked != 0;
}

void setMenuItemChecked(HostMenuItemHandle item, bool checked) {
  // The flag is passed to the host as 1 or 0.
  if (const AIMenuSuite* suite = menus(); suite && item) QEN_HOST_CALL(suite, CheckItem, item, checked ? 1 : 0);
}

std::string menuItemText(HostMenuItemHandle item) {
  const AIMenuSuite* suite = menus();
  HostString text;
  // text.out() lets the host fill the string; turning it into UTF-8 can raise ai::Error when the
  // host refuses the conversion.
  if (!suite || !item || !QEN_HOST_CALL(suite, GetItemText, item, text.out())) return std::string();
  return hostStringToUtf8(text);
}

void setMenuItemText(HostMenuItemHandle item, const std::string& text) {
  const AIMenuSuite* suite = menus();
  if (!suite || !item) return;
  const HostString hostText = utf8ToHostString(text);
  QEN_HOST_CALL(suite, SetItemText, item, hostText.handle());
}

bool countMenuItems(int32_t& count) {
  const AIMenuSuite* suite = menus();
  // count is written by the host call alone, so its value means nothing when this returns false.
  return suite && QEN_HOST_CALL(suite, CountMenuItems, &count);
}

HostMenuItemHandle nthMenuItem(int32_t index) {
  const AIMenuSuite* suite = menus();
  HostMenuItemHandle item = nullptr;
  // The host judges the index; an index it refuses gives null.
  if (!suite || !QEN_HOST_CALL(suite, GetNthMenuItem, index, &item)) return nullptr;
  return item;
}

bool menuGroupName(HostMenuGroup group, std::string& name) {
  const char* text = nullptr;
  if (!queryNonNull(group, &AIMenuSuite::GetMenuGroupName, text)) return false;
  name = text;
  return true;
}

}  // namespace aip
}  // namespace qen
