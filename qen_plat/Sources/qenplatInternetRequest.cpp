/*
 * Holds the machinery that GET and POST share. Each verb has one __InternetSession holding a
 * reference-counted WinINet handle, the worker threads of asynchronous requests, and a stop mark
 * together with a condition variable for hand-offs. __InternetRequestImpl<Impl> reaches the fields
 * of its verb's implementation as a friend. It runs a transfer inline or on a worker, records the
 * result under resultMutex_, and delivers it: directly when already on the main thread, or by
 * scheduling a __InternetDelivery on the timer window and blocking the worker until the main
 * thread has run it or the session stops. The core side supplies the async-construction flag guard
 * and a callback holder that pushes and pops the app context around each callback.
 */
#include "qen_plat/Sources/qenplatInternetRequest.h"

#include <boost/thread/thread.hpp>

#include "core/host/ErrorReport.h"
#include "core/host/FrameworkGlobals.h"
#include "core/host/IllustratorApp.h"
#include "core/host/TimerWindow.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "platform/win/CStringW.h"
#include "platform/win/WinThread.h"
#include "qen_plat/Sources/qenplatInternetGET.h"
#include "qen_plat/Sources/qenplatInternetPOST.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

// Bytes asked for in each InternetReadFile call, read into a buffer on the worker's stack.
constexpr DWORD kReadBlock = 4096;
// UTF-16 units in the message buffer; one is kept back for the terminator.
constexpr int kMessageUnits = 4096;

// Hands a result to the main thread; keeps the implementation alive until it is deleted.
template <class Impl>
class __InternetDelivery : public utils::Callback {
 public:
  // The shared pointer keeps the implementation alive while the delivery is queued, even after its
  // owner has let it go.
  __InternetDelivery(std::shared_ptr<Impl> impl, bool response) : impl_(std::move(impl)), response_(response) {}
  void execute() override { impl_->deliverOnMainThread(response_); }
  utils::Callback* clone() const override { return new __InternetDelivery(impl_, response_); }

 private:
  std::shared_ptr<Impl> impl_;
  bool response_;
};

std::string systemMessage(DWORD error) {
  CStringW text;
  // An extended error carries the server's own response text instead of a system message.
  if (error == ERROR_INTERNET_EXTENDED_ERROR) {
    DWORD code = 0, length = kMessageUnits - 1;
    if (!InternetGetLastResponseInfoW(&code, text.GetBuffer(kMessageUnits), &length))
      return "Unknown extended WinINet error";
  } else if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             text.GetBuffer(kMessageUnits), kMessageUnits - 1, nullptr)) {
    return "Unknown WinINet error";
  }
  // Recomputes the string's length from the terminator that the API wrote.
  text.ReleaseBuffer();
  return cStringWToUtf8(text);
}

}  // namespace

void __InternetSession::addRequest(const std::string& userAgent) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The count goes up even when opening fails, so every add still pairs with exactly one remove.
  ++requestCount_;
  // The handle is opened only when none is open: on the first request, or after stop has closed
  // it.
  if (internetHandle_) return;
  internetHandle_ = InternetOpenW(utf8ToCStringW(userAgent), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
}

void __InternetSession::removeRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the last remove closes the handle, and the count is set back to 0.
  if (--requestCount_ > 0) return;
  if (internetHandle_) InternetCloseHandle(internetHandle_);
  internetHandle_ = nullptr;
  requestCount_ = 0;
}

HINTERNET __InternetSession::internetHandle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return internetHandle_;
}

int32_t __InternetSession::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requestCount_;
}

__InternetSession::~__InternetSession() { joinWorkers(); }

