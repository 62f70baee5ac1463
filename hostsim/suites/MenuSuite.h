// Model state of "AI Menu Suite": the host's menu groups (its built-in groups first, by name) and
// menu items in host order, and the user's side of menus: choosing an item and the update request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct MenuGroupModel {
  std::string name;
  int32_t options = 0;
  // The group it was placed beside; "" for built-in groups and sub-menus.
  std::string nearGroup;
  // The item whose sub-menu the group is; null otherwise.
  HostMenuItemHandle headerItem = nullptr;
};

struct MenuItemModel {
  HostPluginRef plugin = nullptr;
  std::string key;
  HostMenuGroup group = nullptr;
  std::string text;
  int32_t options = 0;
  bool enabled = true;
  bool checked = false;
};

struct MenuState : EntryLog {
  MenuState();

  // Removed items and the groups of an ended session are retired to the host (Host::retire), so a stale
  // handle is never taken for a newer one.
  std::vector<std::unique_ptr<MenuGroupModel>> groups;
  std::vector<std::unique_ptr<MenuItemModel>> items;

  // Null for an unknown handle or a removed item.
  MenuGroupModel* group(HostMenuGroup handle) const;
  MenuItemModel* item(HostMenuItemHandle handle) const;
  // The first group of that name, or null.
  HostMenuGroup groupNamed(const std::string& name) const;
  // Items not removed, in host order.
  std::vector<HostMenuItemHandle> liveItems() const;
  // The first live item showing `text`, or null.
  HostMenuItemHandle itemWithText(const std::string& text) const;
  // The live item at "Group>Item" (the group's name or its header item's text, then the item's text), or the one live
  // item showing a plain text; null with `problem` set when there is none or a plain text is ambiguous.
  HostMenuItemHandle itemAt(const std::string& address, std::string* problem) const;
  // A new session of the host: every item and every group but the built-in ones is retired.
  void endSession(Host& host);

 private:
  size_t builtinGroups_ = 0;
};

// The user chooses a live, enabled item: its plug-in gets ("AI Menu", "AI Go"). False when the item
// cannot be chosen.
bool chooseMenuItem(Host& host, HostMenuItemHandle item);
bool chooseMenuItem(Host& host, const std::string& text);
// The host asks for the state of every live item whose options want updates: ("AI Menu",
// "AI Update") for each, in host order.
void requestMenuUpdate(Host& host);

}  // namespace hostsim
