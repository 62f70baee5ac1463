/*
 * Tests MenuGroup against the simulated host's menu model. A sub-menu gets a header item in a
 * built-in group, while a group beside a built-in group takes an existing item as its header. The
 * tests also check the options passed to the host, entry in the core menu-group registry, sharing
 * of one record among handles of the same host group, children listed in host order, the bit-zero
 * option and removal. Suite entries are made to fail to check that a group left empty leaves
 * neither a registry entry nor a header item behind.
 */
#include "core/plugin/MenuGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/plugin/MenuItem.h"
#include "platform/host/SuiteList.h"
#include "tests/core/plugin/MenuFixture.h"

namespace {

using qen::core::AboutMenuGroup;
using qen::core::BuiltinMenuGroup;
using qen::core::MenuGroup;
using qen::core::MenuItem;

// The built-in group that top-level groups are placed beside; the host model names the near group
// "Preferences".
const BuiltinMenuGroup kPreferences = static_cast<BuiltinMenuGroup>(270);

class MenuGroupTest : public testsupport::MenuFixture {
 protected:
  // Every group built here is a sub-menu of AboutMenuGroup with all three flags off, so none is
  // top-level.
  std::unique_ptr<MenuGroup> subMenu(const std::string& name, int32_t options = 0) {
    return std::make_unique<MenuGroup>(AboutMenuGroup, name, options, false, false, false);
  }
  hostsim::MenuGroupModel& groupModel(const MenuGroup& group) { return *menus().group(group.hostHandle()); }
};

TEST_F(MenuGroupTest, ASubMenuGetsAHeaderItemInTheBuiltinGroup) {
  auto group = subMenu("Pelmora Plugins", 0x1FF);
  ASSERT_FALSE(group->isEmpty());
  EXPECT_FALSE(group->isTopLevel());
  // The host group is named after the built-in group plus the given name, and options 0x1FF reach
  // the host as 0xFF.
  EXPECT_EQ(groupModel(*group).name, "About Pelmora Plugins");
  EXPECT_EQ(groupModel(*group).options, 0xFF);
  EXPECT_EQ(groupModel(*group).headerItem, group->headerItemHandle());
  hostsim::MenuItemModel& header = model(group->headerItemHandle());
  EXPECT_EQ(header.key, "About Pelmora Plugins");
  EXPECT_EQ(header.text, "Pelmora Plugins");
  // The header item lives in the built-in About group, and the group is registered under its host
  // handle.
  EXPECT_EQ(header.group, menus().groupNamed("About"));
  EXPECT_TRUE(globals().menuGroupRegistry.contains(group->hostHandle()));

  // parentGroup returns a new heap object, owned here by unique_ptr; a top-level group's parent is
  // null.
  std::unique_ptr<MenuGroup> parent(group->parentGroup());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->hostHandle(), menus().groupNamed("About"));
  EXPECT_TRUE(parent->isTopLevel());
  EXPECT_EQ(parent->parentGroup(), nullptr);

  EXPECT_EQ(group->text(), "Pelmora Plugins");
  group->setText("Pelmora");
  // setText changes the header item's text in the host model.
  EXPECT_EQ(header.text, "Pelmora");
  group->setEnabled(false);
  EXPECT_FALSE(header.enabled);
  EXPECT_FALSE(group->isEnabled());
}

TEST_F(MenuGroupTest, AGroupBesideABuiltinGroupTakesTheLastItemOfItsKeyAsHeader) {
  MenuItem first(kPreferences, "Pelmora Plugins", callback);
  MenuItem last(kPreferences, "Pelmora Plugins", callback);
  // With two items under one key, the last one becomes the header. Options 0x101 reach the host as
  // 0x01|0x10|4|2: bit 0x100 is dropped, the first flag alone adds 0x10 (as plain shows), and the
  // other two flags add 4 and 2.
  MenuGroup group(kPreferences, "Pelmora Plugins", 0x101, true, true, true);
  ASSERT_FALSE(group.isEmpty());
  EXPECT_EQ(groupModel(group).name, "Preferences Pelmora Plugins");
  EXPECT_EQ(groupModel(group).nearGroup, "Preferences");
  EXPECT_EQ(groupModel(group).options, 0x01 | 0x10 | 4 | 2);
  EXPECT_EQ(group.headerItemHandle(), last.hostHandle());

  MenuGroup plain(kPreferences, "Other", 0, true, false, false);
  EXPECT_EQ(groupModel(plain).options, 0x10);
  EXPECT_TRUE(plain.isTopLevel());
  EXPECT_FALSE(plain.isEmpty());
}