void __InternetSession::startWorker(std::function<void()> work) {
  // Finished workers are joined first, so the list does not grow with threads that have ended.
  join(false);
  auto done = std::make_shared<std::atomic<bool>>(false);
  // If the thread cannot be created this throws, and run's catch reports the failure.
  boost::thread thread([work = std::move(work), done]() mutable {
    {
      // What the work holds (its request) goes when it ends, not when the thread is joined.
      const std::function<void()> run = std::move(work);
      run();
    }
    *done = true;
  });
  // The worker is listed only after its thread has started, which is why done is a shared flag
  // rather than a list lookup.
  std::lock_guard<std::mutex> lock(workersMutex_);
  workers_.push_back(Worker{std::move(thread), done});
}

void __InternetSession::stop() {
  {
    std::lock_guard<std::mutex> lock(handOffMutex_);
    callbacksStopped = true;
  }
  handOff_.notify_all();
  std::lock_guard<std::mutex> lock(mutex_);
  // Closing the handle stops every transfer under it; the next request opens a new one.
  if (internetHandle_) InternetCloseHandle(internetHandle_);
  internetHandle_ = nullptr;
}

void __InternetSession::signalHandOff() {
  // Taking the mutex orders the caller's store before a waiter's next look at it.
  { std::lock_guard<std::mutex> lock(handOffMutex_); }
  handOff_.notify_all();
}

bool __InternetSession::awaitHandOff(const std::function<bool()>& handedOff) {
  std::unique_lock<std::mutex> lock(handOffMutex_);
  // A false return means the stop woke the waiter before any hand-off was made.
  handOff_.wait(lock, [&] { return handedOff() || callbacksStopped; });
  return handedOff();
}

void __InternetSession::joinWorkers() {
  stop();
  // Stops first so that waiting workers return, then joins every worker, finished or not.
  join(true);
}

size_t __InternetSession::workerCount() const {
  std::lock_guard<std::mutex> lock(workersMutex_);
  return workers_.size();
}

void __InternetSession::join(bool all) {
  std::vector<Worker> ending;
  {
    std::lock_guard<std::mutex> lock(workersMutex_);
    // With all set, every worker is taken; otherwise only the finished ones.
    for (auto worker = workers_.begin(); worker != workers_.end();) {
      if (all || *worker->done) {
        ending.push_back(std::move(*worker));
        worker = workers_.erase(worker);
      } else {
        ++worker;
      }
    }
  }
  // Threads are joined outside workersMutex_; a worker never joins itself.
  for (Worker& worker : ending)
    if (worker.thread.joinable() && worker.thread.get_id() != boost::this_thread::get_id()) worker.thread.join();
}

std::string internetUserAgent(const std::string& verb) {
  static const struct {
    int32_t code;
    const char* token;
  } kTokens[] = {{60000, "/6.0.0"}, {60001, "/6.0.1"}, {60002, "/6.0.2"}, {60100, "/6.1.0"},
                 {60101, "/6.1.1"}, {60200, "/6.2.0"}, {60300, "/6.3.0"}, {100000, "/10.0.0"}};
  // The OS token is appended only when osVersionCode matches an entry in the table; otherwise the
  // agent has none.
  std::string agent = "DIVedoruriv " + verb + "/WinINet Windows";
  const int32_t code = aip::osVersionCode();
  for (const auto& token : kTokens)
    if (token.code == code) agent += token.token;
  return agent + " (x86)";
}

