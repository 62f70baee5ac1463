/*
 * Tests MenuItem against the simulated host that MenuFixture sets up, which supplies the shared
 * callback and counter, the host item models, the menu registry and counts of host menu calls.
 * Building an item in a builtin group creates one host item whose key is the group name, a space
 * and the text, and records it in the registry. Every MenuItem handle to one host item shares a
 * counted container, so callbacks, equality, assignment and removal act on that shared record.
 * Other cases cover host failures, update requests, items the framework did not create, and a last
 * handle released after the plugin stops.
 */
#include "core/plugin/MenuItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/host/PluginData.h"
#include "core/host/aiError.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/MenuGroup.h"
#include "core/plugin/Plugin.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/SuiteList.h"
#include "tests/core/plugin/MenuFixture.h"
#include "tests/support/FunctionCallback.h"

namespace {

using qen::core::MenuItem;
using qen::core::ObjectUtilitiesMenuGroup;

class MenuItemTest : public testsupport::MenuFixture {};

TEST_F(MenuItemTest, AddsAnItemToABuiltinGroupAndRegistersIt) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  ASSERT_FALSE(item.isEmpty());
  hostsim::MenuItemModel& host = model(item.hostHandle());
  // The key keeps the text given at creation after the group name, so renaming later does not
  // change it.
  EXPECT_EQ(host.key, "Object Utilities Sorvella...");
  EXPECT_EQ(host.text, "Sorvella...");
  // Ordinary text gets options 1 here; the separator case below expects 4.
  EXPECT_EQ(host.options, 1);
  EXPECT_EQ(host.group, menus().groupNamed("Object Utilities"));
  // One host item gives exactly one registry entry, however many handles later point at it.
  EXPECT_EQ(globals().menuItemRegistry.size(), 1u);
  EXPECT_EQ(item.text(), "Sorvella...");
  EXPECT_FALSE(item.isSeparator());

  // item.group() returns a new MenuGroup, which the test owns and frees through unique_ptr.
  std::unique_ptr<qen::core::MenuGroup> group(item.group());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->hostHandle(), menus().groupNamed("Object Utilities"));
}

// Only the exact text "-" counts; a leading space or a second dash makes an ordinary item with
// options 1, and the key still uses the raw text.
TEST_F(MenuItemTest, OnlyTheTextOfASingleDashMakesASeparator) {
  const struct {
    const char* text;
    int32_t options;
    bool separator;
  } cases[] = {{"-", 4, true}, {" -", 1, false}, {"--", 1, false}, {"Check", 1, false}};
  for (const auto& each : cases) {
    MenuItem item(ObjectUtilitiesMenuGroup, each.text, callback);
    ASSERT_FALSE(item.isEmpty()) << each.text;
    EXPECT_EQ(model(item.hostHandle()).options, each.options) << each.text;
    EXPECT_EQ(model(item.hostHandle()).key, std::string("Object Utilities ") + each.text);
    EXPECT_EQ(item.isSeparator(), each.separator) << each.text;
  }
}

TEST_F(MenuItemTest, EnablesChecksAndRenamesThroughTheHost) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  hostsim::MenuItemModel& host = model(item.hostHandle());
  EXPECT_TRUE(item.isEnabled());
  item.setEnabled(false);
  EXPECT_FALSE(host.enabled);
  EXPECT_FALSE(item.isEnabled());
  item.setEnabled(true);
  EXPECT_TRUE(host.enabled);

  EXPECT_FALSE(item.isChecked());
  item.setChecked(true);
  EXPECT_TRUE(host.checked);
  EXPECT_TRUE(item.isChecked());

  // Renaming changes only the displayed text; the key stays the one built from the creation text.
  item.setText("Kelbrin...");
  EXPECT_EQ(host.text, "Kelbrin...");
  EXPECT_EQ(item.text(), "Kelbrin...");
  EXPECT_EQ(host.key, "Object Utilities Sorvella...");
}

TEST_F(MenuItemTest, QueriesAnswerNeutrallyWhenTheHostFails) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  item.setChecked(true);
  // The item is checked first, then five host menu suite entries are made to fail, so each query
  // below must fall back to false, an empty string or nullptr even though the host state was set.
  for (int entry : {3, 13, 17, 30, 31}) host->failEntry(kHostSuiteName<AIMenuSuite>, entry, 1);
  EXPECT_FALSE(item.isSeparator());
  EXPECT_EQ(item.text(), "");
  EXPECT_EQ(item.group(), nullptr);
  EXPECT_FALSE(item.isEnabled());
  EXPECT_FALSE(item.isChecked());
}

