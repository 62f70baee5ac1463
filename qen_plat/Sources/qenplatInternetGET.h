// HTTP GET: a client asks for the body of a URL and gets it, or the error, in a callback on the
// host's main thread. Requests made through `create` run on a worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Callback.h"
#include "qen_plat/Sources/qenplatInternetRequest.h"

namespace qen {
namespace plat {

class __InternetGETImpl : public __InternetRequestImpl<__InternetGETImpl> {
 public:
  // Takes ownership of the callbacks, either of which may be null.
  __InternetGETImpl(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
                    bool asynchronous);
  virtual ~__InternetGETImpl();

  // The module-wide state of GET requests.
  static __InternetSession& session();

 private:
  friend class __InternetRequestImpl<__InternetGETImpl>;
  static int32_t noConnectionCode() { return -1; }
  void transfer(HINTERNET internetHandle);

  const bool asynchronous_;
  std::atomic<bool> running_{false};
  const std::unique_ptr<utils::Callback> responseCallback_;
  const std::unique_ptr<utils::Callback> errorCallback_;
  const std::string url_;
  std::string responseBody_;
  int32_t platformError_ = 0;
  std::string errorMessage_;
  std::atomic<bool> responseDelivered_{false};
  std::atomic<bool> errorDelivered_{false};
};

class InternetGET : public __InternetPlatformRequest<__InternetGETImpl> {
 public:
  // Takes ownership of the callbacks, either of which may be null.
  InternetGET(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
              bool asynchronous);
};

// From now on workers drop their GET results instead of handing them to the main thread, and those
// waiting for a delivery abandon it. For good. Running transfers are aborted.
void stopPendingGETCallbacks();

}  // namespace plat

namespace core {

class __InternetGetCallbackHelper : public __InternetCallbackHelper {
 public:
  using __InternetCallbackHelper::__InternetCallbackHelper;
};

class InternetGET : public __InternetRequest<plat::InternetGET, __InternetGetCallbackHelper> {
 public:
  // Asynchronous only when made by `create`. The callbacks are copied.
  InternetGET(const std::string& url, const Callback& response, const Callback& error);
  // A new asynchronous request, owned by the caller.
  static InternetGET* create(const std::string& url, const Callback& response, const Callback& error);
};

}  // namespace core
}  // namespace qen
