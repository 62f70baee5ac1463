// "AI Menu Suite": menu groups and items over the menu model, and the user's menu choices.
#include "hostsim/suites/MenuSuite.h"

#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIMenuSuite.h"
#include "platform/host/HostMenuGroups.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/HostMessages.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// Passed with each entry's number to enterEntry, so calls here are logged and checked for injected
// failures under this suite's name.
constexpr const char* kSuite = kHostSuiteName<AIMenuSuite>;

// Shared by the getters: a null out-pointer is an invalid call logged in the menu state. Otherwise
// the value is written and kHostNoErr answered.
template <class T>
HostErr give(MenuState& menus, T* out, T value) {
  if (!out) return invalidCall(menus);
  *out = value;
  return kHostNoErr;
}

// Logs entry `entry`; answers its injected failure, an invalid call when `find` knows no model for
// the handle (an unknown group, an unknown or removed item), else what `act` answers for it.
template <class Model, class Handle, class Act>
HostErr withModel(int entry, Model* (MenuState::*find)(Handle) const, Handle handle, Act act) {
  Host& host = Host::current();
  MenuState& menus = host.state<MenuState>();
  // `find` is a MenuState member applied to the handle. Its null result for an unknown handle is
  // what becomes the invalid call.
  return enterEntry(host, menus, kSuite, entry, (menus.*find)(handle),
                    [&](Model& model) { return act(host, menus, model); });
}

template <class Act>
HostErr withItem(int entry, HostMenuItemHandle handle, Act act) {
  // MenuState::item searches only `items`, from which removed items are erased, so a removed
  // item's handle is unknown here.
  return withModel(entry, &MenuState::item, handle, act);
}

template <class Act>
HostErr withGroup(int entry, HostMenuGroup handle, Act act) {
  return withModel(entry, &MenuState::group, handle, act);
}

// Logs entry `entry`; answers its injected failure, else what `act` answers.
template <class Act>
HostErr withMenus(int entry, Act act) {
  Host& host = Host::current();
  MenuState& menus = host.state<MenuState>();
  // The menu state itself is the model here and is never null, so only an injected failure keeps
  // act from running.
  return enterEntry(host, menus, kSuite, entry, &menus, [&](MenuState&) { return act(host, menus); });
}

HostMenuGroup addGroup(MenuState& menus, const char* key, int32_t options, std::string nearGroup,
                       HostMenuItemHandle headerItem) {
  // Each model lives in its own heap block, so its address, which is the handle, stays fixed when
  // the vector grows.
  menus.groups.push_back(
      std::make_unique<MenuGroupModel>(MenuGroupModel{key, options, std::move(nearGroup), headerItem}));
  return reinterpret_cast<HostMenuGroup>(menus.groups.back().get());
}

HostErr addMenuItem(HostPluginRef plugin, const char* key, const HostAddMenuItemData* data, int32_t options,
                    HostMenuItemHandle* item) {
  return withMenus(0, [&](Host& host, MenuState& menus) {
    // Every pointer argument is required; data->itemText is passed on unchecked.
    if (!key || !data || !data->groupName || !item) return invalidCall(menus);
    // The item's group is looked up by name, taking the first group of that name; an unknown name
    // is an invalid call.
    const HostMenuGroup group = menus.groupNamed(data->groupName);
    if (!group) return invalidCall(menus);
    // A new item starts enabled and unchecked, and records its plug-in, which menu messages are
    // later sent to.
    menus.items.push_back(std::make_unique<MenuItemModel>(
        MenuItemModel{plugin, key, group, hostStringText(host, data->itemText), options, true, false}));
    *item = reinterpret_cast<HostMenuItemHandle>(menus.items.back().get());
    return kHostNoErr;
  });
}

HostErr addMenuGroup(const char* key, int32_t options, const char* nearGroup, HostMenuGroup* group) {
  return withMenus(18, [&](Host&, MenuState& menus) {
    // The near group must already exist, but it is only stored. The new group is appended at the
    // end of `groups`, and its key is not checked against existing names.
    if (!key || !nearGroup || !group || !menus.groupNamed(nearGroup)) return invalidCall(menus);
    *group = addGroup(menus, key, options, nearGroup, nullptr);
    return kHostNoErr;
  });
}

