/*
 * Sends a form-encoded POST to an http or https URL through the shared request machinery. The URL
 * is checked and split by hand into scheme, server, optional port and path, so malformed input
 * fails before any network call and reaches the error callback like any other failure. The body is
 * built once, when the request is made, from a dictionary's JSON members and kept as text. One
 * process-wide POST session owns the internet handle that every POST connection is opened under.
 */
#include "qen_plat/Sources/qenplatInternetPOST.h"

#include "core/plugin/IntPluginSubclass.h"
#include "core/prefs/PrefData.h"
#include "core/prefs/jsonText.h"
#include "platform/win/CStringW.h"
#include "qen_plat/Sources/qenplatPersistentData.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

// INTERNET_FLAG_RELOAD, INTERNET_FLAG_KEEP_CONNECTION, INTERNET_FLAG_NO_UI, INTERNET_FLAG_PRAGMA_NOCACHE,
// and INTERNET_FLAG_SECURE for https.
constexpr DWORD kHttpRequestFlags = 0x80400300;
constexpr DWORD kHttpsRequestFlags = 0x80c00300;

// These three messages go out with platform error -1, which internetErrorCode maps to POST's
// no-connection code, 10.
const char kBadScheme[] = "Invalid URL specified (must begin with \"http://\" or \"https://\")";
const char kNoServer[] = "Invalid URL specified (server name or IP address must be specified)";
const char kNoPath[] = "Invalid URL specified (path or \"/\" on server must be specified)";

// Splits "host", "host:port", "[v6]" or "[v6]:port"; false for a port that is not 1 to 65535.
bool splitServer(const std::string& server, std::string& host, INTERNET_PORT& port) {
  size_t colon = std::string::npos;
  // A leading '[' marks an IPv6 literal, whose own colons must not be read as the port separator.
  if (!server.empty() && server[0] == '[') {
    const size_t close = server.find(']');
    // Without a closing ']', the host is everything after '[' and there is no port.
    host = server.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (close != std::string::npos && close + 1 < server.size()) {
      // Anything after ']' other than ":port" rejects the whole server part.
      if (server[close + 1] != ':') return false;
      colon = close + 1;
    }
  } else {
    colon = server.find(':');
    host = server.substr(0, colon);
  }
  // No port given: `port` keeps the scheme default that the caller passed in.
  if (colon == std::string::npos) return true;
  const std::string digits = server.substr(colon + 1);
  // At most five digits, so stoul cannot overflow; "123456" is refused here and "70000" by the
  // range check below.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long value = std::stoul(digits);
  if (value < 1 || value > 65535) return false;
  port = static_cast<INTERNET_PORT>(value);
  return true;
}

}  // namespace

