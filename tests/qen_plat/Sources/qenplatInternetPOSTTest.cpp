/*
 * Tests form-encoded POST requests at two layers: the platform InternetPOST with its free
 * functions internetFormText and percentEncode, and the public qen::core::InternetPOST built from
 * a PrefData body. The form tests turn JSON dictionaries into key=value pairs sorted by key. The
 * request tests run against the local HTTP server of InternetFixture and pump the message loop
 * until the client's callback fires, then check what the server recorded. Each fixture's request
 * helper wires the client's onResponse and onError into callbacks and stores the request in
 * client.request, so the client can reach or delete it from inside a callback.
 */
#include "qen_plat/Sources/qenplatInternetPOST.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/prefs/PrefData.h"
#include "core/prefs/ScalarPref.h"
#include "core/prefs/jsonText.h"
#include "qen_plat/Sources/qenplatPersistentData.h"
#include "tests/qen_plat/Sources/InternetClient.h"

namespace {

using qen::plat::InternetPOST;
using qen::plat::PersistentDictionary;
using testsupport::HttpReply;
using InternetClient = testsupport::InternetClientOf<InternetPOST>;

// Parses the JSON text and wraps the node in a PersistentDictionary. A parse failure is reported
// with the text that failed, but a dictionary over the null node is still returned.
std::unique_ptr<PersistentDictionary> dictionary(const std::string& json) {
  qen::json::Node* node = qen::json::parse(json);
  EXPECT_NE(node, nullptr) << json;
  return std::make_unique<PersistentDictionary>(node);
}

TEST(InternetFormTest, PairsInKeyOrderWithKeysAndTextsEncoded) {
  const struct {
    std::string json, form;
  } cases[] = {
      {R"({"b": "x y", "a": true})", "a=1&b=x%20y"},
      {R"({"off": false, "half": 0.5, "n": -3})", "half=0.5&n=-3&off=0"},
      {R"({"list": [1, "two"], "obj": {"k": null}})", "list=%5b1%2c%22two%22%5d&obj=%7b%22k%22%3anull%7d"},
      {R"({"none": null, "z": "1"})", "none=&z=1"},
      {R"({})", ""},
  };
  // The cases show the rules: keys are sorted (b after a), true and false become 1 and 0, arrays
  // and objects are written as compact JSON and then percent-encoded with lowercase hex, null
  // gives an empty value, and an empty object gives an empty form.
  for (const auto& c : cases) EXPECT_EQ(qen::plat::internetFormText(dictionary(c.json).get()), c.form) << c.json;
  EXPECT_EQ(qen::plat::internetFormText(nullptr), "");

  // Keys and texts that need encoding, and a number only a exponent can write.
  qen::json::Node* object = qen::json::Node::create(qen::json::ObjectType, "");
  // The members are built directly rather than parsed, so keys and texts can hold raw bytes such
  // as the UTF-8 é and a newline.
  for (qen::json::Node* member :
       {qen::json::Node::createString("a b&c=d", "caf\xc3\xa9\nline"),
        qen::json::Node::createString("plain-key_1.~", "-._~"), qen::json::Node::createReal("big", 1e21)}) {
    object->addMember(member);
    member->release();
  }
  PersistentDictionary encoded(object);
  // Keys sort by byte: "a b&c=d" comes before "big", which comes before "plain-key_1.~". The é
  // bytes become %c3%a9, the newline becomes %0a, and 1e21 is written as 1e+21. Unreserved
  // characters such as -._~ pass through unchanged.
  EXPECT_EQ(qen::plat::internetFormText(&encoded), "a%20b%26c%3dd=caf%c3%a9%0aline&big=1e+21&plain-key_1.~=-._~");

  // A dictionary over a node that is not an object makes no form.
  PersistentDictionary notAnObject(qen::json::parse("[1]"));
  EXPECT_EQ(qen::plat::internetFormText(&notAnObject), "");
}

// Runs all 256 byte values through percentEncode and builds the expected text independently. Only
// ASCII letters, digits and -._~ stay as they are; every other byte becomes % followed by two
// lowercase hex digits.
TEST(InternetFormTest, PercentEncodingKeepsOnlyUnreservedBytes) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string encoded = qen::plat::percentEncode(all);
  std::string expected;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // isalnum gets the int byte rather than the char, so bytes above 127 are passed as values in
    // the unsigned char range and not as negative numbers.
    if (isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      expected += c;
    } else {
      char hex[4];
      snprintf(hex, sizeof hex, "%%%02x", byte);
      expected += hex;
    }
  }
  EXPECT_EQ(encoded, expected);
}

