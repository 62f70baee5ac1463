/*
 * Provides the WinINet calls the program uses, carried out through libcurl. Sessions, connections
 * and requests are InternetObject values held in a handle table keyed by their own address. Each
 * child holds its parent. A request's whole exchange runs synchronously in perform, when it is
 * opened by URL (InternetOpenUrlW) or sent on a connection (HttpSendRequestA). The body is
 * buffered in memory, so InternetReadFile and InternetQueryDataAvailable only copy or count what
 * already arrived. Timeouts resolve from the request up through its parents to the process
 * defaults. Closing a handle stamps it from a global counter, so that progress callbacks cancel
 * transfers that started earlier under it.
 */
#include "platform/inet/WinInet.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <strings.h>

#include "platform/inet/CurlLibrary.h"
#include "platform/win/WinNls.h"

// Set when header text does not split into "Name: value" lines, in InternetOpenUrlW,
// HttpAddRequestHeadersW or HttpSendRequestA.
#define ERROR_HTTP_INVALID_HEADER 12153

namespace {

using Clock = std::chrono::steady_clock;

// Bodies longer than this fail instead of filling the memory.
size_t gBodyLimit = size_t(64) << 20;

// lookup compares it, so a handle passed where another kind is expected fails with
// ERROR_INTERNET_INCORRECT_HANDLE_TYPE.
enum class Kind { Session, Connection, Request };

// One object per handle. A child keeps its parent alive, so a request still works when the
// session handle was closed first. Fields other than the options belong to the thread using the
// handle.
struct InternetObject {
  Kind kind = Kind::Session;
  // The ownership chain runs request to connection (or straight to session for a URL request) to
  // session. effectiveTimeout, sessionOf and closedSince walk it.
  std::shared_ptr<InternetObject> parent;
  // Unset means the value is inherited from the nearest parent that has one, else from the process
  // default. The lock is needed because InternetSetOptionW may write these fields while another
  // thread's perform reads them.
  std::optional<DWORD> connectTimeout, receiveTimeout;  // guarded by gMutex
  // When the handle was closed (a number of gCloses, 0 while open): a transfer running under it
  // then (its own or a child's) stops; one started later goes ahead.
  std::atomic<uint64_t> closed{0};

  // Session.
  std::string agent;
  // perform acts only on DIRECT, which switches off any proxy, and PROXY, which uses proxy and
  // proxyBypass. Other values leave libcurl's own proxy choice.
  DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG;
  std::string proxy, proxyBypass;

  // Connection.
  std::string server;
  // 0 picks the scheme's default port at send time: the HTTPS one when INTERNET_FLAG_SECURE is
  // set, the HTTP one otherwise.
  INTERNET_PORT port = 0;

  // Request: a URL handle has its URL at once; a connection's request builds it at sending.
  std::string url, verb = "GET", objectName;
  // Only INTERNET_FLAG_NO_AUTO_REDIRECT and INTERNET_FLAG_SECURE are read.
  DWORD flags = 0;
  // The lines stored on the request. HttpSendRequestA sends a copy with its own lines appended, so
  // a later send does not repeat them.
  std::vector<std::string> headers;

