#include "platform/inet/WinInet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LocalHttpServer.h"

namespace {

using testsupport::HttpReply;
using testsupport::LocalHttpServer;

std::u16string wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Reads until the end of the body or a failed read; `error` gets the failed read's last error.
std::string readAll(HINTERNET file, DWORD* error = nullptr, size_t block = 7) {
  std::string body;
  std::string buffer(block, '\0');
  DWORD read = 0;
  for (;;) {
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
  EXPECT_TRUE(HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr));
  return status;
}

class WinInetTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  for (const char* path : {"/missing", "/broken"}) {
    HINTERNET file = openUrl(server.url(path));
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(statusOf(file), std::string(path) == "/missing" ? 404u : 500u);
    EXPECT_EQ(readAll(file), std::string(path) == "/missing" ? "Not found" : "server failed");
    InternetCloseHandle(file);
  }
}

TEST_F(WinInetTest, FailedOpensSetWinInetErrors) {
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
  ASSERT_TRUE(InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(openUrl(server.url("/stall")), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_TIMEOUT));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(WinInetTest, AnswerCutShortFailsTheReadAfterWhatArrived) {
  HttpReply reply{200, "0123456789"};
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
  HINTERNET connection = InternetConnectW(session, u"127.0.0.1", server.port(), nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/form?q=1", nullptr, nullptr, nullptr, 0x80400300, 0);
  ASSERT_NE(request, nullptr);
  const std::string headers = "Host: 127.0.0.1:" + portText + "\nUser-Agent: Poster/2\nContent-Type: text/x-test\n";
  ASSERT_TRUE(HttpAddRequestHeadersW(request, wide(headers).c_str(), static_cast<DWORD>(headers.size()),
                                     HTTP_ADDREQ_FLAG_ADD));
  std::string body = "a=1&b=x%20y";
  // Closing the parents first leaves the request usable.
  EXPECT_TRUE(InternetCloseHandle(connection));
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
    EXPECT_EQ(seen.header("expect"), "");
  }
}

TEST_F(WinInetTest, HandlesAreCheckedByKind) {
  int notAHandle = 0;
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
  EXPECT_EQ(text, u"A connection with the server could not be established\r\n");
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 12345678, 0, buffer, 4095, nullptr), 0u);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_INTERNET_CANNOT_CONNECT, 0, buffer, 10, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
