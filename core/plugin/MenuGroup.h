// A host menu group: one the client creates beside or under one of the host's built-in groups, or
// any host group reached by its handle. Every handle for one host group shares one record
// registered in the core globals' menu-group registry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin/Counted.h"
#include "core/plugin/EnumConverters.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace core {

class MenuItem;
class MenuGroup;

struct __IntMenuGroupData {
  __IntMenuGroupData(HostMenuGroup group, HostMenuItemHandle header) : hostGroup(group), headerItem(header) {}
  virtual ~__IntMenuGroupData() = default;

  HostMenuGroup hostGroup = nullptr;
  // The item whose sub-menu the group is, or null.
  HostMenuItemHandle headerItem = nullptr;
};

struct __IntMenuGroupContainer {
  __IntMenuGroupContainer() = default;
  virtual ~__IntMenuGroupContainer();
  __IntMenuGroupContainer(const __IntMenuGroupContainer&) = delete;
  __IntMenuGroupContainer& operator=(const __IntMenuGroupContainer&) = delete;

  utils::RefCount count;
  // The registry key; null when not registered.
  HostMenuGroup key = nullptr;
  __IntMenuGroupData* data = nullptr;
};

// Framework-internal: the handle of a host group, sharing its registered record or registering a
// new one. Without `header`, the header item is looked up among the host's items by the group's name.
MenuGroup makeMenuGroup(HostMenuGroup group, HostMenuItemHandle header);

class MenuGroup {
 public:
  // One entry of `children`: exactly one of the two is set.
  struct Child {
    Child(std::unique_ptr<MenuGroup> group, std::unique_ptr<MenuItem> item);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    std::unique_ptr<MenuGroup> group;
    std::unique_ptr<MenuItem> item;
  };

  MenuGroup();
  // Creates the group "<built-in group name> <name>": without `nearGroup` as the sub-menu of a new
  // header item showing `name` in the built-in group, with it beside the built-in group. Only the
  // low 8 bits of `options` are used. The handle stays empty when the host refuses.
  MenuGroup(BuiltinMenuGroup builtinGroup, const std::string& name, int32_t options, bool nearGroup, bool flag4,
            bool flag2);
  // Copies share through assignment only.
  MenuGroup(const MenuGroup&) = delete;
  // Never removes anything from the host.
  virtual ~MenuGroup();

  // Removes the header item from the host (the host group stays) and empties the handle.
  virtual void removeFromHost();
  virtual MenuGroup& operator=(const MenuGroup& other);
  // Equal when both have no record, both have no data, neither has a host group, or both have the
  // same host group.
  virtual bool operator==(const MenuGroup& other) const;
  virtual bool operator!=(const MenuGroup& other) const;
  virtual HostMenuGroup hostHandle() const;
  virtual HostMenuItemHandle headerItemHandle() const;
  virtual bool isEmpty() const;
  virtual bool isTopLevel() const;
  // The group holding the header item, owned by the caller; null without one.
  virtual MenuGroup* parentGroup() const;
  // The group's items and sub-menus in host order.
  virtual std::vector<std::shared_ptr<Child>> children() const;
  // The header item's state and text.
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  // Bit 0 of the group's host options.
  virtual bool optionOne() const;
  virtual void setOptionOne(bool on);

  __IntMenuGroupContainer* container = nullptr;

 private:
  friend MenuGroup makeMenuGroup(HostMenuGroup group, HostMenuItemHandle header);
  MenuGroup(HostMenuGroup group, HostMenuItemHandle header);

  HostMenuGroup group() const;
  HostMenuItemHandle header() const;
  void registerAs(HostMenuGroup group, HostMenuItemHandle header);
};

}  // namespace core
}  // namespace qen