TEST_F(MenuGroupTest, ABesideGroupWhoseItemsCannotBeCountedStaysEmpty) {
  // When item counting fails, the host group is still created, but the handle stays empty and is
  // not registered.
  host->failEntry(kHostSuiteName<AIMenuSuite>, 6, 1);
  MenuGroup group(kPreferences, "Pelmora Plugins", 0, true, false, false);
  EXPECT_TRUE(group.isEmpty());
  EXPECT_NE(menus().groupNamed("Preferences Pelmora Plugins"), nullptr);
  EXPECT_TRUE(globals().menuGroupRegistry.isEmpty());
}

TEST_F(MenuGroupTest, ARefusedSubMenuLeavesNoHeaderItemBehind) {
  // When the sub-menu is refused, the header item already added is taken out again, so the live
  // item count is unchanged.
  host->failEntry(kHostSuiteName<AIMenuSuite>, 19, 1);
  const size_t itemsBefore = menus().liveItems().size();
  auto group = subMenu("Pelmora Plugins");
  EXPECT_TRUE(group->isEmpty());
  EXPECT_EQ(menus().liveItems().size(), itemsBefore);
  EXPECT_TRUE(globals().menuGroupRegistry.isEmpty());
}

TEST_F(MenuGroupTest, AnUnknownBuiltinGroupMakesNoHostCall) {
  const size_t before = menuCalls();
  // An unknown built-in code returns early: no menu suite call is made, and the children and
  // option reads answer empty or false.
  MenuGroup group(static_cast<BuiltinMenuGroup>(880), "Pelmora Plugins", 0, false, false, false);
  EXPECT_TRUE(group.isEmpty());
  EXPECT_EQ(menuCalls(), before);
  EXPECT_TRUE(group.children().empty());
  EXPECT_FALSE(group.optionOne());
}

TEST_F(MenuGroupTest, HandlesOfOneHostGroupShareTheFirstRecord) {
  auto group = subMenu("Pelmora Plugins");
  MenuItem unrelated(AboutMenuGroup, "Unrelated", callback);
  // The group is already registered, so the new handle shares its record and header, and the item
  // passed in is not used; the record count becomes 2.
  MenuGroup again = qen::core::makeMenuGroup(group->hostHandle(), unrelated.hostHandle());
  EXPECT_EQ(again.container, group->container);
  EXPECT_EQ(again.headerItemHandle(), group->headerItemHandle());
  EXPECT_EQ(group->container->count, 2);
}

TEST_F(MenuGroupTest, AHandleForAHostGroupFindsItsHeaderByName) {
  auto group = subMenu("Pelmora Plugins");
  const HostMenuGroup handle = group->hostHandle();
  const HostMenuItemHandle header = group->headerItemHandle();
  // Dropping the last handle removes the registry entry. makeMenuGroup with a null header then
  // finds the header by the group's name.
  group.reset();
  EXPECT_FALSE(globals().menuGroupRegistry.contains(handle));
  MenuGroup found = qen::core::makeMenuGroup(handle, nullptr);
  EXPECT_EQ(found.headerItemHandle(), header);
  EXPECT_EQ(found.text(), "Pelmora Plugins");
}

TEST_F(MenuGroupTest, GroupsAreEqualWhenTheirHostGroupsAre) {
  MenuGroup first(kPreferences, "First", 0, true, false, false);
  MenuGroup second(kPreferences, "Second", 0, true, false, false);
  MenuGroup copy;
  copy = first;
  const MenuGroup none;
  const MenuGroup alsoNone;
  EXPECT_TRUE(first.isTopLevel() && second.isTopLevel());
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first != second);
  EXPECT_TRUE(first == copy);
  // Two empty groups compare equal, but an empty group never equals a real one.
  EXPECT_TRUE(none == alsoNone);
  EXPECT_FALSE(none == first);
}

