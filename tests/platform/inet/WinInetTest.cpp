/*
 * Tests the WinINet layer against a LocalHttpServer that each test fills with routed replies:
 * stalls, dripped bytes, raw text, redirects and short bodies. The fixture opens one session
 * before each test, closes it after, and then stops the server. Tests check the status, the body
 * and the request as the server received it, or the last error of a failed open or read. Timeouts,
 * the body limit, handle kinds, cancellation by closing, example host names and the in-flight
 * count are covered too. readAll reads in small blocks by default, so even short bodies cross
 * several reads.
 */
#include "platform/inet/WinInet.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "hostsim/web/LocalHttpServer.h"
#include "platform/win/WinDebug.h"

namespace {

using hostsim::HttpReply;
using hostsim::LocalHttpServer;

// Widens byte by byte, which is right for ASCII only.
std::u16string wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Reads until the end of the body or a failed read; `error` gets the failed read's last error.
std::string readAll(HINTERNET file, DWORD* error = nullptr, size_t block = 7) {
  std::string body;
  // The default block of 7 splits even short bodies over several reads: "0123456789" comes as 7,
  // then 3.
  std::string buffer(block, '\0');
  DWORD read = 0;
  for (;;) {
    // A failed read returns what arrived so far; success leaves *error untouched, so callers start
    // it at 0.
    if (!InternetReadFile(file, buffer.data(), static_cast<DWORD>(block), &read)) {
      if (error) *error = GetLastError();
      return body;
    }
    if (read == 0) return body;
    body.append(buffer.data(), read);
  }
}

DWORD statusOf(HINTERNET request) {
  DWORD status = 0, length = sizeof status;
  // A failed query is recorded by EXPECT_TRUE and still returns 0.
  EXPECT_TRUE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
  return status;
}

class WinInetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This agent must come back as the user-agent header of each request.
    session = InternetOpenW(u"Agent/1.0 (test)", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    ASSERT_NE(session, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(InternetCloseHandle(session));
    server.stop();
  }
  HINTERNET openUrl(const std::string& url) {
    return InternetOpenUrlW(session, wide(url).c_str(), nullptr, 0, 0x84000300, 0);
  }

  LocalHttpServer server;
  HINTERNET session = nullptr;
};

TEST_F(WinInetTest, OpenUrlReadsTheBodyInBlocksAndSendsTheAgent) {
  std::string page(10000, 'x');
  // Every byte value from 0 to 250, zero included; 251 is prime, so the pattern never lines up
  // with the 4096-byte blocks and a misplaced block would show.
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<char>(i % 251);
  server.route("/page", HttpReply{200, page});
  HINTERNET file = openUrl(server.url("/page?x=1"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(statusOf(file), 200u);
  DWORD error = 0;
  EXPECT_EQ(readAll(file, &error, 4096), page);
  EXPECT_EQ(error, 0u);
  EXPECT_TRUE(InternetCloseHandle(file));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/page?x=1");
  EXPECT_EQ(server.requests()[0].header("user-agent"), "Agent/1.0 (test)");
}

TEST_F(WinInetTest, ErrorStatusesOpenWithTheirPage) {
  server.route("/broken", HttpReply{500, "server failed"});
  // "/missing" has no route, so the server answers 404 with "Not found"; both statuses still open
  // with their page.
  for (const char* path : {"/missing", "/broken"}) {
    HINTERNET file = openUrl(server.url(path));
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(statusOf(file), std::string(path) == "/missing" ? 404u : 500u);
    EXPECT_EQ(readAll(file), std::string(path) == "/missing" ? "Not found" : "server failed");
    InternetCloseHandle(file);
  }
}

TEST_F(WinInetTest, FailedOpensSetWinInetErrors) {
  // A port nothing listens on, so the connection is refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/";
  const struct {
    std::string url;
    DWORD error;
  } cases[] = {
      {"gopher://127.0.0.1/", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"127.0.0.1/page", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"http://", ERROR_INTERNET_INVALID_URL},
      {"http:/127.0.0.1/", ERROR_INTERNET_INVALID_URL},
      {"http://127.0.0.1:99999/", ERROR_INTERNET_INVALID_URL},
      {refused, ERROR_INTERNET_CANNOT_CONNECT},
  };
  for (const auto& c : cases) {
    // Cleared so that an error left from the previous case cannot match.
    SetLastError(0);
    EXPECT_EQ(openUrl(c.url), nullptr) << c.url;
    EXPECT_EQ(GetLastError(), c.error) << c.url;
  }
}

TEST_F(WinInetTest, ReceiveTimeoutEndsAStalledRequest) {
  HttpReply stall;
  stall.stall = true;
  server.route("/stall", stall);
  DWORD timeout = 200;
  // 200 ms without data fails the request.
  ASSERT_TRUE(InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  // Without the timeout the request would wait on the stalled server for as long as the test runs.
  EXPECT_EQ(openUrl(server.url("/stall")), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_TIMEOUT));
}

TEST_F(WinInetTest, AnswerCutShortFailsTheReadAfterWhatArrived) {
  HttpReply reply{200, "0123456789"};
  // 100 bytes announced, 10 sent: the reads give the 10, then fail.
  reply.announcedLength = 100;
  server.route("/short", reply);
  HINTERNET file = openUrl(server.url("/short"));
  ASSERT_NE(file, nullptr);
  DWORD error = 0;
  EXPECT_EQ(readAll(file, &error), "0123456789");
  EXPECT_EQ(error, DWORD(ERROR_INTERNET_CONNECTION_ABORTED));
  InternetCloseHandle(file);
}

TEST_F(WinInetTest, PostRequestSendsHeadersAndBodyToTheGivenPort) {
  server.route("/form", HttpReply{200, "thanks"});
  const std::string portText = std::to_string(server.port());
  HINTERNET connection =
      InternetConnectW(session, u"127.0.0.1", server.port(), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/form?q=1", nullptr, nullptr, nullptr, 0x80400300, 0);
  ASSERT_NE(request, nullptr);
  // Lines end with "\n" alone; the length given is the ASCII length, which equals the wide length.
  const std::string headers = "Host: 127.0.0.1:" + portText + "\nUser-Agent: Poster/2\nContent-Type: text/x-test\n";
  ASSERT_TRUE(
      HttpAddRequestHeadersW(request, wide(headers).c_str(), static_cast<DWORD>(headers.size()), HTTP_ADDREQ_FLAG_ADD));
  std::string body = "a=1&b=x%20y";
  // Closing the parents first leaves the request usable.
  EXPECT_TRUE(InternetCloseHandle(connection));
  // The same request handle is sent twice; the server must see two identical POSTs.
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, body.data(), static_cast<DWORD>(body.size())));
  EXPECT_EQ(statusOf(request), 200u);
  EXPECT_EQ(readAll(request), "thanks");
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, body.data(), static_cast<DWORD>(body.size())));
  EXPECT_TRUE(InternetCloseHandle(request));

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& seen : requests) {
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/form?q=1");
    EXPECT_EQ(seen.body, body);
    EXPECT_EQ(seen.header("host"), "127.0.0.1:" + portText);
    EXPECT_EQ(seen.header("user-agent"), "Poster/2");
    EXPECT_EQ(seen.header("content-type"), "text/x-test");
    // The request carries no Expect header.
    EXPECT_EQ(seen.header("expect"), "");
  }
}