std::string percentEncode(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  // Reading each byte as unsigned keeps byte >> 4 within 0..15; for example 0xE9 becomes "%e9" and
  // a space becomes "%20".
  for (const unsigned char byte : text) {
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out += static_cast<char>(byte);
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// Example: members {"a": true, "b": "x y", "c": [1]} give "a=1&b=x%20y&c=" plus the
// percent-encoded JSON text of [1].
std::string internetFormText(const PersistentDictionary* dictionary) {
  if (!dictionary) return std::string();
  json::NodeHolder node(dictionary->node());
  const json::Node::Members* members = node ? node->members() : nullptr;
  if (!members) return std::string();
  std::string form;
  for (const auto& [key, child] : *members) {
    // A null member is skipped completely, with no '&' and no key.
    if (!child) continue;
    if (!form.empty()) form += '&';
    form += percentEncode(key) + '=';
    switch (child->type()) {
      case json::BoolType: form += child->boolValue() ? "1" : "0"; break;
      case json::NumberType: form += utils::doubleToString(child->numberValue()); break;
      case json::StringType: form += percentEncode(child->valueText()); break;
      case json::ArrayType:
      case json::ObjectType: form += percentEncode(json::writeText(child, false, 0)); break;
      // A member of any other type still adds "key=" with an empty value.
      default: break;
    }
  }
  return form;
}

__InternetPOSTImpl::__InternetPOSTImpl(const std::string& url, const std::string& requestBody,
                                       utils::Callback* responseCallback, utils::Callback* errorCallback,
                                       bool asynchronous)
    : asynchronous_(asynchronous),
      responseCallback_(responseCallback),
      errorCallback_(errorCallback),
      url_(url),
      requestBody_(requestBody),
      userAgent_(internetUserAgent("POST")) {
  // The same agent string is sent again in this request's User-Agent header.
  session().addRequest(userAgent_);
}

__InternetPOSTImpl::~__InternetPOSTImpl() { session().removeRequest(); }

__InternetSession& __InternetPOSTImpl::session() {
  static __InternetSession postSession("POST");
  return postSession;
}

void __InternetPOSTImpl::transfer(HINTERNET internetHandle) {
  const bool secure = url_.size() > 7 && url_.compare(0, 8, "https://") == 0;
  if (!secure && (url_.size() <= 7 || url_.compare(0, 7, "http://") != 0)) {
    fail(-1, kBadScheme);
    deliver(false);
    return;
  }
  const std::string rest = url_.substr(secure ? 8 : 7);
  const size_t slash = rest.find('/');
  if (rest.empty() || slash == std::string::npos) {
    fail(-1, rest.empty() ? kNoServer : kNoPath);
    deliver(false);
    return;
  }
  const std::string server = rest.substr(0, slash);
  std::string host;
  // The port changes from the scheme default only when splitServer finds an explicit one.
  INTERNET_PORT port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  if (!splitServer(server, host, port)) {
    // ERROR_INTERNET_INVALID_URL maps to public code 30.
    failAndDeliver(ERROR_INTERNET_INVALID_URL);
    return;
  }

  HINTERNET connection =
      InternetConnectW(internetHandle, utf8ToCStringW(host), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) {
    failAndDeliver(GetLastError());
    return;
  }
  // The object path runs from the first '/' to the end, query included.
  HINTERNET request = HttpOpenRequestW(connection, u"POST", utf8ToCStringW(rest.substr(slash)), nullptr, nullptr,
                                       nullptr, secure ? kHttpsRequestFlags : kHttpRequestFlags, 0);
  if (!request) {
    const DWORD error = GetLastError();
    // The connection is closed here because complete never receives it on this path.
    InternetCloseHandle(connection);
    failAndDeliver(error);
    return;
  }
  // The Host header carries the server part as written, port included.
  const CStringW headers = utf8ToCStringW("Host: " + server + "\nUser-Agent: " + userAgent_ +
                                          "\nKeep-Alive: 300\nConnection: keep-alive\n"
                                          "Content-Type: application/x-www-form-urlencoded; charset=utf-8\n");
  HttpAddRequestHeadersW(request, headers, static_cast<DWORD>(headers.GetLength()), HTTP_ADDREQ_FLAG_ADD);
  // The body is sent as raw bytes; the const_cast only matches the API's non-const parameter.
  if (!HttpSendRequestA(request, nullptr, 0, const_cast<char*>(requestBody_.data()),
                        static_cast<DWORD>(requestBody_.size()))) {
    const DWORD error = GetLastError();
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    failAndDeliver(error);
    return;
  }
  // complete reads the response and then closes both handles.
  complete(request, connection);
}

InternetPOST::InternetPOST(const std::string& url, const PersistentDictionary* body, utils::Callback* responseCallback,
                           utils::Callback* errorCallback, bool asynchronous)
    : __InternetPlatformRequest(std::make_shared<__InternetPOSTImpl>(url, internetFormText(body), responseCallback,
                                                                     errorCallback, asynchronous)) {}

void stopPendingPOSTCallbacks() { __InternetPOSTImpl::session().stop(); }

}  // namespace plat

namespace core {

InternetPOST::InternetPOST(const std::string& url, const PrefData& body, const Callback& response,
                           const Callback& error)
    : __InternetRequest(response, error) {
  // A body whose shared data is not a PersistentDictionary gives null here, and therefore an empty
  // form.
  platform_ =
      new plat::InternetPOST(url, dynamic_cast<plat::PersistentDictionary*>(accessSharedData(body)), responseAction(),
                             errorAction(), __AsyncConstruction::raised(&__IntPluginSubclass::creatingAsyncPOST));
}

InternetPOST* InternetPOST::create(const std::string& url, const PrefData& body, const Callback& response,
                                   const Callback& error) {
  // The guard raises the POST flag while the constructor runs and lowers it when create returns.
  __AsyncConstruction async(&__IntPluginSubclass::creatingAsyncPOST);
  return new InternetPOST(url, body, response, error);
}

}  // namespace core
}  // namespace qen