class InternetPOSTTest : public testsupport::InternetFixture {
 protected:
  // The last argument chooses whether the request runs asynchronously. The second fixture's tests
  // drive synchronous requests without pumping.
  std::unique_ptr<InternetPOST> request(const std::string& url, const PersistentDictionary* body,
                                        InternetClient& client, bool async) {
    auto made = std::make_unique<InternetPOST>(
        url, body, new qen::utils::__Callback<InternetClient>(&client, &InternetClient::onResponse),
        new qen::utils::__Callback<InternetClient>(&client, &InternetClient::onError), async);
    // Recorded so the client's callbacks can reach the request, and can delete it when
    // deleteRequest is set.
    client.request = made.get();
    return made;
  }
};

TEST_F(InternetPOSTTest, FormArrivesWithItsHeadersAndTheAnswerOnTheMainThread) {
  server.route("/submit", HttpReply(200, "accepted"));
  auto form = dictionary(R"({"name": "Ann Lee", "count": 2})");
  InternetClient client;
  auto post = request(server.url("/submit?via=test"), form.get(), client, true);
  post->run();
  // pumpUntil keeps the message loop turning. The callback's recorded thread id equals this test's
  // thread, which shows the answer is delivered on the main thread.
  ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; }));
  EXPECT_EQ(client.responses, 1);
  EXPECT_EQ(client.body, "accepted");
  EXPECT_EQ(client.thread, GetCurrentThreadId());
  // The second run starts only once the first run reports that it is no longer running.
  ASSERT_TRUE(pumpUntil([&] { return !post->isRunning(); }));

  // The same form goes again.
  post->run();
  // Both the callback count and the running state are awaited, so requests() below sees both
  // POSTs.
  ASSERT_TRUE(pumpUntil([&] { return client.calls() == 2 && !post->isRunning(); }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& seen : requests) {
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/submit?via=test");
    // The same form is sent each time: count sorts before name, and the space in "Ann Lee" is
    // encoded as %20. The query string stays in the target and does not go into the body.
    EXPECT_EQ(seen.body, "count=2&name=Ann%20Lee");
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    // The host header carries the server's port as well as the address.
    EXPECT_EQ(seen.header("host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(seen.header("user-agent"), "DIVedoruriv POST/WinINet Windows/10.0.0 (x86)");
    EXPECT_EQ(seen.header("keep-alive"), "300");
  }
}

// Only the 404 and 500 cases reach the server. The refused port gives 12029, malformed URLs are
// refused with -1 and a message before any connection, and port 0 or a non-numeric port gives
// 12005.
TEST_F(InternetPOSTTest, FailuresReachTheErrorCallbackWithTheirCodes) {
  server.route("/broken", HttpReply(500, "oops"));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::unusedPort()) + "/";
  const std::string badScheme = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
  testsupport::expectFailures<InternetPOST>(
      {
          {base + "/missing", 10, 404, "HTTP status 404"},
          {base + "/broken", 10, 500, "HTTP status 500"},
          {refused, 90, 12029, "A connection with the server could not be established\r\n"},
          {"https://", 10, -1, "Invalid URL specified (server name or IP address must be specified)"},
          {base, 10, -1, "Invalid URL specified (path or \"/\" on server must be specified)"},
          {"ftp://127.0.0.1/", 10, -1, badScheme},
          {"HTTP://127.0.0.1/", 10, -1, badScheme},
          {"http://", 10, -1, badScheme},
          {"http://127.0.0.1:0/", 30, 12005, "The URL is invalid\r\n"},
          {"http://127.0.0.1:80a/", 30, 12005, "The URL is invalid\r\n"},
      },
      [&](const std::string& url, InternetClient& client) { return request(url, nullptr, client, false); });
  // Two requests: /missing, which has no route and is answered with 404, and /broken. No other
  // case reaches the server.
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(InternetPOSTTest, ClientMayDeleteItsRequestInsideItsCallback) {
  server.route("/form", HttpReply(200, "ok"));
  InternetClient client;
  client.deleteRequest = true;
  // release() hands ownership to the client, which deletes the request inside its callback, so the
  // unique_ptr must not also delete it.
  request(server.url("/form"), nullptr, client, true).release();
  client.request->run();
  ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; }));
  EXPECT_EQ(client.body, "ok");
  // Once the deleted request is gone, the shared session's request count falls to zero and the
  // session lets go of its internet handle, as the next line checks.
  ASSERT_TRUE(pumpUntil([] { return qen::plat::__InternetPOSTImpl::session().requestCount() == 0; }));
  EXPECT_EQ(qen::plat::__InternetPOSTImpl::session().internetHandle(), nullptr);
}

}  // namespace

