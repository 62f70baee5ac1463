// What the HTTP request tests share: a client that records what its callbacks saw, and a fixture
// with a started plug-in, a local server and a pump of the host's main-thread loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include "hostsim/suites/ApplicationSuites.h"
#include "platform/inet/WinInet.h"
#include "platform/win/WinThread.h"

#include "hostsim/web/LocalHttpServer.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

using hostsim::HttpReply;
using hostsim::HttpRequestRecord;
using hostsim::LocalHttpServer;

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
  // Requests the system counted in flight while the callback ran.
  size_t inFlightInside = 0;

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
    inFlightInside = winstub::inet::activeRequests();
    if (deleteRequest) {
      delete request;
      request = nullptr;
    }
  }
};

struct InternetFailure {
  std::string url;
  int32_t code;
  int32_t platformError;
  std::string message;
};

// Runs a synchronous request for each case, made by `make`(url, client), and checks that only its
// error callback ran, with the case's results.
template <class Request, class Make>
void expectFailures(const std::vector<InternetFailure>& cases, Make make) {
  for (const InternetFailure& c : cases) {
    InternetClientOf<Request> client;
    auto request = make(c.url, client);
    request->run();
    EXPECT_EQ(client.responses, 0) << c.url;
    ASSERT_EQ(client.errors, 1) << c.url;
    EXPECT_EQ(client.code, c.code) << c.url;
    EXPECT_EQ(client.platformError, c.platformError) << c.url;
    EXPECT_EQ(client.message, c.message) << c.url;
    EXPECT_EQ(client.body, "") << c.url;
  }
}

class InternetFixture : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }
  void TearDown() override {
    setReceiveTimeout(60000);
    server.stop();
    HostFixture::TearDown();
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
