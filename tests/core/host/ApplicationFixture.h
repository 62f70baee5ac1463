// Host suites reached directly, with the application object made as the host base plug-in makes it
// but without a plug-in object.
#pragma once

#include "core/host/IllustratorApp.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace testsupport {

class ApplicationFixture : public HostSuites {
 protected:
  ApplicationFixture() : app(qen::aip::IllustratorApp::create()) {}
  ~ApplicationFixture() override { qen::aip::IllustratorApp::destroy(); }

  qen::aip::IllustratorApp* app;
};

}  // namespace testsupport
