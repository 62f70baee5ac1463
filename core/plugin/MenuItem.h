// A client's entry in one of the host's menus. Every handle made for one host menu item shares one
// record registered in the core globals' menu-item registry, so the dispatcher, which makes a handle
// for the chosen item, runs the callback stored when the item was made or last set.
#pragma once

#include <cstdint>
#include <string>

#include "core/plugin/Callback.h"
#include "core/plugin/Counted.h"
#include "core/plugin/EnumConverters.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace core {

class MenuGroup;
class MenuItem;

struct __IntMenuItemData {
  __IntMenuItemData(HostMenuItemHandle item, Callback* callback) : hostItem(item), callback(callback) {}
  virtual ~__IntMenuItemData();
  __IntMenuItemData(const __IntMenuItemData&) = delete;
  __IntMenuItemData& operator=(const __IntMenuItemData&) = delete;

  // Null once the item was removed from the host.
  HostMenuItemHandle hostItem = nullptr;
  // Owned clone of the client's callback, or null.
  Callback* callback = nullptr;
};

struct __IntMenuItemContainer {
  __IntMenuItemContainer() = default;
  virtual ~__IntMenuItemContainer();
  __IntMenuItemContainer(const __IntMenuItemContainer&) = delete;
  __IntMenuItemContainer& operator=(const __IntMenuItemContainer&) = delete;

  utils::RefCount count;
  // The registry key; null when not registered.
  HostMenuItemHandle key = nullptr;
  __IntMenuItemData* data = nullptr;
};

// Framework-internal: the handle of a host menu item, sharing its registered record or registering
// a new one without callback.
MenuItem makeMenuItem(HostMenuItemHandle item);

class MenuItem {
 public:
  MenuItem();
  MenuItem(const MenuItem& other);
  // Adds an item showing `text` to the client's group; "-" makes a separator. The handle stays
  // empty when the group is empty or the host refuses.
  MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback);
  // The same in one of the host's built-in groups; a code without a host group gives an empty handle.
  MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback);
  // Never removes the host item.
  virtual ~MenuItem();

  virtual void removeFromHost();
  virtual MenuItem& operator=(const MenuItem& other);
  virtual bool operator==(const MenuItem& other) const;
  virtual bool operator!=(const MenuItem& other) const;
  virtual HostMenuItemHandle hostHandle() const;
  virtual bool isEmpty() const;
  virtual bool isSeparator() const;
  // The group holding the item, owned by the caller; null when the host has none.
  virtual MenuGroup* group() const;
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isChecked() const;
  virtual void setChecked(bool checked);
  virtual std::string text() const;
  // The item's key in the host stays as it was.
  virtual void setText(const std::string& text);
  // The stored callback itself, or null.
  virtual Callback* callback() const;
  // Stores a clone of `callback`; nothing on an empty item.
  virtual void setCallback(const Callback& callback);

  __IntMenuItemContainer* container = nullptr;

 private:
  friend MenuItem makeMenuItem(HostMenuItemHandle item);
  explicit MenuItem(HostMenuItemHandle item);

  // The host item when the handle has one, else null.
  HostMenuItemHandle liveItem() const;
  void addToHost(const std::string& groupName, const std::string& text, const Callback& callback);
};

}  // namespace core
}  // namespace qen
