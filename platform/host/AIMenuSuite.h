// "AI Menu Suite" 11: the host's menu items and menu groups.
#pragma once

#include "platform/host/AIUnicodeStringSuite.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

// Item options.
constexpr int32_t kHostMenuItemWantsUpdate = 1;
constexpr int32_t kHostMenuItemIsSeparator = 4;

// Group options the framework sets when it places a group beside another one.
constexpr int32_t kHostMenuGroupNearGroup = 0x10;

// Where a new item goes: the group named `groupName`, showing `itemText`.
struct HostAddMenuItemData {
  const char* groupName;
  HostUnicodeString itemText;
};

struct AIMenuSuite {
  // `key` is the item's name in the host; the item goes to the end of its group.
  HostErr (*AddMenuItem)(HostPluginRef plugin, const char* key, const HostAddMenuItemData* data, int32_t options,
                         HostMenuItemHandle* item);
  QEN_SUITE_RESERVED(1);
  // *key points at host-owned text, valid while the item exists.
  HostErr (*GetItemKey)(HostMenuItemHandle item, const char** key);
  HostErr (*GetMenuItemOptions)(HostMenuItemHandle item, int32_t* options);
  QEN_SUITE_RESERVED_RANGE(4, 5);
  HostErr (*CountMenuItems)(int32_t* count);
  HostErr (*GetNthMenuItem)(int32_t index, HostMenuItemHandle* item);
  QEN_SUITE_RESERVED_RANGE(8, 10);
  HostErr (*EnableItem)(HostMenuItemHandle item);
  HostErr (*DisableItem)(HostMenuItemHandle item);
  // Makes a new host string into *text when it is null, else writes into the string it names.
  HostErr (*GetItemText)(HostMenuItemHandle item, HostUnicodeString* text);
  HostErr (*SetItemText)(HostMenuItemHandle item, HostUnicodeString text);
  QEN_SUITE_RESERVED(15);
  HostErr (*CheckItem)(HostMenuItemHandle item, uint8_t checked);
  HostErr (*GetItemMenuGroup)(HostMenuItemHandle item, HostMenuGroup* group);
  // A new group placed beside the group named `nearGroup`.
  HostErr (*AddMenuGroup)(const char* key, int32_t options, const char* nearGroup, HostMenuGroup* group);
  // A new group shown as the sub-menu of `item`.
  HostErr (*AddMenuGroupAsSubMenu)(const char* key, int32_t options, HostMenuItemHandle item, HostMenuGroup* group);
  // *name points at host-owned text, valid while the group exists.
  HostErr (*GetMenuGroupName)(HostMenuGroup group, const char** name);
  HostErr (*GetMenuGroupOptions)(HostMenuGroup group, int32_t* options);
  HostErr (*SetMenuGroupOptions)(HostMenuGroup group, int32_t options);
  QEN_SUITE_RESERVED(23);
  HostErr (*CountMenuGroups)(int32_t* count);
  HostErr (*GetNthMenuGroup)(int32_t index, HostMenuGroup* group);
  QEN_SUITE_RESERVED_RANGE(26, 29);
  HostErr (*IsItemEnabled)(HostMenuItemHandle item, int32_t* enabled);
  HostErr (*IsItemChecked)(HostMenuItemHandle item, int32_t* checked);
  HostErr (*RemoveMenuItem)(HostMenuItemHandle item);
};
QEN_SUITE_ENTRY(AIMenuSuite, AddMenuItem, 0);
QEN_SUITE_ENTRY(AIMenuSuite, GetItemKey, 2);
QEN_SUITE_ENTRY(AIMenuSuite, GetMenuItemOptions, 3);
QEN_SUITE_ENTRY(AIMenuSuite, CountMenuItems, 6);
QEN_SUITE_ENTRY(AIMenuSuite, GetNthMenuItem, 7);
QEN_SUITE_ENTRY(AIMenuSuite, EnableItem, 11);
QEN_SUITE_ENTRY(AIMenuSuite, DisableItem, 12);
QEN_SUITE_ENTRY(AIMenuSuite, GetItemText, 13);
QEN_SUITE_ENTRY(AIMenuSuite, SetItemText, 14);
QEN_SUITE_ENTRY(AIMenuSuite, CheckItem, 16);
QEN_SUITE_ENTRY(AIMenuSuite, GetItemMenuGroup, 17);
QEN_SUITE_ENTRY(AIMenuSuite, AddMenuGroup, 18);
QEN_SUITE_ENTRY(AIMenuSuite, AddMenuGroupAsSubMenu, 19);
QEN_SUITE_ENTRY(AIMenuSuite, GetMenuGroupName, 20);
QEN_SUITE_ENTRY(AIMenuSuite, GetMenuGroupOptions, 21);
QEN_SUITE_ENTRY(AIMenuSuite, SetMenuGroupOptions, 22);
QEN_SUITE_ENTRY(AIMenuSuite, CountMenuGroups, 24);
QEN_SUITE_ENTRY(AIMenuSuite, GetNthMenuGroup, 25);
QEN_SUITE_ENTRY(AIMenuSuite, IsItemEnabled, 30);
QEN_SUITE_ENTRY(AIMenuSuite, IsItemChecked, 31);
QEN_SUITE_ENTRY(AIMenuSuite, RemoveMenuItem, 32);
