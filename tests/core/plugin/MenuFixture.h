// A started plug-in with the host's menu model at hand, for the menu item and menu group tests.
#pragma once

#include <string>

#include "core/host/SuitePointers.h"
#include "core/plugin/Callback.h"
#include "core/plugin/IntCoreGlobals.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/AIMenuSuite.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

struct Counter {
  int runs = 0;
  void run() { ++runs; }
};
using CountingCallback = qen::core::__Callback<Counter>;

class MenuFixture : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  hostsim::MenuState& menus() { return host->state<hostsim::MenuState>(); }
  const AIMenuSuite& suite() { return *qen::aip::hostSuite<AIMenuSuite>(); }
  qen::core::__IntCoreGlobals& globals() { return *qen::core::coreGlobals(); }
  // Calls of menu suite entries so far.
  size_t menuCalls() { return menus().calls.size(); }
  // The host's model of an item.
  hostsim::MenuItemModel& model(HostMenuItemHandle item) {
    hostsim::MenuItemModel* found = menus().item(item);
    EXPECT_NE(found, nullptr);
    static hostsim::MenuItemModel none;
    return found ? *found : none;
  }
  // Adds an item through the host's suite directly, as another plug-in would.
  HostMenuItemHandle addHostItem(const std::string& groupName, const std::string& key, const std::string& text) {
    const HostAddMenuItemData data{groupName.c_str(), hostsim::newHostString(*host, text)};
    HostMenuItemHandle item = nullptr;
    EXPECT_EQ(suite().AddMenuItem(host->pluginRef(), key.c_str(), &data, kHostMenuItemWantsUpdate, &item), kHostNoErr);
    return item;
  }

  Counter counter;
  CountingCallback callback{&counter, &Counter::run};
};

}  // namespace testsupport