  // Response: the body in the pieces it arrived in; each is freed once read.
  bool sent = false;
  DWORD status = 0;
  std::vector<std::string> body;
  // readPiece indexes body and readPos is the offset inside it; every piece before readPiece has
  // already been emptied.
  size_t readPiece = 0, readPos = 0;
  DWORD readError = 0;  // reported by the read that reaches the end of what arrived
};

// Guards the handle table, the .example map and every timeout, both per-object and default. It
// does not guard the response fields.
std::mutex gMutex;
// Only grows. Each close takes the next value, so a stamp greater than a transfer's starting value
// means the close came after that transfer began.
std::atomic<uint64_t> gCloses{0};
std::atomic<size_t> gActiveRequests{0};

// Host names of the .example domain mapped to loopback ports, in lower case; guarded by gMutex.
std::map<std::string, uint16_t>& exampleHosts() {
  // Never destroyed, so the map stays usable while other statics are torn down at exit.
  static auto* table = new std::map<std::string, uint16_t>;
  return *table;
}

std::string lowerCase(std::string text) {
  // The cast to unsigned char keeps bytes above 127 out of tolower's undefined negative range.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// For example, "example" and "api.example" match. "example.com" does not, and neither does
// ".example", whose size only equals the suffix's.
bool onExampleDomain(const std::string& host) {
  const std::string suffix = ".example";
  return host == "example" ||
         (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// Counts a transfer as in flight while it runs.
struct ActiveTransfer {
  ActiveTransfer() { ++gActiveRequests; }
  ~ActiveTransfer() { --gActiveRequests; }
  ActiveTransfer(const ActiveTransfer&) = delete;
  ActiveTransfer& operator=(const ActiveTransfer&) = delete;
};
// In milliseconds. InternetSetOptionW with a null handle replaces them under gMutex.
DWORD gDefaultConnectTimeout = 60000;
DWORD gDefaultReceiveTimeout = 60000;

// Keyed by the object's own address, so a handle stays unique while its object lives. Same
// lifetime rule as exampleHosts.
std::map<HINTERNET, std::shared_ptr<InternetObject>>& handles() {
  static auto* table = new std::map<HINTERNET, std::shared_ptr<InternetObject>>;
  return *table;
}

// Callers pass a fully set-up object, because the handle is usable by other threads from this
// point on.
HINTERNET addHandle(std::shared_ptr<InternetObject> object) {
  std::lock_guard<std::mutex> lock(gMutex);
  HINTERNET handle = object.get();
  handles()[handle] = std::move(object);
  return handle;
}

// The live object of a handle of that kind; null with the last error set otherwise.
std::shared_ptr<InternetObject> lookup(HINTERNET handle, Kind kind) {
  std::shared_ptr<InternetObject> object;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto found = handles().find(handle);
    if (found != handles().end()) object = found->second;
  }
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (object->kind != kind) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return object;
}

template <class T>
T fail(DWORD error, T result) {
  SetLastError(error);
  return result;
}

// units of -1 means NUL-terminated; the conversion then counts the terminator, and it is dropped
// at the end. For example, L"GET" gives 4 bytes, "GET\0", then "GET". A null text, 0 units or a
// failed conversion gives "".
std::string narrow(LPCWSTR text, int units = -1) {
  if (!text || units == 0) return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, units, out.data(), bytes, nullptr, nullptr);
  if (units < 0) out.pop_back();  // the converted terminator
  return out;
}

// Splits header text into its lines; false when a non-empty line is not "Name: value".
bool splitHeaders(const std::string& text, std::vector<std::string>& lines) {
  // The <= lets a last line without a newline still be read; a trailing newline yields an empty
  // line, which is skipped. For example, "A: 1\r\nB: 2" gives two lines, while ":x" or "Bad"
  // fails. Lines before a bad one stay appended, and every caller writes into a copy or into a
  // request it then drops.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      const size_t colon = line.find(':');
      if (colon == 0 || colon == std::string::npos) return false;
      lines.push_back(line);
    }
    start = end + 1;
  }
  return true;
}

// The member pointer picks the field, and the nearest set value wins. For example, if the
// session's receive timeout is 5000 and the request's is unset, the result is 5000. fallback is
// taken by reference so the global default is also read under the lock.
DWORD effectiveTimeout(const InternetObject& object, std::optional<DWORD> InternetObject::*field,
                       const DWORD& fallback) {
  std::lock_guard<std::mutex> lock(gMutex);
  for (const InternetObject* at = &object; at; at = at->parent.get())
    if (at->*field) return *(at->*field);
  return fallback;
}

// The root of the chain: the session whose agent and proxy settings perform uses.
const InternetObject* sessionOf(const InternetObject& object) {
  const InternetObject* at = &object;
  while (at->parent) at = at->parent.get();
  return at;
}

// Whether the object or one of its parents was closed after `since` closes.
bool closedSince(const InternetObject& object, uint64_t since) {
  for (const InternetObject* at = &object; at; at = at->parent.get())
    if (at->closed > since) return true;
  return false;
}