int32_t internetErrorCode(int32_t platformError, int32_t noConnectionCode) {
  static const struct {
    int32_t platformError;
    int32_t code;
  } kCodes[] = {
      {0, 0},
      {ERROR_INTERNET_OPERATION_CANCELLED, 20},
      {ERROR_INTERNET_INVALID_URL, 30},
      {ERROR_INTERNET_UNRECOGNIZED_SCHEME, 40},
      {ERROR_INTERNET_TIMEOUT, 50},
      {ERROR_INTERNET_NO_DIRECT_ACCESS, 60},
      {ERROR_INTERNET_NAME_NOT_RESOLVED, 70},
      {ERROR_INTERNET_SERVER_UNREACHABLE, 80},
      {ERROR_INTERNET_CANNOT_CONNECT, 90},
      {ERROR_INTERNET_CONNECTION_ABORTED, 100},
      {ERROR_INTERNET_CONNECTION_RESET, 100},
      {ERROR_INTERNET_DISCONNECTED, 100},
      {ERROR_HTTP_REDIRECT_FAILED, 110},
      {ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR, 120},
      {ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR, 120},
      {ERROR_INTERNET_REDIRECT_SCHEME_CHANGE, 120},
      {ERROR_INTERNET_HTTPS_HTTP_SUBMIT_REDIR, 120},
      {ERROR_HTTP_INVALID_SERVER_RESPONSE, 130},
      {ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED, 140},
      {ERROR_INTERNET_SEC_CERT_CN_INVALID, 150},
      {ERROR_INTERNET_SEC_CERT_ERRORS, 150},
      {ERROR_INTERNET_SEC_CERT_REVOKED, 150},
      {ERROR_INTERNET_SEC_INVALID_CERT, 160},
      {ERROR_INTERNET_SEC_CERT_DATE_INVALID, 170},
      {ERROR_INTERNET_INVALID_CA, 180},
      {ERROR_INTERNET_ITEM_NOT_FOUND, 190},
  };
  // -1 means no connection was made, and each verb maps it to its own code: -1 for GET, 10 for
  // POST.
  if (platformError == -1) return noConnectionCode;
  for (const auto& entry : kCodes)
    if (entry.platformError == platformError) return entry.code;
  // Any error not in the table, including an HTTP status recorded by readResponse (404, for
  // example), becomes 10.
  return 10;
}

int32_t publicInternetErrorCode(int32_t code) {
  // Accepts 0, -1 and the multiples of 10 from 10 to 190: 120 passes unchanged, while 35 or 200
  // becomes -1.
  const bool known = code == 0 || code == -1 || (code >= 10 && code <= 190 && code % 10 == 0);
  return known ? code : -1;
}

// --- __InternetRequestImpl ------------------------------------------------------------------

template <class Impl>
void __InternetRequestImpl<Impl>::run() {
  // A second run while one is still under way does nothing.
  if (impl().running_.exchange(true)) return;
  // Held until the transfer has ended, whatever the owner does meanwhile.
  const std::shared_ptr<Impl> self = this->shared_from_this();
  if (!impl().asynchronous_) {
    // Synchronous: the transfer runs on the caller's thread, and deliver runs the callback inline
    // when that thread is the main one.
    self->performTransfer();
    return;
  }
  // Made only for asynchronous runs; handBack is called on it on main-thread delivery and on
  // reset.
  inFlight_ = std::make_unique<winstub::inet::RequestInFlight>();
  try {
    Impl::session().startWorker([self] { self->performTransfer(); });
  } catch (...) {
    aip::reportCaughtException("HTTP request start");
    // No thread could be started, so the error is delivered from here and the request is reset so
    // it can be run again.
    fail(ERROR_NOT_ENOUGH_MEMORY,
         std::string("Could not start a thread for the HTTP ") + Impl::session().verb + " request");
    deliver(false);
    reset();
  }
}

template <class Impl>
bool __InternetRequestImpl<Impl>::isAsync() const {
  return impl().asynchronous_;
}

template <class Impl>
bool __InternetRequestImpl<Impl>::isRunning() const {
  return impl().running_;
}

template <class Impl>
std::string __InternetRequestImpl<Impl>::response() const {
  std::lock_guard<std::mutex> lock(resultMutex_);
  return impl().responseBody_;
}

template <class Impl>
int32_t __InternetRequestImpl<Impl>::error() const {
  return internetErrorCode(platformError(), Impl::noConnectionCode());
}

template <class Impl>
int32_t __InternetRequestImpl<Impl>::platformError() const {
  std::lock_guard<std::mutex> lock(resultMutex_);
  return impl().platformError_;
}

template <class Impl>
std::string __InternetRequestImpl<Impl>::errorMessage() const {
  std::lock_guard<std::mutex> lock(resultMutex_);
  return impl().errorMessage_;
}

