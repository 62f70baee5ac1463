// WinINet-shaped HTTP client calls over libcurl (loaded on first use). A URL or request handle
// performs its whole transfer when it is opened or sent and then serves the body from memory; a
// transfer that fails after the response headers arrived opens successfully and fails the read
// that reaches the missing data. A response whose headers are cut short or malformed fails with
// ERROR_HTTP_INVALID_SERVER_RESPONSE; a redirect that cannot be followed fails with its target's
// own error; the receive timeout bounds each wait for data and the whole exchange (then
// ERROR_INTERNET_TIMEOUT); a body beyond the body limit fails with ERROR_NOT_ENOUGH_MEMORY.
// Failures set the thread's last error (GetLastError) to WinINet's numbers. All calls may be made
// from any thread; closing a handle while another thread's transfer runs under it stops that
// transfer (ERROR_INTERNET_OPERATION_CANCELLED).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/WinError.h"
#include "platform/win/WinTypes.h"

using HINTERNET = void*;
using INTERNET_PORT = WORD;
using DWORD_PTR = uintptr_t;
using LPDWORD = DWORD*;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPEN_TYPE_PROXY 3

#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443
#define INTERNET_SERVICE_HTTP 3

#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_SECURE 0x00800000
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000
#define INTERNET_FLAG_NO_UI 0x00000200
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100

#define HTTP_ADDREQ_FLAG_ADD 0x20000000
#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_FLAG_NUMBER 0x20000000

// Timeouts in milliseconds (DWORD values); set on a handle they apply to its transfers and its
// children's; set on a null handle they are the process defaults (60000 each) for the rest.
#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_RECEIVE_TIMEOUT 6

#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_EXTENDED_ERROR 12003
#define ERROR_INTERNET_INTERNAL_ERROR 12004
#define ERROR_INTERNET_INVALID_URL 12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_INVALID_OPTION 12009
#define ERROR_INTERNET_OPERATION_CANCELLED 12017
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018
#define ERROR_INTERNET_NO_DIRECT_ACCESS 12023
#define ERROR_INTERNET_ITEM_NOT_FOUND 12028
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_ABORTED 12030
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038
#define ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR 12039
#define ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR 12040
#define ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED 12044
#define ERROR_INTERNET_INVALID_CA 12045
#define ERROR_INTERNET_REDIRECT_SCHEME_CHANGE 12048
#define ERROR_INTERNET_HTTPS_HTTP_SUBMIT_REDIR 12052
#define ERROR_INTERNET_SEC_CERT_ERRORS 12055
#define ERROR_HTTP_HEADER_NOT_FOUND 12150
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define ERROR_HTTP_REDIRECT_FAILED 12156
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157
#define ERROR_INTERNET_DISCONNECTED 12163
#define ERROR_INTERNET_SERVER_UNREACHABLE 12164
#define ERROR_INTERNET_SEC_INVALID_CERT 12169
#define ERROR_INTERNET_SEC_CERT_REVOKED 12170

// A session: the user agent and the proxy choice of every request made under it.
HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags);
// Performs a GET of an http or https URL (extra header lines separated by "\r\n" or "\n"; a length
// of (DWORD)-1 reads up to the NUL).
HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR context);
HINTERNET InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR userName,
                           LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);
// A request on a connection; INTERNET_FLAG_SECURE selects https.
HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version, LPCWSTR referrer,
                           LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context);
BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers);
BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength);
// Only HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER (a DWORD) of an opened URL or sent request.
BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD index);
// Reads up to `toRead` bytes of the body; TRUE with 0 bytes read at its end.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD toRead, LPDWORD read);
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength);
// The number of body bytes that can be read without waiting: all that arrived and was not read.
BOOL InternetQueryDataAvailable(HINTERNET file, LPDWORD available, DWORD flags, DWORD_PTR context);
// The stand-in keeps no server response text: always TRUE with an empty text.
BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength);
BOOL InternetCloseHandle(HINTERNET handle);

namespace winstub {
// Bodies longer than this many bytes fail (64 MiB unless set).
void setInternetBodyLimit(size_t bytes);
size_t internetBodyLimit();

namespace inet {
// Names on the reserved .example domain never reach a name server: a mapped name connects to that
// port of 127.0.0.1 (the URL, its Host header and its port stay as they are), any other fails at
// once with ERROR_INTERNET_NAME_NOT_RESOLVED. Names compare without case; port 0 removes a mapping.
void mapExampleHost(const std::string& name, uint16_t port);
void clearExampleHosts();

// Requests in flight: the transfers running in the calls above, and the requests marked by a
// RequestInFlight. A host waits for these before it looks for their answers.
size_t activeRequests();

// Marks one request in flight from construction until handBack() or destruction: a client that
// runs its transfer on a worker thread makes one before starting the worker and hands it back once
// the answer has reached the thread that waits for it.
class RequestInFlight {
 public:
  RequestInFlight();
  ~RequestInFlight();
  RequestInFlight(const RequestInFlight&) = delete;
  RequestInFlight& operator=(const RequestInFlight&) = delete;
  // Idempotent; any thread.
  void handBack();

 private:
  std::atomic<bool> inFlight_{true};
};
}  // namespace inet
}  // namespace winstub