// Linear search; any code not listed becomes ERROR_INTERNET_INTERNAL_ERROR.
DWORD errorForCurl(CURLcode code) {
  static const std::pair<CURLcode, DWORD> kErrors[] = {
      {CURLE_UNSUPPORTED_PROTOCOL, ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {CURLE_URL_MALFORMAT, ERROR_INTERNET_INVALID_URL},
      {CURLE_COULDNT_RESOLVE_HOST, ERROR_INTERNET_NAME_NOT_RESOLVED},
      {CURLE_COULDNT_RESOLVE_PROXY, ERROR_INTERNET_NAME_NOT_RESOLVED},
      {CURLE_COULDNT_CONNECT, ERROR_INTERNET_CANNOT_CONNECT},
      {CURLE_OPERATION_TIMEDOUT, ERROR_INTERNET_TIMEOUT},
      {CURLE_ABORTED_BY_CALLBACK, ERROR_INTERNET_OPERATION_CANCELLED},
      {CURLE_TOO_MANY_REDIRECTS, ERROR_HTTP_REDIRECT_FAILED},
      {CURLE_PEER_FAILED_VERIFICATION, ERROR_INTERNET_INVALID_CA},
      {CURLE_SSL_CONNECT_ERROR, ERROR_INTERNET_SECURITY_CHANNEL_ERROR},
      {CURLE_GOT_NOTHING, ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {CURLE_WEIRD_SERVER_REPLY, ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {CURLE_PARTIAL_FILE, ERROR_INTERNET_CONNECTION_ABORTED},
      {CURLE_RECV_ERROR, ERROR_INTERNET_CONNECTION_RESET},
      {CURLE_SEND_ERROR, ERROR_INTERNET_CONNECTION_RESET},
  };
  for (const auto& [curlCode, error] : kErrors)
    if (curlCode == code) return error;
  return ERROR_INTERNET_INTERNAL_ERROR;
}

// What the callbacks of one transfer share.
struct Transfer {
  const InternetObject* request = nullptr;
  // Taken when perform creates the Transfer, so a close that lands before the first progress
  // callback still cancels.
  uint64_t closesAtStart = gCloses;
  std::vector<std::string> body;
  size_t bodySize = 0;
  bool following = false;    // redirects are followed
  bool headersDone = false;  // the current response's header block is complete
  bool statusValid = false;  // its status line was "HTTP/<version> <three digits>"
  // From the latest status line. Each new response (a redirect target, an interim reply)
  // overwrites it.
  long headerStatus = 0;
  bool hasLocation = false;
  Clock::time_point sentAt{}, lastActivity = Clock::now();
  bool sent = false;
  std::chrono::milliseconds receiveTimeout{0};
  // The last progress totals seen; any change counts as activity.
  curl_off_t downloaded = 0, uploaded = 0;
  DWORD stopError = 0;  // why a callback stopped the transfer

  // Whether the last complete header block asks for a redirect that is being followed: the
  // response is then not the final one.
  bool redirecting() const {
    // For example, 302 with a Location header while following is true; 304, or a 3xx without
    // Location, is false.
    return following && headerStatus >= 300 && headerStatus <= 399 && headerStatus != 304 && hasLocation;
  }

  // Called once per header line, including the status line and the blank line that ends the block.
  // A new status line starts a new block, so it clears headersDone and hasLocation. The full size
  // is returned so libcurl goes on.
  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      self->headersDone = false;
      self->hasLocation = false;
      const size_t space = line.find(' ');
      // Example: in "HTTP/1.1 200 OK" the space is at 8 and digits are at 9 to 11, followed by a
      // space, so the status is 200. "HTTP/1.1 2000" fails on the fourth digit.
      self->statusValid = space != std::string::npos && line.size() >= space + 4 &&
                          std::isdigit(static_cast<unsigned char>(line[space + 1])) &&
                          std::isdigit(static_cast<unsigned char>(line[space + 2])) &&
                          std::isdigit(static_cast<unsigned char>(line[space + 3])) &&
                          (line.size() == space + 4 || !std::isdigit(static_cast<unsigned char>(line[space + 4])));
      self->headerStatus = self->statusValid ? std::stol(line.substr(space + 1, 3)) : 0;
    } else if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
      self->hasLocation = true;
    }
    if (line == "\r\n" || line == "\n") self->headersDone = true;
    self->lastActivity = Clock::now();
    return size * count;
  }
  // The limit test never adds to bodySize, so it cannot overflow. It compares the chunk with what
  // is left: with 10 bytes left, a 20-byte chunk stops the transfer. stopError makes transferError
  // report ERROR_NOT_ENOUGH_MEMORY instead of libcurl's write error.
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > gBodyLimit - std::min(gBodyLimit, self->bodySize)) {
      self->stopError = ERROR_NOT_ENOUGH_MEMORY;
      return CURL_WRITEFUNC_ERROR;
    }
    self->body.emplace_back(data, bytes);
    self->bodySize += bytes;
    self->lastActivity = Clock::now();
    return bytes;
  }
  // The receive timeout counts from each arrival of data, and bounds the whole exchange from the
  // sending of the first request.
  static int onPreRequest(void* user, char*, char*, int) {
    auto* self = static_cast<Transfer*>(user);
    self->lastActivity = Clock::now();
    if (!self->sent) self->sentAt = self->lastActivity;
    self->sent = true;
    return CURL_PREREQFUNC_OK;
  }
  // A non-zero return aborts the transfer; stopError records whether this was a close or a
  // timeout. Before the first request is sent, only the idle test applies, counted from the
  // Transfer's creation. Example with 60000 ms: a server sending a byte a second never goes idle,
  // but the overall test trips 60 s after sending.
  static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* self = static_cast<Transfer*>(user);
    if (closedSince(*self->request, self->closesAtStart)) {
      self->stopError = ERROR_INTERNET_OPERATION_CANCELLED;
      return 1;
    }
    const Clock::time_point now = Clock::now();
    if (downloaded != self->downloaded || uploaded != self->uploaded) {
      self->downloaded = downloaded;
      self->uploaded = uploaded;
      self->lastActivity = now;
    }
    const bool idle = now - self->lastActivity > self->receiveTimeout;
    const bool overall = self->sent && now - self->sentAt > self->receiveTimeout;
    if (!idle && !overall) return 0;
    self->stopError = ERROR_INTERNET_TIMEOUT;
    return 1;
  }
};