template <class Impl>
void __InternetRequestImpl<Impl>::performTransfer() {
  try {
    // The handle is null when opening failed or when stop has closed it.
    if (HINTERNET internetHandle = Impl::session().internetHandle()) {
      impl().transfer(internetHandle);
    } else {
      fail(-1, "Could not open WinINet internet connection");
      deliver(false);
    }
  } catch (...) {
    aip::reportCaughtException("HTTP request transfer");
    // An error the transfer recorded before it threw is kept instead of being overwritten.
    if (platformError() == 0)
      fail(ERROR_INTERNET_INTERNAL_ERROR,
           std::string("Unexpected failure of the HTTP ") + Impl::session().verb + " request");
    deliver(false);
  }
  // Reset clears the stored body and error, so response() and errorMessage() are meaningful only
  // inside the callbacks.
  reset();
}

template <class Impl>
bool __InternetRequestImpl<Impl>::readResponse(HINTERNET request, std::string& body) {
  DWORD status = 0, length = sizeof status;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &length, nullptr)) {
    const DWORD error = GetLastError();
    fail(static_cast<int32_t>(error), systemMessage(error));
    return false;
  }
  // An error page is not the resource asked for.
  if (status < 200 || status > 299) {
    fail(static_cast<int32_t>(status), "HTTP status " + std::to_string(status));
    return false;
  }
  // The whole body is there to read: room for it is made once.
  DWORD available = 0;
  if (InternetQueryDataAvailable(request, &available, 0, 0)) body.reserve(body.size() + available);
  char buffer[kReadBlock];
  for (;;) {
    DWORD read = 0;
    // A read failing part-way leaves a body that is not the resource either.
    if (!InternetReadFile(request, buffer, kReadBlock, &read)) {
      const DWORD error = GetLastError();
      fail(static_cast<int32_t>(error), systemMessage(error));
      return false;
    }
    // A successful read of zero bytes marks the end of the body.
    if (read == 0) return true;
    body.append(buffer, read);
  }
}

template <class Impl>
void __InternetRequestImpl<Impl>::complete(HINTERNET request, HINTERNET connection) {
  bool read = false;
  std::string body;
  // With no callback at all, the body is never read, but the handles are still closed.
  const bool wanted = impl().responseCallback_ || impl().errorCallback_;
  if (wanted) read = readResponse(request, body);
  InternetCloseHandle(request);
  if (connection) InternetCloseHandle(connection);
  if (!wanted) return;
  if (!read) {
    deliver(false);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(resultMutex_);
    // Stored under the lock, because response() may read it from another thread.
    impl().responseBody_ = std::move(body);
  }
  deliver(true);
}

template <class Impl>
void __InternetRequestImpl<Impl>::failAndDeliver(DWORD error) {
  fail(static_cast<int32_t>(error), systemMessage(error));
  deliver(false);
}

template <class Impl>
void __InternetRequestImpl<Impl>::fail(int32_t platformError, const std::string& message) {
  std::lock_guard<std::mutex> lock(resultMutex_);
  impl().platformError_ = platformError;
  impl().errorMessage_ = message;
}

template <class Impl>
void __InternetRequestImpl<Impl>::deliver(bool response) {
  utils::Callback* callback = (response ? impl().responseCallback_ : impl().errorCallback_).get();
  std::atomic<bool>& delivered = response ? impl().responseDelivered_ : impl().errorDelivered_;
  // With no callback for this outcome, nothing is delivered and the delivered flag stays false.
  if (!callback) return;
  uint32_t mainThread = 0;
  // If no main thread is known, the result is dropped.
  if (!aip::findMainThreadID(mainThread)) return;
  if (mainThread == GetCurrentThreadId()) {
    callback->execute();
    delivered = true;
    return;
  }
  __InternetSession& session = Impl::session();
  // Once the session is stopped, a worker's results are dropped.
  if (session.callbacksStopped) return;
  const uint32_t id = aip::TimerWindow::schedule(new __InternetDelivery<Impl>(this->shared_from_this(), response), 0);
  // Nothing was scheduled, so nothing would ever mark the delivery.
  if (!id) return;
  // Blocks the worker until the main thread marks the result delivered or the session stops.
  if (session.awaitHandOff([&delivered] { return delivered.load(); })) return;
  // Stopped before the main thread ran it: the delivery is withdrawn unless it ran meanwhile.
  std::lock_guard<std::mutex> lock(deliveryMutex_);
  // Shares deliveryMutex_ with deliverOnMainThread: the delivery either has already run in full,
  // or it is cancelled before it can begin.
  if (!delivered) aip::TimerWindow::cancel(id);
}

