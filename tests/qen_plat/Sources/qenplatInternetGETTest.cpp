/*
 * Tests InternetGET against a local HTTP server run by the fixture. Each request reports through
 * callbacks bound to an InternetClient, which records what arrived, on which thread, and the state
 * while the callback ran. Asynchronous requests transfer on a worker and deliver on the main
 * thread, so those tests pump messages until the client is called, while synchronous ones deliver
 * inside run. Further tests cover error codes and messages, deletion inside a callback, a thread
 * that cannot start, the shared session and its user agent, code mapping, and results dropped
 * after pre-shutdown.
 */
#include "qen_plat/Sources/qenplatInternetGET.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/win/WinVersion.h"
#include "platform/win/WinWindow.h"
#include "tests/qen_plat/Sources/InternetClient.h"

namespace {

using qen::core::InternetGET;
using testsupport::HttpReply;
using InternetClient = testsupport::InternetClientOf<InternetGET>;
using testsupport::InternetFixture;

class InternetGETTest : public InternetFixture {
 protected:
  // A request made through `create` (asynchronous) or the constructor (synchronous).
  std::unique_ptr<InternetGET> request(const std::string& url, InternetClient& client, bool async) {
    // Both callbacks bind to the same client, one method for answers and one for errors.
    const qen::core::__Callback<InternetClient> response(&client, &InternetClient::onResponse);
    const qen::core::__Callback<InternetClient> error(&client, &InternetClient::onError);
    // create is used for asynchronous requests, and direct construction gives a synchronous one,
    // as the isAsync checks show.
    InternetGET* made = async ? InternetGET::create(url, response, error) : new InternetGET(url, response, error);
    // The client keeps the raw pointer so that a callback can run or delete the request.
    client.request = made;
    return std::unique_ptr<InternetGET>(made);
  }
};

TEST_F(InternetGETTest, AsynchronousBodyArrivesOnTheMainThreadInsideAnAppContext) {
  std::string page(20000, '\0');
  // Multiplying by 7 and truncating to a char fills the body with varied bytes, zeros included, so
  // it must arrive byte for byte rather than as C text.
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<char>(i * 7);
  server.route("/version", HttpReply(200, page));
  InternetClient client;
  auto get = request(server.url("/version?a=1"), client, true);
  ASSERT_TRUE(get->isAsync());
  get->run();
  get->run();  // ignored while running
  // Counted in flight from the start, before its worker has begun the transfer: the host's user
  // waits for it.
  EXPECT_GE(winstub::inet::activeRequests(), 1u);
  ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; }));
  EXPECT_EQ(client.responses, 1);
  EXPECT_EQ(client.errors, 0);
  EXPECT_EQ(client.body, page);
  // A successful answer leaves the error code at 0.
  EXPECT_EQ(client.code, 0);
  // This test runs on the main thread, so a match shows the body was handed over there and not on
  // the worker.
  EXPECT_EQ(client.thread, GetCurrentThreadId());
  EXPECT_TRUE(client.runningInside);
  EXPECT_EQ(client.contextDepth, 1);
  // An answer being delivered is in flight no more: a window its callback opens waits for nothing.
  // This pins that the request is handed back before its callback runs, not after it.
  EXPECT_EQ(client.inFlightInside, 0u);
  // The request may still report running after its callback, so that state is waited for
  // separately.
  ASSERT_TRUE(pumpUntil([&] { return !get->isRunning(); }));
  EXPECT_EQ(get->response(), "");  // results live only while a callback runs
  // The two calls to run still produced just one server request and one callback.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(client.calls(), 1);
}

TEST_F(InternetGETTest, SynchronousRequestDeliversBeforeRunReturns) {
  server.route("/now", HttpReply(200, "body"));
  InternetClient client;
  auto get = request(server.url("/now"), client, false);
  EXPECT_FALSE(get->isAsync());
  // Without a worker, run returns only after the callback has been called.
  get->run();
  EXPECT_EQ(client.responses, 1);
  EXPECT_EQ(client.body, "body");
  EXPECT_TRUE(client.runningInside);
  EXPECT_FALSE(get->isRunning());
  EXPECT_EQ(get->response(), "");
  // The same request runs again from its fresh state.
  get->run();
  EXPECT_EQ(client.responses, 2);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(InternetGETTest, FailuresReachTheErrorCallbackWithTheirCodes) {
  HttpReply stall;
  stall.stall = true;
  server.route("/stall", stall);
  HttpReply cut(200, "partial");
  cut.announcedLength = 1000;
  server.route("/cut", cut);
  server.route("/broken", HttpReply(500, "<html>oops</html>"));
  server.route("/moved", HttpReply(301, ""));
  // A short receive timeout makes /stall end in a timeout instead of blocking the test.
  setReceiveTimeout(300);
  // A port no server listens on gives a refused connection.
  const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::unusedPort()) + "/";
  // Each entry holds the URL, the framework code, the platform code and the message the error
  // callback must get. HTTP statuses arrive as code 10 with the status as the platform code.
  // Transport failures carry their platform text, ending in CRLF.
  testsupport::expectFailures<InternetGET>(
      {
          {server.url("/missing"), 10, 404, "HTTP status 404"},
          {server.url("/broken"), 10, 500, "HTTP status 500"},
          {server.url("/moved"), 10, 301, "HTTP status 301"},
          {server.url("/cut"), 100, 12030, "The connection with the server was terminated abnormally\r\n"},
          {server.url("/stall"), 50, 12002, "The operation timed out\r\n"},
          {refused, 90, 12029, "A connection with the server could not be established\r\n"},
          {"http://", 30, 12005, "The URL is invalid\r\n"},
          {"gopher://127.0.0.1/", 40, 12006, "The URL does not use a recognized protocol\r\n"},
      },
      [&](const std::string& url, InternetClient& client) { return request(url, client, false); });
}

