// HTTP POST: a client sends a dictionary of values to an http or https URL as a form and gets the
// server's answer, or the error, in a callback on the host's main thread. The twin of HTTP GET.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Callback.h"
#include "qen_plat/Sources/qenplatInternetRequest.h"

namespace qen {
namespace plat {

class PersistentDictionary;

// The form text of a dictionary: "key=value" pairs joined by '&' in ascending key order, keys and
// texts percent-encoded; members holding nothing are left out. Empty without a dictionary.
std::string internetFormText(const PersistentDictionary* dictionary);
// Copies ASCII letters, digits and "-._~"; every other byte becomes '%' and two lower-case hex digits.
std::string percentEncode(const std::string& text);

class __InternetPOSTImpl : public __InternetRequestImpl<__InternetPOSTImpl> {
 public:
  // Takes ownership of the callbacks, either of which may be null.
  __InternetPOSTImpl(const std::string& url, const std::string& requestBody, utils::Callback* responseCallback,
                     utils::Callback* errorCallback, bool asynchronous);
  virtual ~__InternetPOSTImpl();

  // The module-wide state of POST requests.
  static __InternetSession& session();

 private:
  friend class __InternetRequestImpl<__InternetPOSTImpl>;
  static int32_t noConnectionCode() { return 10; }
  void transfer(HINTERNET internetHandle);

  const bool asynchronous_;
  std::atomic<bool> running_{false};
  const std::unique_ptr<utils::Callback> responseCallback_;
  const std::unique_ptr<utils::Callback> errorCallback_;
  const std::string url_;
  const std::string requestBody_;
  std::string responseBody_;
  int32_t platformError_ = 0;
  std::string errorMessage_;
  const std::string userAgent_;
  std::atomic<bool> responseDelivered_{false};
  std::atomic<bool> errorDelivered_{false};
};

class InternetPOST : public __InternetPlatformRequest<__InternetPOSTImpl> {
 public:
  // Builds the form from the dictionary, which may be null and is not kept. Takes ownership of the
  // callbacks, either of which may be null.
  InternetPOST(const std::string& url, const PersistentDictionary* body, utils::Callback* responseCallback,
               utils::Callback* errorCallback, bool asynchronous);
};

// From now on workers drop their POST results instead of handing them to the main thread, and those
// waiting for a delivery abandon it. For good. Running transfers are aborted.
void stopPendingPOSTCallbacks();

}  // namespace plat

namespace core {

class PrefData;

class __InternetPostCallbackHelper : public __InternetCallbackHelper {
 public:
  using __InternetCallbackHelper::__InternetCallbackHelper;
};

class InternetPOST : public __InternetRequest<plat::InternetPOST, __InternetPostCallbackHelper> {
 public:
  // Asynchronous only when made by `create`. The form is built now from the body's stored value when
  // that is a dictionary (else the body is empty); the callbacks are copied.
  InternetPOST(const std::string& url, const PrefData& body, const Callback& response, const Callback& error);
  // A new asynchronous request, owned by the caller.
  static InternetPOST* create(const std::string& url, const PrefData& body, const Callback& response,
                              const Callback& error);
};

}  // namespace core
}  // namespace qen
