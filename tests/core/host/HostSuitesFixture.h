// An in-memory host whose suites the framework reaches directly, without a plug-in object.
#pragma once

#include <gtest/gtest.h>

#include "core/host/FrameworkGlobals.h"
#include "core/host/Suite.h"
#include "core/host/SuitePointers.h"
#include "hostsim/Host.h"

namespace testsupport {

class HostSuites : public ::testing::Test {
 protected:
  HostSuites() { qen::aip::sSPBasicSuite.table = host.header().basic; }
  ~HostSuites() override {
    qen::aip::releaseAllSuites();
    qen::aip::deleteFrameworkGlobals();
    qen::aip::sSPBasicSuite.table = nullptr;
  }

  template <class State>
  State& state() {
    return host.state<State>();
  }

  hostsim::Host host;
};

}  // namespace testsupport