TEST_F(MenuItemTest, ChoosingTheItemInTheHostRunsItsCallback) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  // The simulator can choose an item by its text or by its handle; each successful choice runs the
  // callback once.
  EXPECT_TRUE(hostsim::chooseMenuItem(*host, "Sorvella..."));
  EXPECT_EQ(counter.runs, 1);
  EXPECT_TRUE(hostsim::chooseMenuItem(*host, item.hostHandle()));
  EXPECT_EQ(counter.runs, 2);

  // The callback set last is the one chosen.
  testsupport::Counter other;
  // Replacing the callback sends later choices to the new counter, leaving the first one at two
  // runs.
  item.setCallback(testsupport::CountingCallback(&other, &testsupport::Counter::run));
  hostsim::chooseMenuItem(*host, item.hostHandle());
  EXPECT_EQ(other.runs, 1);

  item.setEnabled(false);
  // A disabled item is not chosen, so the combined total stays at three: two earlier runs and one
  // on the new callback.
  EXPECT_FALSE(hostsim::chooseMenuItem(*host, item.hostHandle()));
  EXPECT_EQ(counter.runs + other.runs, 3);
}

// The host's update request reaches only the ordinary item, not the separator, and answering it
// must not run the item's callback.
TEST_F(MenuItemTest, TheHostAsksItemsThatWantUpdatesForTheirState) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  MenuItem separator(ObjectUtilitiesMenuGroup, "-", callback);
  qen::aip::PluginData& hostData = *qen::core::Plugin::instance()->data->intermediate->pluginData();
  std::vector<HostMenuItemHandle> asked;
  hostData.addMessageCallback(
      kHostCallerMenu, kHostSelectorUpdate, new testsupport::FunctionCallback([&] {
        // The listener reads the menu record of the message being handled to learn which item the
        // host asked about.
        asked.push_back(static_cast<const HostMenuMessage*>(hostData.currentMessage().record)->menuItem);
      }));
  hostsim::requestMenuUpdate(*host);
  EXPECT_EQ(asked, std::vector<HostMenuItemHandle>{item.hostHandle()});
  EXPECT_EQ(counter.runs, 0);
}

TEST_F(MenuItemTest, HandlesOfOneHostItemShareOneRecord) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  // makeMenuItem finds the existing record for the handle, so both handles share one container
  // with a count of two.
  MenuItem again = qen::core::makeMenuItem(item.hostHandle());
  EXPECT_EQ(again.container, item.container);
  EXPECT_EQ(item.container->count, 2);
  EXPECT_TRUE(again == item);

  testsupport::Counter other;
  // A callback set through the second handle is the one the first handle runs, because the record
  // is shared.
  again.setCallback(testsupport::CountingCallback(&other, &testsupport::Counter::run));
  item.callback()->execute();
  EXPECT_EQ(other.runs, 1);
  EXPECT_EQ(globals().menuItemRegistry.size(), 1u);
}

TEST_F(MenuItemTest, AnItemTheFrameworkDidNotMakeIsUnregisteredWithItsLastHandle) {
  // The item is added straight to the host model, so the framework has no callback for it.
  const HostMenuItemHandle foreign = addHostItem("Object Utilities", "Other Item", "Other Item");
  {
    MenuItem item = qen::core::makeMenuItem(foreign);
    EXPECT_FALSE(item.isEmpty());
    EXPECT_EQ(item.callback(), nullptr);
    EXPECT_TRUE(globals().menuItemRegistry.contains(foreign));
  }
  // Leaving the scope released the only handle, which removes the foreign item from the registry.
  EXPECT_FALSE(globals().menuItemRegistry.contains(foreign));
  EXPECT_TRUE(qen::core::makeMenuItem(nullptr).isEmpty());
}

TEST_F(MenuItemTest, SettingTheStoredCallbackBackKeepsIt) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  // Passing the item its own stored callback must leave a working callback rather than an empty
  // one.
  item.setCallback(*item.callback());
  item.callback()->execute();
  EXPECT_EQ(counter.runs, 1);
}

TEST_F(MenuItemTest, RemovingFromTheHostEmptiesEveryHandleOnce) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  MenuItem copy(item);
  const HostMenuItemHandle handle = item.hostHandle();
  // Removing through one handle empties the copy too: it loses its host handle and callback, and
  // ignores a new callback.
  item.removeFromHost();
  EXPECT_TRUE(menus().item(handle) == nullptr);
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.hostHandle(), nullptr);
  EXPECT_EQ(copy.callback(), nullptr);
  copy.setCallback(callback);
  EXPECT_EQ(copy.callback(), nullptr);
  EXPECT_TRUE(globals().menuItemRegistry.isEmpty());
  copy.removeFromHost();
  // A second removal through the already emptied copy must not change this host count.
  EXPECT_EQ(menus().count(32), 1);
}

