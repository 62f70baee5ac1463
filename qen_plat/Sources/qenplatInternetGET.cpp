/*
 * Connects GET requests to the request machinery they share with POST. Each implementation joins
 * one process-wide GET session when it is built and leaves it when it is destroyed, so the
 * session's internet handle stays open while any GET request object exists. The transfer opens the
 * URL under that handle and either passes the result to the common completion path or reports the
 * platform error. The core wrapper chooses asynchronous mode from a plugin flag that `create`
 * raises only while the object is being built.
 */
#include "qen_plat/Sources/qenplatInternetGET.h"

#include "core/plugin/IntPluginSubclass.h"
#include "platform/win/CStringW.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {
// INTERNET_FLAG_RELOAD, INTERNET_FLAG_NO_CACHE_WRITE, INTERNET_FLAG_NO_UI, INTERNET_FLAG_PRAGMA_NOCACHE
constexpr DWORD kOpenUrlFlags = 0x84000300;
}  // namespace

__InternetGETImpl::__InternetGETImpl(const std::string& url, utils::Callback* responseCallback,
                                     utils::Callback* errorCallback, bool asynchronous)
    : asynchronous_(asynchronous), responseCallback_(responseCallback), errorCallback_(errorCallback), url_(url) {
  // Counts this request in the session and opens the shared handle if none is open, using this
  // verb's user agent.
  session().addRequest(internetUserAgent("GET"));
}

__InternetGETImpl::~__InternetGETImpl() { session().removeRequest(); }

__InternetSession& __InternetGETImpl::session() {
  // A function-local static, built on first use and shared by every GET; its destructor stops the
  // session and joins the workers.
  static __InternetSession getSession("GET");
  return getSession;
}

void __InternetGETImpl::transfer(HINTERNET internetHandle) {
  HINTERNET file = InternetOpenUrlW(internetHandle, utf8ToCStringW(url_), nullptr, 0, kOpenUrlFlags, 0);
  if (!file) {
    // GetLastError holds the WinINet code, which failAndDeliver turns into the message and error
    // callback.
    failAndDeliver(GetLastError());
    return;
  }
  // A URL handle has no separate connection handle, so complete closes only this one.
  complete(file, nullptr);
}

InternetGET::InternetGET(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
                         bool asynchronous)
    : __InternetPlatformRequest(
          std::make_shared<__InternetGETImpl>(url, responseCallback, errorCallback, asynchronous)) {}

void stopPendingGETCallbacks() { __InternetGETImpl::session().stop(); }

}  // namespace plat

namespace core {

InternetGET::InternetGET(const std::string& url, const Callback& response, const Callback& error)
    : __InternetRequest(response, error) {
  // Asynchronous only while a `create` guard holds the plugin flag at 1.
  platform_ = new plat::InternetGET(url, responseAction(), errorAction(),
                                    __AsyncConstruction::raised(&__IntPluginSubclass::creatingAsyncGET));
}

InternetGET* InternetGET::create(const std::string& url, const Callback& response, const Callback& error) {
  // The guard raises the flag for the constructor and lowers it when create returns.
  __AsyncConstruction async(&__IntPluginSubclass::creatingAsyncGET);
  return new InternetGET(url, response, error);
}

}  // namespace core
}  // namespace qen