TEST_F(InternetGETTest, AsynchronousErrorArrivesOnTheMainThread) {
  InternetClient client;
  auto get = request(server.url("/missing"), client, true);
  get->run();
  ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; }));
  EXPECT_EQ(client.errors, 1);
  EXPECT_EQ(client.code, 10);
  EXPECT_EQ(client.message, "HTTP status 404");
  EXPECT_EQ(client.thread, GetCurrentThreadId());
  EXPECT_EQ(client.inFlightInside, 0u) << "an error too is handed back before its callback runs";
}

TEST_F(InternetGETTest, ClientMayDeleteItsRequestInsideItsCallback) {
  server.route("/page", HttpReply(200, "page"));
  for (const bool async : {true, false}) {
    InternetClient client;
    client.deleteRequest = true;
    // The client deletes the request inside its callback, so the owning pointer lets go of it
    // first.
    request(server.url("/page"), client, async).release();
    client.request->run();
    ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; })) << async;
    EXPECT_EQ(client.body, "page");
    // The worker lets the implementation go once it is done with it.
    ASSERT_TRUE(pumpUntil([] { return qen::plat::__InternetGETImpl::session().requestCount() == 0; })) << async;
  }
}

TEST_F(InternetGETTest, ThreadThatCannotStartReportsAnError) {
  server.route("/page", HttpReply(200, "page"));
  InternetClient client;
  auto get = request(server.url("/page"), client, true);
  // No stack of this size can be mapped, so no thread can be made.
  pthread_attr_t saved, huge;
  // The default attributes are saved and restored right after run, so threads made later get a
  // normal stack again.
  ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
  pthread_attr_init(&huge);
  pthread_attr_setstacksize(&huge, size_t(1) << 46);
  ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
  // The failure is reported within run itself: nothing is pumped before the checks, and the server
  // never sees a request.
  get->run();
  pthread_setattr_default_np(&saved);
  pthread_attr_destroy(&huge);
  pthread_attr_destroy(&saved);

  EXPECT_EQ(client.errors, 1);
  EXPECT_EQ(client.code, 10);
  EXPECT_EQ(client.platformError, 8);
  EXPECT_EQ(client.message, "Could not start a thread for the HTTP GET request");
  EXPECT_FALSE(get->isRunning());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(InternetGETTest, PlatformRequestWithoutCallbacksOpensTheUrlOnly) {
  server.route("/ping", HttpReply(200, "pong"));
  // With null callbacks, run only opens the URL and has no one to report to.
  qen::plat::InternetGET get(server.url("/ping"), nullptr, nullptr, false);
  get.run();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(get.isRunning());
}

TEST_F(InternetGETTest, LastRequestClosesTheSessionAndTheNextOpensANewOne) {
  server.route("/ua", HttpReply(200, ""));
  // Runs the request and returns the User-Agent header the server received for it.
  const auto agentOfNextRequest = [&](InternetGET& get) {
    get.run();
    return server.requests().back().header("user-agent");
  };
  InternetClient client;
  auto first = request(server.url("/ua"), client, false);
  EXPECT_EQ(agentOfNextRequest(*first), "DIVedoruriv GET/WinINet Windows/10.0.0 (x86)");
  // The version changes while the session is still open.
  winstub::setSystemVersion(6, 1, 1);
  // Still open: the agent it was opened with stays.
  auto second = request(server.url("/ua"), client, false);
  EXPECT_EQ(agentOfNextRequest(*second), "DIVedoruriv GET/WinINet Windows/10.0.0 (x86)");
  first.reset();
  second.reset();
  // Once both requests are gone the session handle is cleared, so the next request opens a session
  // built from the new version.
  EXPECT_EQ(qen::plat::__InternetGETImpl::session().internetHandle(), nullptr);
  auto third = request(server.url("/ua"), client, false);
  EXPECT_EQ(agentOfNextRequest(*third), "DIVedoruriv GET/WinINet Windows/6.1.1 (x86)");
  // The default version is restored for the tests that follow.
  winstub::setSystemVersion(10, 0, 0);
}

TEST(InternetGETWithoutPluginTest, CreateMakesASynchronousRequest) {
  InternetClient client;
  const qen::core::__Callback<InternetClient> callback(&client, &InternetClient::onResponse);
  std::unique_ptr<InternetGET> get(InternetGET::create("http://127.0.0.1/", callback, callback));
  // It has not run yet, so it is idle and shows no error.
  EXPECT_FALSE(get->isAsync());
  EXPECT_FALSE(get->isRunning());
  EXPECT_EQ(get->error(), 0);
}

TEST(InternetErrorCodeTest, PublicHandlesPassOnlyFrameworkCodes) {
  const struct {
    // Each case is a platform code and its framework code when the second argument is -1 and when
    // it is 10. Only -1 follows the second argument, and 0 stays 0. Listed platform codes map to
    // fixed framework codes, for example 12030, 12031 and 12163 all to 100. Unlisted ones such as
    // 12003, 404 or 8 give 10 either way.
    int32_t platformError, get, post;
  } cases[] = {{0, 0, 0},         {-1, -1, 10},      {12017, 20, 20},   {12005, 30, 30},   {12006, 40, 40},
               {12002, 50, 50},   {12023, 60, 60},   {12007, 70, 70},   {12164, 80, 80},   {12029, 90, 90},
               {12030, 100, 100}, {12031, 100, 100}, {12163, 100, 100}, {12156, 110, 110}, {12039, 120, 120},
               {12040, 120, 120}, {12048, 120, 120}, {12052, 120, 120}, {12152, 130, 130}, {12044, 140, 140},
               {12038, 150, 150}, {12055, 150, 150}, {12170, 150, 150}, {12169, 160, 160}, {12037, 170, 170},
               {12045, 180, 180}, {12028, 190, 190}, {12003, 10, 10},   {404, 10, 10},     {8, 10, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(qen::plat::internetErrorCode(c.platformError, -1), c.get) << c.platformError;
    EXPECT_EQ(qen::plat::internetErrorCode(c.platformError, 10), c.post) << c.platformError;
  }
  // Framework codes and -1 pass through unchanged, while other values such as these, including a
  // raw platform code, become -1.
  for (const int32_t code : {0, -1, 10, 100, 190}) EXPECT_EQ(qen::plat::publicInternetErrorCode(code), code);
  for (const int32_t code : {-2, 5, 15, 200, 12002}) EXPECT_EQ(qen::plat::publicInternetErrorCode(code), -1);
}

// The stop mark is never lowered, so this runs in a process of its own.
TEST_F(InternetGETTest, PreShutdownDropsResultsStillOnTheirWay) {
  // The threadsafe style runs the child by re-executing the test binary, which suits a fixture
  // whose server runs threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto scenario = [&] {
    // The stalling server keeps its request transferring until it stops.
    testsupport::LocalHttpServer stalling;
    HttpReply stall;
    stall.stall = true;
    stalling.route("/slow", stall);
    server.route("/fast", HttpReply(200, "fast"));
    InternetClient waiting, working, direct;
    // One worker has its result and waits for the main thread; one is still transferring.
    auto waitingGet = request(server.url("/fast"), waiting, true);
    auto workingGet = request(stalling.url("/slow"), working, true);
    // Counting the queued messages first shows when the fast worker has posted its result to the
    // main thread.
    const size_t queued = winstub::pendingMessages();
    waitingGet->run();
    workingGet->run();
    // The stalled transfer has reached the server, so that worker is mid-transfer.
    const bool transferring = stalling.waitForRequests(1);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (winstub::pendingMessages() == queued && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    const bool delivering = winstub::pendingMessages() > queued;
    // The stop mark goes up while one result is queued and the other transfer is still going.
    host->preShutdown();
    // The transfer ends, failed, after the stop mark.
    stalling.stop();
    const bool ended = pumpUntil([&] { return !waitingGet->isRunning() && !workingGet->isRunning(); });
    // Extra pumping gives any late delivery a chance to reach a callback, where it would show in
    // the counts.
    pumpFor(200);
    // A synchronous request on the main thread still delivers directly.
    auto directGet = request(server.url("/fast"), direct, false);
    directGet->run();
    // _Exit runs no destructor: the host's temporary application-data folder goes here.
    std::error_code ignored;
    std::filesystem::remove_all(hostsim::Host::current().appData().path(), ignored);
    // Expectations inside the child would not reach the parent, so every condition is folded into
    // the exit code.
    std::_Exit(transferring && delivering && ended && waiting.calls() == 0 && working.calls() == 0 &&
                       direct.responses == 1
                   ? 0
                   : 1);
  };
  EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