TEST_F(WinInetTest, HandlesAreCheckedByKind) {
  int notAHandle = 0;
  // The address of an int is no handle at all, while a session given to InternetReadFile is a real
  // handle of the wrong kind, so the two errors differ.
  EXPECT_FALSE(InternetCloseHandle(&notAHandle));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  DWORD read = 0;
  char buffer[4];
  EXPECT_FALSE(InternetReadFile(session, buffer, sizeof buffer, &read));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
  EXPECT_EQ(InternetOpenUrlW(&notAHandle, u"http://127.0.0.1/", nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(WinErrorTest, SystemTextsEndWithALineBreak) {
  WCHAR buffer[4096];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INTERNET_CANNOT_CONNECT,
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, 4095, nullptr);
  const std::u16string text(buffer, length);
  // System texts end with "\r\n". An unknown id, and a 10-unit buffer too small for this text,
  // each make the call return 0.
  EXPECT_EQ(text, u"A connection with the server could not be established\r\n");
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 12345678, 0, buffer, 4095, nullptr), 0u);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INTERNET_CANNOT_CONNECT, 0, buffer, 10, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(WinInetTest, AnswersThatAreNoHttpResponseFailAsInvalid) {
  const struct {
    const char* name;
    std::string raw;
  } cases[] = {
      {"closed inside the headers", "HTTP/1.1 200 OK\r\nContent-Le"},
      {"closed before the blank line", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n"},
      {"garbage", "garbage that is no HTTP at all\r\n\r\n"},
      {"a status that is no number", "HTTP/1.1 abc OK\r\nContent-Length: 0\r\n\r\n"},
      {"a four-digit status", "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpReply reply;
    reply.raw = c.raw;
    server.route("/bad", reply);
    SetLastError(0);
    HINTERNET file = openUrl(server.url("/bad"));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HTTP_INVALID_SERVER_RESPONSE));
    if (file) InternetCloseHandle(file);
  }
}

TEST_F(WinInetTest, ARedirectWhoseTargetFailsReportsTheTargetsFailure) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/";
  const struct {
    const char* path;
    std::string location;
    DWORD error;
  } cases[] = {
      {"/to-refused", refused, ERROR_INTERNET_CANNOT_CONNECT},
      {"/to-file", "file:///etc/hostname", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"/to-ftp", "ftp://127.0.0.1/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"/to-malformed", "http://127.0.0.1:99999/", ERROR_INTERNET_INVALID_URL},
  };
  // The redirect is followed, so the open fails with the target's own error rather than returning
  // the 302; file and ftp targets count as unrecognized schemes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    HttpReply reply{302, "moved"};
    reply.headers.emplace_back("Location", c.location);
    server.route(c.path, reply);
    SetLastError(0);
    HINTERNET file = openUrl(server.url(c.path));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(GetLastError(), c.error);
    if (file) InternetCloseHandle(file);
  }
  // Not following, the redirect itself is the answer.
  HINTERNET file = InternetOpenUrlW(session, wide(server.url("/to-refused")).c_str(), nullptr, 0,
                                    0x84000300 | INTERNET_FLAG_NO_AUTO_REDIRECT, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(statusOf(file), 302u);
  EXPECT_EQ(readAll(file), "moved");
  InternetCloseHandle(file);
}

TEST_F(WinInetTest, TheReceiveTimeoutAlsoBoundsTheWholeExchange) {
  // A byte every 40 ms never leaves the connection idle for the timeout, but the answer would take
  // seconds in all.
  HttpReply slow{200, std::string(100, 'x')};
  // 100 bytes at 40 ms each take 4 s, far beyond the 300 ms timeout, while no single gap exceeds
  // 40 ms.
  slow.dripMs = 40;
  server.route("/slow", slow);
  DWORD timeout = 300;
  ASSERT_TRUE(InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  SetLastError(0);
  HINTERNET file = openUrl(server.url("/slow"));
  // The timeout may end either the open or a later read, so the open's error is kept and readAll
  // overwrites it only if a read fails.
  DWORD error = GetLastError();
  if (file) {
    readAll(file, &error);
    InternetCloseHandle(file);
  }
  // The whole answer would have arrived without the bound.
  EXPECT_EQ(error, DWORD(ERROR_INTERNET_TIMEOUT));
}

TEST_F(WinInetTest, ABodyBeyondTheLimitFailsAndAReadBodyIsGivenBack) {
  // The default limit is 64 MiB, 67,108,864 bytes.
  EXPECT_EQ(winstub::internetBodyLimit(), size_t(64) << 20);
  // Both the 5000-byte Content-Length and the 5000 bytes ended by closing fail against a 1000-byte
  // limit, giving back at most 1000 bytes.
  winstub::setInternetBodyLimit(1000);
  server.route("/announced", HttpReply{200, std::string(5000, 'a')});
  HttpReply unannounced;
  unannounced.raw = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'b');
  server.route("/unannounced", unannounced);
  for (const char* path : {"/announced", "/unannounced"}) {
    SCOPED_TRACE(path);
    SetLastError(0);
    HINTERNET file = openUrl(server.url(path));
    DWORD error = GetLastError();
    std::string body;
    if (file) {
      body = readAll(file, &error, 4096);
      InternetCloseHandle(file);
    }
    EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_LE(body.size(), 1000u);
  }
  // The limit is global, so the default is set again for what follows.
  winstub::setInternetBodyLimit(size_t(64) << 20);

  // What can be read is announced whole, and shrinks as it is read.
  server.route("/page", HttpReply{200, std::string(10000, 'p')});
  HINTERNET file = openUrl(server.url("/page"));
  ASSERT_NE(file, nullptr);
  DWORD available = 0;
  ASSERT_TRUE(InternetQueryDataAvailable(file, &available, 0, 0));
  // 10000 at first, 7000 after a 3000-byte read, 0 once the rest is read.
  EXPECT_EQ(available, 10000u);
  char buffer[3000];
  DWORD read = 0;
  ASSERT_TRUE(InternetReadFile(file, buffer, sizeof buffer, &read));
  ASSERT_TRUE(InternetQueryDataAvailable(file, &available, 0, 0));
  EXPECT_EQ(available, 7000u);
  EXPECT_EQ(readAll(file, nullptr, 4096).size(), 7000u);
  ASSERT_TRUE(InternetQueryDataAvailable(file, &available, 0, 0));
  EXPECT_EQ(available, 0u);
  InternetCloseHandle(file);
}

TEST_F(WinInetTest, ClosingTheSessionStopsATransferRunningUnderIt) {
  HttpReply stall;
  stall.stall = true;
  server.route("/stall", stall);
  HINTERNET own = InternetOpenW(u"Agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_NE(own, nullptr);
  DWORD error = 0;
  HINTERNET opened = nullptr;
  // The worker blocks in the open on the stalled route.
  std::thread worker([&] {
    opened = InternetOpenUrlW(own, wide(server.url("/stall")).c_str(), nullptr, 0, 0, 0);
    error = GetLastError();
  });
  // The close must come while the transfer runs, so the test waits until the server has seen the
  // request.
  EXPECT_TRUE(server.waitForRequests(1));
  // The server never answers: only the close ends the transfer.
  EXPECT_TRUE(InternetCloseHandle(own));
  worker.join();
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(error, DWORD(ERROR_INTERNET_OPERATION_CANCELLED));
}

TEST_F(WinInetTest, ExampleNamesReachTheirMappedPortAndNoOtherExampleNameIsLookedUp) {
  server.route("/check", HttpReply{200, "26"});
  winstub::inet::mapExampleHost("WWW.Site.example", server.port());
  HINTERNET file = openUrl("http://www.site.example/check?p=1");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(readAll(file, nullptr, 4096), "26");
  InternetCloseHandle(file);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/check?p=1");
  // The name stays in the request; only the connection goes to the loopback port.
  EXPECT_EQ(server.requests()[0].header("host"), "www.site.example");

  // An unmapped .example name, the bare "example", and a longer name that contains the mapped one
  // all fail as unresolved.
  for (const char* url : {"http://other.example/", "https://example/x", "http://www.site.example.com.example/"}) {
    SetLastError(0);
    EXPECT_EQ(openUrl(url), nullptr) << url;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED)) << url;
  }
  // Port 0 removes the mapping; the server count stays at 1, so nothing was sent.
  winstub::inet::mapExampleHost("www.site.example", 0);
  EXPECT_EQ(openUrl("http://www.site.example/check"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED));
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WinInetTest, RequestsInFlightCountTransfersAndMarkedRequestsUntilHandedBack) {
  HttpReply stall;
  stall.stall = true;
  server.route("/stall", stall);
  EXPECT_EQ(winstub::inet::activeRequests(), 0u);
  {
    winstub::inet::RequestInFlight marked;
    EXPECT_EQ(winstub::inet::activeRequests(), 1u);
    // A second handBack does not lower the count again.
    marked.handBack();
    marked.handBack();
    EXPECT_EQ(winstub::inet::activeRequests(), 0u);
    // Never handed back: leaving the scope brings the count back to 0.
    winstub::inet::RequestInFlight dropped;
    EXPECT_EQ(winstub::inet::activeRequests(), 1u);
  }
  EXPECT_EQ(winstub::inet::activeRequests(), 0u);

  HINTERNET own = InternetOpenW(u"Agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  std::thread worker([&] { InternetOpenUrlW(own, wide(server.url("/stall")).c_str(), nullptr, 0, 0, 0); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(winstub::inet::activeRequests(), 1u);
  InternetCloseHandle(own);
  worker.join();
  EXPECT_EQ(winstub::inet::activeRequests(), 0u);
}

}  // namespace
