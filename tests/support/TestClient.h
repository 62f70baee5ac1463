// The framework's client in test programs: set-up and teardown hooks the tests can steer.
#pragma once

#include <functional>

namespace qen {
namespace core {
class Plugin;
}
}  // namespace qen

namespace testsupport {

struct TestClient {
  // Run by the client set-up hook; answers the hook's result. Default: nothing, true.
  static std::function<bool(qen::core::Plugin*)> onSetup;
  // Run by the client teardown hook.
  static std::function<void(qen::core::Plugin*)> onDestroy;
  static int setupCalls;
  static int destroyCalls;
  static void reset();
};

}  // namespace testsupport