TEST_F(MenuItemTest, MakesNoHostItemForAnEmptyGroupOrAnUnknownBuiltinGroup) {
  // No host menu call may happen for an empty group or for a builtin group value the framework
  // does not know.
  const size_t before = menuCalls();
  MenuItem inEmptyGroup(qen::core::MenuGroup(), "Sorvella...", callback);
  MenuItem inUnknownGroup(static_cast<qen::core::BuiltinMenuGroup>(880), "Sorvella...", callback);
  EXPECT_TRUE(inEmptyGroup.isEmpty());
  EXPECT_TRUE(inUnknownGroup.isEmpty());
  EXPECT_EQ(menuCalls(), before);
  EXPECT_FALSE(inEmptyGroup.isEnabled());
  EXPECT_EQ(inEmptyGroup.text(), "");
  EXPECT_EQ(inEmptyGroup.group(), nullptr);
}

TEST_F(MenuItemTest, ARefusedItemStaysEmptyAndUnregistered) {
  // The host refuses item creation, so the item must stay empty and nothing may be registered.
  host->failEntry(kHostSuiteName<AIMenuSuite>, 0, 1);
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  EXPECT_TRUE(item.isEmpty());
  EXPECT_TRUE(globals().menuItemRegistry.isEmpty());
}

TEST_F(MenuItemTest, ARefusedTextConversionPassesThroughAndLeavesNothingBehind) {
  // A failing text conversion throws ai::Error out of both the item and group constructors, and
  // neither may leave a host item or registry entry behind.
  host->failEntry(kHostSuiteName<AIUnicodeStringSuite>, 0, 7);
  EXPECT_THROW(MenuItem(ObjectUtilitiesMenuGroup, "Sorvella...", callback), ai::Error);
  EXPECT_THROW(qen::core::MenuGroup(ObjectUtilitiesMenuGroup, "Group", 0, false, false, false), ai::Error);
  EXPECT_EQ(menus().itemWithText("Sorvella..."), nullptr);
  EXPECT_TRUE(globals().menuItemRegistry.isEmpty());
}

TEST_F(MenuItemTest, EqualityFollowsDataAndHostHandles) {
  MenuItem first(ObjectUtilitiesMenuGroup, "First", callback);
  MenuItem second(ObjectUtilitiesMenuGroup, "Second", callback);
  MenuItem removedA(ObjectUtilitiesMenuGroup, "A", callback);
  MenuItem removedB(ObjectUtilitiesMenuGroup, "B", callback);
  // After removal both items are empty; they still compare equal to each other but not to a
  // default-constructed item.
  removedA.removeFromHost();
  removedB.removeFromHost();
  const MenuItem none;
  const MenuItem alsoNone;
  const struct {
    const MenuItem& left;
    const MenuItem& right;
    bool equal;
  } cases[] = {{first, first, true},       {first, second, false},  {none, alsoNone, true},  {none, first, false},
               {removedA, removedB, true}, {removedA, none, false}, {removedA, first, false}};
  for (const auto& each : cases) {
    EXPECT_EQ(each.left == each.right, each.equal);
    EXPECT_EQ(each.left != each.right, !each.equal);
  }
}

TEST_F(MenuItemTest, AssignmentSharesTheOtherRecord) {
  MenuItem item(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  MenuItem other;
  other = item;
  EXPECT_EQ(other.container, item.container);
  EXPECT_EQ(item.container->count, 2);
  // Self-assignment must not drop and re-add the share, so the count stays two.
  other = *&other;  // self-assignment
  EXPECT_EQ(item.container->count, 2);
}

TEST_F(MenuItemTest, ALastHandleReleasedAfterShutDownTouchesNothing) {
  auto item = std::make_unique<MenuItem>(ObjectUtilitiesMenuGroup, "Sorvella...", callback);
  const HostMenuItemHandle handle = item->hostHandle();
  qen::core::__IntMenuItemContainer* container = item->container;
  // The registry pointer is taken before stopPlugin so it can still be inspected afterwards.
  qen::core::__IntCoreGlobals* registries = &globals();
  stopPlugin();
  const size_t calls = menuCalls();
  // Releasing the last handle after shutdown must touch neither the registry nor the host.
  item.reset();
  EXPECT_TRUE(registries->menuItemRegistry.contains(handle));
  EXPECT_EQ(menuCalls(), calls);
  // What the library would keep until it is unloaded.
  registries->menuItemRegistry.remove(handle);
  // The released handle left its container alive, so the test frees it itself.
  delete container;
}

}  // namespace