// The WinINet error of a transfer that ended with `code`.
DWORD transferError(CURLcode code, const Transfer& transfer) {
  if (code == CURLE_OK) return transfer.headersDone ? 0 : ERROR_HTTP_INVALID_SERVER_RESPONSE;
  if (transfer.stopError) return transfer.stopError;
  if (transfer.redirecting()) {
    // The redirect target's own failure.
    if (code == CURLE_UNSUPPORTED_PROTOCOL) return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return errorForCurl(code);
  }
  // The scheme was checked before sending, so these are about what the server answered.
  if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_WEIRD_SERVER_REPLY) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  // A receive failure before the headers were complete means the server's answer was malformed,
  // not that the connection dropped.
  if (transfer.sent && !transfer.headersDone && (code == CURLE_RECV_ERROR || code == CURLE_PARTIAL_FILE))
    return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  return errorForCurl(code);
}

// The URL's host name in lower case, "" when it has none.
std::string hostOf(const inet::CurlApi& api, const std::string& url) {
  CURLU* parsed = api.url();
  char* host = nullptr;
  std::string name;
  if (parsed && api.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      api.url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
    name = lowerCase(host);
  api.free(host);
  api.url_cleanup(parsed);
  return name;
}

// Runs the request's transfer with these header lines; false with the last error set when no
// response could be opened.
bool perform(InternetObject& request, const std::vector<std::string>& headers, const std::string* postData) {
  const ActiveTransfer active;
  request.sent = false;
  request.status = 0;
  request.body.clear();
  request.readPiece = request.readPos = 0;
  request.readError = 0;

  const inet::CurlApi* api = inet::curl();
  if (!api) return fail(ERROR_INTERNET_INTERNAL_ERROR, false);
  // The .example names: mapped ones go to the loopback port (also when a redirect leads there).
  curl_slist* connectTo = nullptr;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    const std::string host = hostOf(*api, request.url);
    if (onExampleDomain(host) && !exampleHosts().count(host)) return fail(ERROR_INTERNET_NAME_NOT_RESOLVED, false);
    for (const auto& [name, port] : exampleHosts())
      connectTo = api->slist_append(connectTo, (name + "::127.0.0.1:" + std::to_string(port)).c_str());
  }
  CURL* curl = api->easy_init();
  if (!curl) return fail(ERROR_NOT_ENOUGH_MEMORY, false);
  const InternetObject& session = *sessionOf(request);
  Transfer transfer;
  transfer.request = &request;
  transfer.following = !(request.flags & INTERNET_FLAG_NO_AUTO_REDIRECT);
  // Timeouts are fixed here; a later InternetSetOptionW does not reach a transfer already running.
  transfer.receiveTimeout =
      std::chrono::milliseconds(effectiveTimeout(request, &InternetObject::receiveTimeout, gDefaultReceiveTimeout));
  const long connectTimeout =
      static_cast<long>(effectiveTimeout(request, &InternetObject::connectTimeout, gDefaultConnectTimeout));

  curl_slist* headerList = nullptr;
  for (const std::string& line : headers) headerList = api->slist_append(headerList, line.c_str());
  // An empty Expect header keeps libcurl from adding "Expect: 100-continue" before a POST body.
  headerList = api->slist_append(headerList, "Expect:");

  const auto set = api->easy_setopt;
  set(curl, CURLOPT_URL, request.url.c_str());
  set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  set(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(curl, CURLOPT_NOSIGNAL, 1L);
  set(curl, CURLOPT_USERAGENT, session.agent.c_str());
  set(curl, CURLOPT_HTTPHEADER, headerList);
  set(curl, CURLOPT_FOLLOWLOCATION, transfer.following ? 1L : 0L);
  set(curl, CURLOPT_MAXREDIRS, 10L);
  set(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout);
  set(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(gBodyLimit));
  // An empty proxy switches off every proxy, including one taken from the environment.
  if (session.accessType == INTERNET_OPEN_TYPE_DIRECT) set(curl, CURLOPT_PROXY, "");
  if (session.accessType == INTERNET_OPEN_TYPE_PROXY) {
    set(curl, CURLOPT_PROXY, session.proxy.c_str());
    set(curl, CURLOPT_NOPROXY, session.proxyBypass.c_str());
  }
  // libcurl reads the body from this pointer during easy_perform, so the caller's string must
  // outlive the call.
  if (postData) {
    set(curl, CURLOPT_POST, 1L);
    set(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData->size()));
    set(curl, CURLOPT_POSTFIELDS, postData->data());
  }
  if (request.verb != "GET" && request.verb != "POST") set(curl, CURLOPT_CUSTOMREQUEST, request.verb.c_str());
  set(curl, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  set(curl, CURLOPT_HEADERDATA, &transfer);
  set(curl, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  set(curl, CURLOPT_WRITEDATA, &transfer);
  set(curl, CURLOPT_PREREQFUNCTION, &Transfer::onPreRequest);
  set(curl, CURLOPT_PREREQDATA, &transfer);
  set(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
  set(curl, CURLOPT_XFERINFODATA, &transfer);
  set(curl, CURLOPT_NOPROGRESS, 0L);
  // connectTo exists whenever any .example name is mapped. While one is, every transfer skips the
  // proxy, whatever its host.
  if (connectTo) {
    set(curl, CURLOPT_CONNECT_TO, connectTo);
    // A proxy would be asked for the name instead of the loopback port.
    set(curl, CURLOPT_NOPROXY, "*");
  }

  const CURLcode result = api->easy_perform(curl);
  long status = 0;
  // The code of the last response received, after any redirects that were followed.
  api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  api->easy_cleanup(curl);
  api->slist_free_all(headerList);
  api->slist_free_all(connectTo);

  // The declared-size refusal is reported like onBody's limit.
  DWORD error = transferError(result, transfer);
  if (result == CURLE_FILESIZE_EXCEEDED) error = ERROR_NOT_ENOUGH_MEMORY;
  // A failure after the complete header block of a final response is a failed read, not a failed
  // open; a response whose headers did not arrive whole, or a redirect not followed to its end, is
  // not opened.
  const bool opened = transfer.headersDone && transfer.statusValid && status > 0 && !transfer.redirecting() &&
                      error != ERROR_HTTP_INVALID_SERVER_RESPONSE && error != ERROR_INTERNET_OPERATION_CANCELLED;
  // Example: error 0 with an invalid status line still fails, as
  // ERROR_HTTP_INVALID_SERVER_RESPONSE. When the response opens, a later failure such as a reset
  // during the body moves into readError and is reported once reading runs dry.
  if (!opened) return fail(error ? error : DWORD(ERROR_HTTP_INVALID_SERVER_RESPONSE), false);
  request.sent = true;
  request.status = static_cast<DWORD>(status);
  request.body = std::move(transfer.body);
  request.readError = error;
  return true;
}

// Checks an http or https URL the way opening it would, without any traffic.
DWORD checkUrl(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  const std::string scheme = lowerCase(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  if (url.compare(colon, 3, "://") != 0) return ERROR_INTERNET_INVALID_URL;
  const inet::CurlApi* api = inet::curl();
  if (!api) return ERROR_INTERNET_INTERNAL_ERROR;
  CURLU* parsed = api->url();
  char* host = nullptr;
  const bool valid = parsed && api->url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                     api->url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  api->free(host);
  api->url_cleanup(parsed);
  return valid ? 0 : ERROR_INTERNET_INVALID_URL;
}

// Not yet in the handle table; the caller fills it in, then calls addHandle.
std::shared_ptr<InternetObject> child(const std::shared_ptr<InternetObject>& parent, Kind kind) {
  auto object = std::make_shared<InternetObject>();
  object->kind = kind;
  object->parent = parent;
  return object;
}

}  // namespace

// Loads libcurl on the first call and refuses to open a session without it.
HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD) {
  if (!inet::curl()) return fail(ERROR_INTERNET_INTERNAL_ERROR, HINTERNET(nullptr));
  auto session = std::make_shared<InternetObject>();
  session->agent = narrow(agent);
  session->accessType = accessType;
  session->proxy = narrow(proxy);
  session->proxyBypass = narrow(proxyBypass);
  // The bypass list goes to CURLOPT_NOPROXY, which separates entries with commas rather than
  // semicolons.
  std::replace(session->proxyBypass.begin(), session->proxyBypass.end(), ';', ',');
  return addHandle(std::move(session));
}

// Runs the whole transfer before any handle exists. On failure no handle is made and perform's
// last error stands. The request joins the table only afterwards, so it cannot be closed while
// sending, but closing its session cancels it.
HINTERNET InternetOpenUrlW(HINTERNET sessionHandle, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR) {
  std::shared_ptr<InternetObject> session = lookup(sessionHandle, Kind::Session);
  if (!session) return nullptr;
  if (!url) return fail(ERROR_INTERNET_INVALID_URL, HINTERNET(nullptr));
  auto request = child(session, Kind::Request);
  request->url = narrow(url);
  request->flags = flags;
  if (const DWORD error = checkUrl(request->url)) return fail(error, HINTERNET(nullptr));
  // A length of DWORD(-1) means NUL-terminated. Null headers give "", which splits into no lines.
  if (!splitHeaders(narrow(headers, headersLength == DWORD(-1) ? -1 : int(headersLength)), request->headers))
    return fail(ERROR_HTTP_INVALID_HEADER, HINTERNET(nullptr));
  if (!perform(*request, request->headers, nullptr)) return nullptr;
  return addHandle(std::move(request));
}

// Only HTTP service is accepted. No traffic happens here, and the user name and password are
// ignored.
HINTERNET InternetConnectW(HINTERNET sessionHandle, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR, LPCWSTR,
                           DWORD service, DWORD, DWORD_PTR) {
  std::shared_ptr<InternetObject> session = lookup(sessionHandle, Kind::Session);
  if (!session) return nullptr;
  const std::string server = narrow(serverName);
  if (server.empty() || service != INTERNET_SERVICE_HTTP) return fail(ERROR_INVALID_PARAMETER, HINTERNET(nullptr));
  auto connection = child(session, Kind::Connection);
  connection->server = server;
  connection->port = port;
  return addHandle(std::move(connection));
}

// A missing or empty verb becomes "GET". For example, "index.html" becomes "/index.html", and a
// null name becomes "/".
HINTERNET HttpOpenRequestW(HINTERNET connectionHandle, LPCWSTR verb, LPCWSTR objectName, LPCWSTR, LPCWSTR, LPCWSTR*,
                           DWORD flags, DWORD_PTR) {
  std::shared_ptr<InternetObject> connection = lookup(connectionHandle, Kind::Connection);
  if (!connection) return nullptr;
  auto request = child(connection, Kind::Request);
  request->verb = verb && *verb ? narrow(verb) : "GET";
  request->objectName = narrow(objectName);
  if (request->objectName.empty() || request->objectName[0] != '/') request->objectName.insert(0, "/");
  request->flags = flags;
  return addHandle(std::move(request));
}

// All or nothing: a bad line leaves the stored headers unchanged.
BOOL HttpAddRequestHeadersW(HINTERNET requestHandle, LPCWSTR headers, DWORD headersLength, DWORD) {
  std::shared_ptr<InternetObject> request = lookup(requestHandle, Kind::Request);
  if (!request) return FALSE;
  std::vector<std::string> lines;
  if (!splitHeaders(narrow(headers, headersLength == DWORD(-1) ? -1 : int(headersLength)), lines))
    return fail(ERROR_HTTP_INVALID_HEADER, FALSE);
  request->headers.insert(request->headers.end(), lines.begin(), lines.end());
  return TRUE;
}

// The headers here are narrow text, used as bytes without conversion. Each send reruns the whole
// exchange.
BOOL HttpSendRequestA(HINTERNET requestHandle, LPCSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength) {
  std::shared_ptr<InternetObject> request = lookup(requestHandle, Kind::Request);
  if (!request) return FALSE;
  const InternetObject* connection = request->parent.get();
  // A request opened by URL has the session as its parent and cannot be sent here.
  if (!connection || connection->kind != Kind::Connection) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, FALSE);
  std::vector<std::string> lines = request->headers;
  if (headers &&
      !splitHeaders(headersLength == DWORD(-1) ? std::string(headers) : std::string(headers, headersLength), lines))
    return fail(ERROR_HTTP_INVALID_HEADER, FALSE);

  const bool secure = request->flags & INTERNET_FLAG_SECURE;
  const INTERNET_PORT port = connection->port
                                 ? connection->port
                                 : INTERNET_PORT(secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
  const std::string host =
      connection->server.find(':') != std::string::npos ? "[" + connection->server + "]" : connection->server;
  request->url = std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(port) + request->objectName;
  if (const DWORD error = checkUrl(request->url)) return fail(error, FALSE);

  const std::string data = optional ? std::string(static_cast<const char*>(optional), optionalLength) : std::string();
  // Any non-null optional data, even of length 0, makes the request a POST.
  const bool post = request->verb == "POST" || optional;
  return perform(*request, lines, post ? &data : nullptr) ? TRUE : FALSE;
}

// Only the numeric status code is supported. A null buffer, or one smaller than a DWORD, gets the
// needed size back with ERROR_INSUFFICIENT_BUFFER.
BOOL HttpQueryInfoW(HINTERNET requestHandle, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD) {
  std::shared_ptr<InternetObject> request = lookup(requestHandle, Kind::Request);
  if (!request) return FALSE;
  if (!request->sent || infoLevel != (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER))
    return fail(ERROR_HTTP_HEADER_NOT_FOUND, FALSE);
  if (!bufferLength) return fail(ERROR_INVALID_PARAMETER, FALSE);
  if (!buffer || *bufferLength < sizeof(DWORD)) {
    *bufferLength = sizeof(DWORD);
    return fail(ERROR_INSUFFICIENT_BUFFER, FALSE);
  }
  std::memcpy(buffer, &request->status, sizeof(DWORD));
  *bufferLength = sizeof(DWORD);
  return TRUE;
}

// The whole body is already in memory, so this never blocks.
BOOL InternetReadFile(HINTERNET fileHandle, LPVOID buffer, DWORD toRead, LPDWORD read) {
  std::shared_ptr<InternetObject> request = lookup(fileHandle, Kind::Request);
  if (!request) return FALSE;
  if (!read || (!buffer && toRead)) return fail(ERROR_INVALID_PARAMETER, FALSE);
  *read = 0;
  if (!request->sent) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, FALSE);
  size_t count = 0;
  // Example: pieces of 3 and 5 bytes with toRead 4 copy all 3 bytes of the first piece, which is
  // then freed, and 1 byte of the second, leaving readPos at 1.
  while (count < toRead && request->readPiece < request->body.size()) {
    std::string& piece = request->body[request->readPiece];
    const size_t part = std::min<size_t>(piece.size() - request->readPos, toRead - count);
    std::memcpy(static_cast<char*>(buffer) + count, piece.data() + request->readPos, part);
    count += part;
    request->readPos += part;
    if (request->readPos == piece.size()) {
      std::string().swap(piece);  // read pieces are given back at once
      ++request->readPiece;
      request->readPos = 0;
    }
  }
  // Once nothing is left, a read succeeds with 0 bytes, unless the transfer failed after opening;
  // then every such read fails with that error. A toRead of 0 always succeeds.
  if (count == 0 && toRead && request->readError) return fail(request->readError, FALSE);
  *read = static_cast<DWORD>(count);
  return TRUE;
}

// Values are milliseconds. A null handle sets the process default. A handle of any kind sets its
// own field, which children inherit at their next transfer unless they set their own.
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength) {
  if (option != INTERNET_OPTION_CONNECT_TIMEOUT && option != INTERNET_OPTION_RECEIVE_TIMEOUT)
    return fail(ERROR_INTERNET_INVALID_OPTION, FALSE);
  if (!buffer || bufferLength < sizeof(DWORD)) return fail(ERROR_INSUFFICIENT_BUFFER, FALSE);
  DWORD value = 0;
  std::memcpy(&value, buffer, sizeof value);
  std::lock_guard<std::mutex> lock(gMutex);
  if (!handle) {
    (option == INTERNET_OPTION_CONNECT_TIMEOUT ? gDefaultConnectTimeout : gDefaultReceiveTimeout) = value;
    return TRUE;
  }
  auto found = handles().find(handle);
  if (found == handles().end()) return fail(ERROR_INVALID_HANDLE, FALSE);
  (option == INTERNET_OPTION_CONNECT_TIMEOUT ? found->second->connectTimeout : found->second->receiveTimeout) = value;
  return TRUE;
}