// An item carries at most one sub-menu.
HostErr addMenuGroupAsSubMenu(const char* key, int32_t options, HostMenuItemHandle item, HostMenuGroup* group) {
  return withMenus(19, [&](Host&, MenuState& menus) {
    if (!key || !group || !menus.item(item)) return invalidCall(menus);
    // Every group is scanned for one already headed by this item, so a second sub-menu on the same
    // item is an invalid call.
    for (const auto& each : menus.groups)
      if (each->headerItem == item) return invalidCall(menus);
    *group = addGroup(menus, key, options, "", item);
    return kHostNoErr;
  });
}

HostErr getItemText(HostMenuItemHandle handle, HostUnicodeString* text) {
  return withItem(13, handle, [&](Host& host, MenuState& menus, MenuItemModel& item) {
    // A null pointer is invalid. A pointer to a null string gets a new string holding the text,
    // while an existing string is overwritten in place.
    if (!text) return invalidCall(menus);
    if (!*text) {
      *text = newHostString(host, item.text);
      return kHostNoErr;
    }
    return setHostStringText(host, *text, item.text) ? kHostNoErr : invalidCall(menus);
  });
}

// Built-in groups are counted too, so the count is never below the number of built-in groups.
HostErr countMenuGroups(int32_t* count) {
  return withMenus(
      24, [&](Host&, MenuState& menus) { return give(menus, count, static_cast<int32_t>(menus.groups.size())); });
}

HostErr getNthMenuGroup(int32_t index, HostMenuGroup* group) {
  return withMenus(25, [&](Host&, MenuState& menus) {
    // Indexes follow `groups`: built-in groups first, then added groups in the order made.
    if (index < 0 || static_cast<size_t>(index) >= menus.groups.size()) return invalidCall(menus);
    return give(menus, group, reinterpret_cast<HostMenuGroup>(menus.groups[index].get()));
  });
}

HostErr countMenuItems(int32_t* count) {
  // This equals items.size(), as removed items are erased from `items`.
  return withMenus(
      6, [&](Host&, MenuState& menus) { return give(menus, count, static_cast<int32_t>(menus.liveItems().size())); });
}

HostErr getNthMenuItem(int32_t index, HostMenuItemHandle* item) {
  return withMenus(7, [&](Host&, MenuState& menus) {
    // The list is rebuilt on each call; index i names the i-th live item in host order.
    const std::vector<HostMenuItemHandle> live = menus.liveItems();
    if (index < 0 || static_cast<size_t>(index) >= live.size()) return invalidCall(menus);
    return give(menus, item, live[index]);
  });
}

