// What the HTTP request tests share: a client that records what its callbacks saw, and a fixture
// with a started plug-in, a local server and a pump of the host's main-thread loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "hostsim/suites/ApplicationSuites.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinThread.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace testsupport {

template <class Request>
struct InternetClientOf {
  Request* request = nullptr;
  bool deleteRequest = false;  // delete the request from inside the callback

  int responses = 0, errors = 0;
  std::string body, message;
  int32_t code = 0, platformError = 0;
  uint32_t thread = 0;
  bool runningInside = false;
  int contextDepth = -1;

  int calls() const { return responses + errors; }
  void onResponse() {
    ++responses;
    record();
  }
  void onError() {
    ++errors;
    record();
  }

 private:
  void record() {
    thread = GetCurrentThreadId();
    runningInside = request->isRunning();
    body = request->response();
    code = request->error();
    platformError = request->platformError();
    message = request->errorMessage();
    contextDepth = hostsim::Host::current().state<hostsim::ContextState>().depth();
    if (deleteRequest) {
      delete request;
      request = nullptr;
    }
  }
};

class InternetFixture : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  void TearDown() override {
    setReceiveTimeout(60000);
    server.stop();
    HostFixture::TearDown();
  }

  // Turns the host's main-thread loop until `done` holds; false after ten seconds without.
  bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      host->advanceClock(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void pumpFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    pumpUntil([&] { return std::chrono::steady_clock::now() > end; });
  }
  // The receive timeout of WinINet transfers whose handles set none.
  static void setReceiveTimeout(DWORD milliseconds) {
    InternetSetOptionW(nullptr, INTERNET_OPTION_RECEIVE_TIMEOUT, &milliseconds, sizeof milliseconds);
  }

  LocalHttpServer server;
};

}  // namespace testsupport