// No server text is ever kept, so this always reports error 0 and empty text.
BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength) {
  if (error) *error = 0;
  if (buffer && bufferLength && *bufferLength) buffer[0] = 0;
  if (bufferLength) *bufferLength = 0;
  return TRUE;
}

// After removal, later lookups of this handle fail and a second close gives ERROR_INVALID_HANDLE.
// The object itself lives on while children or running calls hold it.
BOOL InternetCloseHandle(HINTERNET handle) {
  std::shared_ptr<InternetObject> object;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto found = handles().find(handle);
    if (found == handles().end()) return fail(ERROR_INVALID_HANDLE, FALSE);
    object = std::move(found->second);
    handles().erase(found);
  }
  // The stamp is written after the lock is released. A running transfer under this handle stops at
  // its next progress callback.
  object->closed = ++gCloses;
  return TRUE;
}

BOOL InternetQueryDataAvailable(HINTERNET fileHandle, LPDWORD available, DWORD, DWORD_PTR) {
  std::shared_ptr<InternetObject> request = lookup(fileHandle, Kind::Request);
  if (!request) return FALSE;
  if (!available) return fail(ERROR_INVALID_PARAMETER, FALSE);
  if (!request->sent) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE, FALSE);
  size_t left = 0;
  for (size_t piece = request->readPiece; piece < request->body.size(); ++piece) left += request->body[piece].size();
  // Example: pieces of 5 and 7 bytes with readPiece 0 and readPos 2 leave 10 bytes. The total is
  // capped at the largest DWORD.
  left -= std::min(left, request->readPos);
  *available = static_cast<DWORD>(std::min<size_t>(left, DWORD(-1)));
  return TRUE;
}

namespace winstub {
// Used both by onBody's per-chunk test and by perform's declared-size option.
void setInternetBodyLimit(size_t bytes) { gBodyLimit = bytes; }
size_t internetBodyLimit() { return gBodyLimit; }

namespace inet {

// A port of 0 removes the name. Names are lowered to match hostOf. A change applies to transfers
// started afterwards, since perform copies the map when it starts.
void mapExampleHost(const std::string& name, uint16_t port) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (port)
    exampleHosts()[lowerCase(name)] = port;
  else
    exampleHosts().erase(lowerCase(name));
}

void clearExampleHosts() {
  std::lock_guard<std::mutex> lock(gMutex);
  exampleHosts().clear();
}

// Counts both running perform calls and live RequestInFlight objects.
size_t activeRequests() { return gActiveRequests; }

RequestInFlight::RequestInFlight() { ++gActiveRequests; }

RequestInFlight::~RequestInFlight() { handBack(); }

void RequestInFlight::handBack() {
  // exchange returns the previous value, so the count drops at most once per object, even when
  // handBack runs before the destructor.
  if (inFlight_.exchange(false)) --gActiveRequests;
}

}  // namespace inet
}  // namespace winstub