TEST_F(MenuGroupTest, ListsItemsAndSubMenusInHostOrder) {
  auto group = subMenu("Pelmora Plugins");
  MenuItem a(*group, "A", callback);
  MenuItem separator(*group, "-", callback);
  MenuItem sub(*group, "Sub", callback);
  // Another plug-in's sub-menu under `sub`, and an item keyed with the group's own name.
  HostMenuGroup nested = nullptr;
  // Another plug-in's group, named with this group's prefix, under the item sub; it should list as
  // a child group.
  ASSERT_EQ(suite().AddMenuGroupAsSubMenu("About Pelmora Plugins Sub", 0, sub.hostHandle(), &nested), kHostNoErr);
  addHostItem("About Pelmora Plugins", "About Pelmora Plugins", "Self");
  MenuItem b(*group, "B", callback);
  MenuItem elsewhere(AboutMenuGroup, "Elsewhere", callback);

  // Only a, separator, sub as a group, and b come back: the item keyed with the group's own name
  // and the item in another group are left out.
  const auto children = group->children();
  ASSERT_EQ(children.size(), 4u);
  ASSERT_NE(children[0]->item, nullptr);
  EXPECT_EQ(children[0]->group, nullptr);
  EXPECT_TRUE(*children[0]->item == a);
  EXPECT_TRUE(*children[1]->item == separator);
  EXPECT_TRUE(children[1]->item->isSeparator());
  ASSERT_NE(children[2]->group, nullptr);
  EXPECT_EQ(children[2]->item, nullptr);
  EXPECT_EQ(children[2]->group->hostHandle(), nested);
  EXPECT_EQ(children[2]->group->headerItemHandle(), sub.hostHandle());
  EXPECT_TRUE(*children[3]->item == b);
  // The children share the items' registered records.
  EXPECT_EQ(children[0]->item->container, a.container);
}

TEST_F(MenuGroupTest, ChildrenUseTheFirstOfTwoGroupsOfOneName) {
  auto group = subMenu("Pelmora Plugins");
  MenuItem header(*group, "Twin", callback);
  HostMenuGroup first = nullptr, second = nullptr;
  // Two host groups with the same name; only the first one is listed.
  suite().AddMenuGroup("About Pelmora Plugins Twin", 0, "About", &first);
  suite().AddMenuGroup("About Pelmora Plugins Twin", 0, "About", &second);
  const auto children = group->children();
  ASSERT_EQ(children.size(), 1u);
  ASSERT_NE(children[0]->group, nullptr);
  EXPECT_EQ(children[0]->group->hostHandle(), first);
}

TEST_F(MenuGroupTest, ChildrenAreEmptyWhenTheHostCannotCount) {
  auto group = subMenu("Pelmora Plugins");
  MenuItem a(*group, "A", callback);
  // A failure at either entry gives an empty list, and listing works again once failures are
  // cleared.
  for (int entry : {24, 6}) {
    host->failEntry(kHostSuiteName<AIMenuSuite>, entry, 1);
    EXPECT_TRUE(group->children().empty()) << entry;
    host->clearFailures();
  }
  EXPECT_EQ(group->children().size(), 1u);
}

TEST_F(MenuGroupTest, OptionOneReadsAndWritesBitZero) {
  MenuGroup group(kPreferences, "Pelmora Plugins", 0x08, true, false, false);
  EXPECT_FALSE(group.optionOne());
  group.setOptionOne(false);
  // Top-level creation added 0x10 to 0x08. setOptionOne only toggles bit 0 and leaves the other
  // bits as they are.
  EXPECT_EQ(groupModel(group).options, 0x18);
  group.setOptionOne(true);
  EXPECT_EQ(groupModel(group).options, 0x19);
  EXPECT_TRUE(group.optionOne());
  group.setOptionOne(false);
  EXPECT_EQ(groupModel(group).options, 0x18);
}

TEST_F(MenuGroupTest, RemovingFromTheHostTakesOnlyTheHeaderItem) {
  auto group = subMenu("Pelmora Plugins");
  const HostMenuGroup handle = group->hostHandle();
  const HostMenuItemHandle header = group->headerItemHandle();
  // Only the header item is deleted. The host group stays in the model, while the handle empties
  // and its registry entry is gone.
  group->removeFromHost();
  EXPECT_TRUE(group->isEmpty());
  EXPECT_EQ(menus().item(header), nullptr);
  EXPECT_NE(menus().group(handle), nullptr);
  EXPECT_FALSE(globals().menuGroupRegistry.contains(handle));

  MenuGroup topLevel(kPreferences, "Pelmora Plugins", 0, true, false, false);
  // No further call is counted under 32 when a top-level group, which has no header item, is
  // removed.
  const size_t removals = menus().count(32);
  topLevel.removeFromHost();
  EXPECT_TRUE(topLevel.isEmpty());
  EXPECT_EQ(menus().count(32), removals);
  EXPECT_TRUE(globals().menuGroupRegistry.isEmpty());
}

}  // namespace