namespace {

using PublicClient = testsupport::InternetClientOf<qen::core::InternetPOST>;

// A view over any stored value, as the form body of a public request.
class BodyView : public qen::core::PrefData {
 public:
  // Attaches any stored value, so a test can pass a plain dictionary or other PersistentData
  // wherever a PrefData body is expected.
  explicit BodyView(qen::plat::PersistentData* value) { attach(value); }
  BodyView* clone() const override { return new BodyView(*this); }
};

class PublicInternetPOSTTest : public testsupport::InternetFixture {
 protected:
  // A request made through `create` (asynchronous) or the constructor (synchronous).
  std::unique_ptr<qen::core::InternetPOST> request(const std::string& url, const qen::core::PrefData& body,
                                                   PublicClient& client, bool async) {
    const qen::core::__Callback<PublicClient> response(&client, &PublicClient::onResponse);
    const qen::core::__Callback<PublicClient> error(&client, &PublicClient::onError);
    // An asynchronous request comes from create and a synchronous one from the constructor. Later
    // checks on isAsync confirm which path was taken.
    qen::core::InternetPOST* made = async ? qen::core::InternetPOST::create(url, body, response, error)
                                          : new qen::core::InternetPOST(url, body, response, error);
    client.request = made;
    return std::unique_ptr<qen::core::InternetPOST>(made);
  }
};

TEST_F(PublicInternetPOSTTest, CreatedRequestSendsTheDictionaryAndAnswersOnTheMainThread) {
  server.route("/submit", HttpReply(200, "accepted"));
  // release() passes the parsed dictionary to the view.
  BodyView body(dictionary(R"({"name": "Ann Lee", "count": 2})").release());
  PublicClient client;
  auto post = request(server.url("/submit"), body, client, true);
  ASSERT_TRUE(post->isAsync());
  post->run();
  ASSERT_TRUE(pumpUntil([&] { return client.calls() > 0; }));
  EXPECT_EQ(client.responses, 1);
  EXPECT_EQ(client.body, "accepted");
  EXPECT_EQ(client.thread, GetCurrentThreadId());
  EXPECT_EQ(client.contextDepth, 1);
  ASSERT_TRUE(pumpUntil([&] { return !post->isRunning(); }));
  ASSERT_EQ(server.requests().size(), 1u);
  // The public layer sends the same sorted, encoded form as the platform layer.
  EXPECT_EQ(server.requests()[0].body, "count=2&name=Ann%20Lee");
}

// Neither the empty NumberPref nor the number parsed from "5" is a dictionary, and each still
// sends a POST, but with an empty body.
TEST_F(PublicInternetPOSTTest, BodiesThatAreNoDictionarySendAnEmptyForm) {
  server.route("/form", HttpReply(200, "ok"));
  qen::core::NumberPref empty;
  std::unique_ptr<qen::core::PrefData> number = qen::core::prefFromJSON("5");
  ASSERT_NE(number, nullptr);
  const qen::core::PrefData* const bodies[] = {&empty, number.get()};
  for (const qen::core::PrefData* body : bodies) {
    PublicClient client;
    auto post = request(server.url("/form"), *body, client, false);
    EXPECT_FALSE(post->isAsync());
    // A synchronous run returns only after the callback, so the responses can be checked at once
    // without pumping.
    post->run();
    EXPECT_EQ(client.responses, 1);
    EXPECT_EQ(client.body, "ok");
  }
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& seen : requests) EXPECT_EQ(seen.body, "");
}

TEST_F(PublicInternetPOSTTest, FailuresReachTheErrorCallbackWithPublicCodes) {
  qen::core::NumberPref body;
  const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LocalHttpServer::unusedPort()) + "/";
  // The public layer reports the same codes and messages as the platform layer for a refused
  // connection and a bad scheme.
  testsupport::expectFailures<qen::core::InternetPOST>(
      {{refused, 90, 12029, "A connection with the server could not be established\r\n"},
       {"ftp://127.0.0.1/", 10, -1, "Invalid URL specified (must begin with \"http://\" or \"https://\")"}},
      [&](const std::string& url, PublicClient& client) { return request(url, body, client, false); });
}

// This test has no fixture, so no plug-in is running. create then falls back to a synchronous
// request, which starts idle with error 0.
TEST(PublicInternetPOSTWithoutPluginTest, CreateMakesASynchronousRequest) {
  PublicClient client;
  const qen::core::__Callback<PublicClient> callback(&client, &PublicClient::onResponse);
  static const qen::core::StringPref body;  // kept: without a plug-in a view lets go of nothing
  std::unique_ptr<qen::core::InternetPOST> post(
      qen::core::InternetPOST::create("http://127.0.0.1/", body, callback, callback));
  EXPECT_FALSE(post->isAsync());
  EXPECT_FALSE(post->isRunning());
  EXPECT_EQ(post->error(), 0);
}

}  // namespace