void install(Host& host) {
  AIMenuSuite suite;
  suite.AddMenuItem = &addMenuItem;
  // The key pointer points into the item model's own string.
  suite.GetItemKey = +[](HostMenuItemHandle handle, const char** key) {
    return withItem(2, handle,
                    [&](Host&, MenuState& menus, MenuItemModel& item) { return give(menus, key, item.key.c_str()); });
  };
  suite.GetMenuItemOptions = +[](HostMenuItemHandle handle, int32_t* options) {
    return withItem(3, handle,
                    [&](Host&, MenuState& menus, MenuItemModel& item) { return give(menus, options, item.options); });
  };
  suite.CountMenuItems = &countMenuItems;
  suite.GetNthMenuItem = &getNthMenuItem;
  suite.EnableItem = +[](HostMenuItemHandle handle) {
    return withItem(11, handle, [](Host&, MenuState&, MenuItemModel& item) {
      item.enabled = true;
      return kHostNoErr;
    });
  };
  suite.DisableItem = +[](HostMenuItemHandle handle) {
    return withItem(12, handle, [](Host&, MenuState&, MenuItemModel& item) {
      item.enabled = false;
      return kHostNoErr;
    });
  };
  suite.GetItemText = &getItemText;
  suite.SetItemText = +[](HostMenuItemHandle handle, HostUnicodeString text) {
    return withItem(14, handle, [&](Host& host, MenuState&, MenuItemModel& item) {
      item.text = hostStringText(host, text);
      return kHostNoErr;
    });
  };
  // Any non-zero value checks the item.
  suite.CheckItem = +[](HostMenuItemHandle handle, uint8_t checked) {
    return withItem(16, handle, [&](Host&, MenuState&, MenuItemModel& item) {
      item.checked = checked != 0;
      return kHostNoErr;
    });
  };
  // Answers the group handle stored when the item was added, which may be a sub-menu group.
  suite.GetItemMenuGroup = +[](HostMenuItemHandle handle, HostMenuGroup* group) {
    return withItem(17, handle,
                    [&](Host&, MenuState& menus, MenuItemModel& item) { return give(menus, group, item.group); });
  };
  suite.AddMenuGroup = &addMenuGroup;
  suite.AddMenuGroupAsSubMenu = &addMenuGroupAsSubMenu;
  // The name pointer points into the group model's own string.
  suite.GetMenuGroupName = +[](HostMenuGroup handle, const char** name) {
    return withGroup(20, handle, [&](Host&, MenuState& menus, MenuGroupModel& group) {
      return give(menus, name, group.name.c_str());
    });
  };
  suite.GetMenuGroupOptions = +[](HostMenuGroup handle, int32_t* options) {
    return withGroup(21, handle, [&](Host&, MenuState& menus, MenuGroupModel& group) {
      return give(menus, options, group.options);
    });
  };
  // Options are replaced whole, for built-in groups as well.
  suite.SetMenuGroupOptions = +[](HostMenuGroup handle, int32_t options) {
    return withGroup(22, handle, [&](Host&, MenuState&, MenuGroupModel& group) {
      group.options = options;
      return kHostNoErr;
    });
  };
  suite.CountMenuGroups = &countMenuGroups;
  suite.GetNthMenuGroup = &getNthMenuGroup;
  // The flag is answered as 1 or 0.
  suite.IsItemEnabled = +[](HostMenuItemHandle handle, int32_t* enabled) {
    return withItem(30, handle, [&](Host&, MenuState& menus, MenuItemModel& item) {
      return give(menus, enabled, int32_t(item.enabled));
    });
  };
  suite.IsItemChecked = +[](HostMenuItemHandle handle, int32_t* checked) {
    return withItem(31, handle, [&](Host&, MenuState& menus, MenuItemModel& item) {
      return give(menus, checked, int32_t(item.checked));
    });
  };
  suite.RemoveMenuItem = +[](HostMenuItemHandle handle) {
    return withItem(32, handle, [](Host& host, MenuState& menus, MenuItemModel& item) {
      // The item is always found, since withItem has just found its model in `items`.
      auto found =
          std::find_if(menus.items.begin(), menus.items.end(), [&](const auto& each) { return each.get() == &item; });
      // The model is handed to the host before its slot is erased, so it stays allocated and its
      // address, the old handle, is not reused by a later item. Erase then drops the emptied
      // pointer.
      host.retire(std::move(*found));
      menus.items.erase(found);
      return kHostNoErr;
    });
  };
  host.provide(suite);
}

HOSTSIM_SUITES(install);

// One ("AI Menu", selector) message about `item` to its plug-in.
void sendMenuMessage(Host& host, const char* selector, HostMenuItemHandle item) {
  // The record is zero-filled, so menuItem is its only field set.
  HostMenuMessage record{};
  record.menuItem = item;
  host.send(kHostCallerMenu, selector, &record);
}

}  // namespace

// Built-in groups come first and their count is kept, so endSession retires only the groups added
// after them.
MenuState::MenuState() {
// Each built-in group in the host's group list is added by name, with no options, near group or
// header item.
#define HOSTSIM_BUILTIN_MENU_GROUP(name) addGroup(*this, name, 0, "", nullptr);
  QEN_HOST_MENU_GROUPS(HOSTSIM_BUILTIN_MENU_GROUP)
#undef HOSTSIM_BUILTIN_MENU_GROUP
  builtinGroups_ = groups.size();
}

// A linear search comparing each model's address with the handle.
MenuGroupModel* MenuState::group(HostMenuGroup handle) const {
  for (const auto& each : groups)
    if (reinterpret_cast<HostMenuGroup>(each.get()) == handle) return each.get();
  return nullptr;
}

MenuItemModel* MenuState::item(HostMenuItemHandle handle) const {
  for (const auto& each : items)
    if (reinterpret_cast<HostMenuItemHandle>(each.get()) == handle) return each.get();
  return nullptr;
}

