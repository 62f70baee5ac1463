// libcurl, loaded on first use: a process that never makes an HTTP request does not load it.
#pragma once

#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <string>

namespace inet {

// The libcurl functions the WinINet stand-in calls.
#define QEN_CURL_FUNCTIONS(X) \
  X(global_init, curl_global_init) \
  X(easy_init, curl_easy_init) \
  X(easy_setopt, curl_easy_setopt) \
  X(easy_perform, curl_easy_perform) \
  X(easy_getinfo, curl_easy_getinfo) \
  X(easy_cleanup, curl_easy_cleanup) \
  X(slist_append, curl_slist_append) \
  X(slist_free_all, curl_slist_free_all) \
  X(url, curl_url) \
  X(url_set, curl_url_set) \
  X(url_get, curl_url_get) \
  X(url_cleanup, curl_url_cleanup) \
  X(free, curl_free)

struct CurlApi {
#define QEN_CURL_MEMBER(member, function) decltype(&::function) member = nullptr;
  QEN_CURL_FUNCTIONS(QEN_CURL_MEMBER)
#undef QEN_CURL_MEMBER
};

// The loaded and initialised library, or null when it cannot be loaded (the cause is written to the
// debugger output once, and curlLoadError() keeps it).
const CurlApi* curl();
std::string curlLoadError();

}  // namespace inet

namespace winstub {
// The file the stand-in loads libcurl from ("libcurl.so.4"); takes effect before the first use.
void setCurlLibraryName(const std::string& name);
}  // namespace winstub