template <class Impl>
void __InternetRequestImpl<Impl>::deliverOnMainThread(bool response) {
  // A worker that saw the stop mark has given up waiting: the result is dropped.
  std::lock_guard<std::mutex> lock(deliveryMutex_);
  // Checked under deliveryMutex_, so a delivery that the worker withdrew never runs its callback.
  if (Impl::session().callbacksStopped) return;
  if (inFlight_) inFlight_->handBack();
  if (utils::Callback* callback = (response ? impl().responseCallback_ : impl().errorCallback_).get())
    callback->execute();
  (response ? impl().responseDelivered_ : impl().errorDelivered_) = true;
  Impl::session().signalHandOff();
}

template <class Impl>
void __InternetRequestImpl<Impl>::reset() {
  {
    std::lock_guard<std::mutex> lock(resultMutex_);
    impl().platformError_ = 0;
    impl().errorMessage_.clear();
    impl().responseBody_.clear();
  }
  // Both flags are cleared so the next run waits for its own delivery.
  impl().responseDelivered_ = false;
  impl().errorDelivered_ = false;
  if (inFlight_) inFlight_->handBack();
  // Last, so that a request seen idle can be run again at once.
  impl().running_ = false;
}

// Both instantiations are made explicitly because the template's member definitions exist only in
// this file.
template class __InternetRequestImpl<__InternetGETImpl>;
template class __InternetRequestImpl<__InternetPOSTImpl>;

}  // namespace plat

namespace core {

namespace {
__IntPluginSubclass* pluginObject() {
  // Null until the framework globals exist, and when there is no plugin data.
  if (!aip::existingFrameworkGlobals()) return nullptr;
  Plugin* plugin = Plugin::instance();
  return plugin && plugin->data ? plugin->data->intermediate : nullptr;
}
}  // namespace

__AsyncConstruction::__AsyncConstruction(uint8_t __IntPluginSubclass::*flag) {
  // With no plugin object, nothing is raised and the destructor has nothing to lower.
  if (__IntPluginSubclass* plugin = pluginObject()) {
    flag_ = &(plugin->*flag);
    *flag_ = 1;
  }
}

__AsyncConstruction::~__AsyncConstruction() {
  if (flag_) *flag_ = 0;
}

bool __AsyncConstruction::raised(uint8_t __IntPluginSubclass::*flag) {
  __IntPluginSubclass* plugin = pluginObject();
  // False when there is no plugin object; otherwise compared with the value 1 that the guard
  // writes.
  return plugin && plugin->*flag == 1;
}

// The holder keeps its own copy, so the caller's callback may go away.
__InternetCallbackHelper::__InternetCallbackHelper(const Callback& callback) : callback_(callback.clone()) {}

__InternetCallbackHelper::~__InternetCallbackHelper() = default;

void __InternetCallbackHelper::execute() {
  // With no callback held, no app context is pushed.
  if (!callback_) return;
  if (aip::IllustratorApp* app = aip::IllustratorApp::instance()) app->pushAppContext();
  // The callback may delete the request and with it this holder: nothing of it is used afterwards.
  callback_->execute();
  if (aip::IllustratorApp* app = aip::IllustratorApp::instance()) app->popAppContext();
}

}  // namespace core
}  // namespace qen