HostMenuGroup MenuState::groupNamed(const std::string& name) const {
  // Group names need not be unique, as addMenuGroup does not check them. The first in `groups`
  // wins, so a built-in group shadows a later one of the same name.
  for (const auto& each : groups)
    if (each->name == name) return reinterpret_cast<HostMenuGroup>(each.get());
  return nullptr;
}

std::vector<HostMenuItemHandle> MenuState::liveItems() const {
  std::vector<HostMenuItemHandle> live;
  // Every entry of `items` is live, since removal erases it; the list holds their handles in host
  // order.
  for (const auto& each : items) live.push_back(reinterpret_cast<HostMenuItemHandle>(each.get()));
  return live;
}

void MenuState::endSession(Host& host) {
  // Every item is retired. Groups are retired from index builtinGroups_ on, which leaves the
  // built-in ones in place.
  host.retireFrom(items);
  host.retireFrom(groups, builtinGroups_);
}

HostMenuItemHandle MenuState::itemWithText(const std::string& text) const {
  // The text must match exactly; when two items share a text, the earlier-added one is found.
  for (HostMenuItemHandle handle : liveItems())
    if (item(handle)->text == text) return handle;
  return nullptr;
}

HostMenuItemHandle MenuState::itemAt(const std::string& address, std::string* problem) const {
  // Only the first '>' splits. "Edit>Copy" gives group "Edit" and text "Copy", "A>B>C" gives group
  // "A" and text "B>C", and "Copy" without '>' is matched on text alone.
  const size_t split = address.find('>');
  const std::string text = split == std::string::npos ? address : address.substr(split + 1);
  std::vector<HostMenuItemHandle> matches;
  for (HostMenuItemHandle handle : liveItems()) {
    const MenuItemModel* model = item(handle);
    if (model->text != text) continue;
    if (split != std::string::npos) {
      // A sub-menu is also named by its header item's text, as the user sees it.
      const MenuGroupModel* owner = group(model->group);
      const MenuItemModel* header = owner && owner->headerItem ? item(owner->headerItem) : nullptr;
      const std::string groupName = address.substr(0, split);
      // An item whose group is unknown never matches a "Group>Item" address.
      if (!owner || (owner->name != groupName && (!header || header->text != groupName))) continue;
    }
    matches.push_back(handle);
  }
  // Exactly one match is required. Two live items both showing "Copy" in different groups fail
  // with a message counting 2 items.
  if (matches.size() == 1) return matches.front();
  if (problem)
    *problem = matches.empty() ? "no menu item \"" + address + "\""
                               : "the menu text \"" + address + "\" names " + std::to_string(matches.size()) +
                                     " items; give it as \"Group>Item\"";
  return nullptr;
}

bool chooseMenuItem(Host& host, HostMenuItemHandle handle) {
  const MenuItemModel* item = host.state<MenuState>().item(handle);
  // An unknown handle, a disabled item or a separator is refused quietly, with no log line and no
  // message.
  if (!item || !item->enabled || (item->options & kHostMenuItemIsSeparator)) return false;
  host.log("menu: chose \"" + item->text + "\"");
  // Sent after the log line, so the log shows the choice before anything the plug-in does in
  // response.
  sendMenuMessage(host, kHostSelectorGo, handle);
  return true;
}

bool chooseMenuItem(Host& host, const std::string& text) {
  const HostMenuItemHandle handle = host.state<MenuState>().itemWithText(text);
  // Only the first live item with that text is tried. If it is disabled, the result is false even
  // when a later item with the same text is enabled.
  return handle && chooseMenuItem(host, handle);
}

void requestMenuUpdate(Host& host) {
  // Items added or removed by an update answer are looked up afresh.
  for (HostMenuItemHandle handle : host.state<MenuState>().liveItems()) {
    // A null model means an earlier message removed the item, which is then skipped. Items added
    // during the loop are not in the list and get no message.
    const MenuItemModel* item = host.state<MenuState>().item(handle);
    // Only items whose options carry the wants-update bit get the message.
    if (item && (item->options & kHostMenuItemWantsUpdate)) sendMenuMessage(host, kHostSelectorUpdate, handle);
  }
}

}  // namespace hostsim
