// Host-level menu items: the objects kept by host handle in the framework globals'
// `menuItemsByHandle`, which the host layer's menu handler runs and its shut-down deletes, and the
// host menu calls the framework's menu items and groups share. Framework menu items
// (qen::core::MenuItem) are run by the dispatcher instead.
//
// Each host call answers its neutral value (false, null, "") or does nothing for a null handle, a
// missing "AI Menu Suite" or a failed call. Text goes through host Unicode strings, whose
// conversion raises ai::Error when the host refuses it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

struct FrameworkGlobals;

class MenuItem {
 public:
  virtual ~MenuItem() = default;
  // The item was chosen.
  virtual void go() = 0;
};

// Runs the go operation of the object registered for `item`; nothing when none is.
void runRegisteredMenuItem(FrameworkGlobals& globals, HostMenuItemHandle item);
// Empties `menuItemsByHandle` and deletes every object it held.
void deleteRegisteredMenuItems(FrameworkGlobals& globals);

// Acquires "AI Menu Suite" and "AI Unicode String Suite" when not yet held.
void acquireMenuSuites();
// Adds an item showing `text` to the host group `groupName`, keyed "<groupName> <text>"; null when
// the host refuses.
HostMenuItemHandle addMenuItem(const std::string& groupName, const std::string& text, int32_t options);
void removeMenuItem(HostMenuItemHandle item);
bool menuItemKey(HostMenuItemHandle item, std::string& key);
bool menuItemOptions(HostMenuItemHandle item, int32_t& options);
HostMenuGroup menuItemGroup(HostMenuItemHandle item);
bool isMenuItemEnabled(HostMenuItemHandle item);
void setMenuItemEnabled(HostMenuItemHandle item, bool enabled);
bool isMenuItemChecked(HostMenuItemHandle item);
void setMenuItemChecked(HostMenuItemHandle item, bool checked);
std::string menuItemText(HostMenuItemHandle item);
void setMenuItemText(HostMenuItemHandle item, const std::string& text);
bool countMenuItems(int32_t& count);
HostMenuItemHandle nthMenuItem(int32_t index);
bool menuGroupName(HostMenuGroup group, std::string& name);

}  // namespace aip
}  // namespace qen
