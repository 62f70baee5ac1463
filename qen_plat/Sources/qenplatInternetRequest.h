// What HTTP GET and POST requests share: the module-wide WinINet session of each kind, the error
// codes, the delivery of results to the main thread, and the handle classes over an implementation.
//
// An implementation is shared between its platform object and, while a transfer runs, the transfer
// itself (the worker thread, or a delivery waiting on the main thread), so a client may delete its
// request from inside its own callback. Flags read by both threads are atomic, and the results are
// guarded, since a client may ask for them while a worker writes them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/thread/thread.hpp>

#include "core/plugin/Callback.h"
#include "platform/inet/WinInet.h"

namespace qen {
namespace plat {

// Module-wide state of one kind of request: the WinINet internet handle shared by its requests,
// the number of live implementations, the mark that stops deliveries to the main thread, and the
// worker threads. The workers run this module's code, so none may outlive it: stopping aborts
// their transfers, and the module's end waits for them.
class __InternetSession {
 public:
  explicit __InternetSession(const char* verb) : verb(verb) {}
  ~__InternetSession();
  __InternetSession(const __InternetSession&) = delete;
  __InternetSession& operator=(const __InternetSession&) = delete;

  // Counts a new implementation; opens the internet handle with the agent when none is open (a
  // failure leaves it closed, and the next implementation tries again).
  void addRequest(const std::string& userAgent);
  // Uncounts one; the last closes the internet handle.
  void removeRequest();
  HINTERNET internetHandle() const;
  int32_t requestCount() const;
  // Runs `work` on a new worker thread; throws when no thread can be started.
  void startWorker(std::function<void()> work);
  // Marks deliveries stopped, wakes the workers waiting for a hand-off and aborts the running
  // transfers (closing the internet handle).
  void stop();
  // Wakes the workers waiting for a hand-off: the main thread has delivered a result.
  void signalHandOff();
  // Blocks a worker until `handedOff` holds (true) or deliveries are stopped (false).
  bool awaitHandOff(const std::function<bool()>& handedOff);
  // Aborts the running transfers and waits until every worker has ended.
  void joinWorkers();
  // Workers started and not yet joined.
  size_t workerCount() const;

  const char* const verb;  // "GET" or "POST"
  std::atomic<bool> callbacksStopped{false};

 private:
  struct Worker {
    boost::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Joins the workers that have ended; with `all`, every worker. Called without mutex_ held.
  void join(bool all);

  mutable std::mutex mutex_;
  std::mutex handOffMutex_;
  std::condition_variable handOff_;
  HINTERNET internetHandle_ = nullptr;
  int32_t requestCount_ = 0;
  mutable std::mutex workersMutex_;
  std::vector<Worker> workers_;
};

// "DIVedoruriv <verb>/WinINet Windows" and the system's version token, then " (x86)".
std::string internetUserAgent(const std::string& verb);
// The error code of a platform error; a platform error of -1 gives `noConnectionCode`.
int32_t internetErrorCode(int32_t platformError, int32_t noConnectionCode);
// The codes the public handles pass on: 0, -1 and 10 to 190; anything else becomes -1.
int32_t publicInternetErrorCode(int32_t code);

// The transfer machinery of an implementation class `Impl`, which holds its fields in its own
// order (asynchronous_, running_, responseCallback_, errorCallback_, url_, responseBody_,
// platformError_, errorMessage_, responseDelivered_, errorDelivered_) and provides `static
// __InternetSession& session()`, `static int32_t noConnectionCode()` (the error code of platform
// error -1) and `void transfer(HINTERNET internetHandle)`, which opens the request and calls
// `complete` or `failAndDeliver`.
template <class Impl>
class __InternetRequestImpl : public std::enable_shared_from_this<Impl> {
 public:
  // Starts the transfer unless one is running: on this thread before returning when synchronous,
  // else on a detached worker thread.
  void run();
  bool isAsync() const;
  bool isRunning() const;
  std::string response() const;
  int32_t error() const;
  int32_t platformError() const;
  std::string errorMessage() const;

  // Runs on the main thread when the hidden window delivers a result the worker handed over.
  void deliverOnMainThread(bool response);

 protected:
  __InternetRequestImpl() = default;

  // Reads the answer of an opened request and delivers it, or its failure; closes both handles
  // (the connection may be null). With neither callback set nothing is read or delivered.
  void complete(HINTERNET request, HINTERNET connection);
  // Takes the number and its message (WinINet's response info for an extended error, else the
  // system's text) and delivers the error.
  void failAndDeliver(DWORD error);
  void fail(int32_t platformError, const std::string& message);
  // Runs the response or error callback on the main thread and waits until it has run.
  void deliver(bool response);
  void reset();

 private:
  Impl& impl() { return static_cast<Impl&>(*this); }
  const Impl& impl() const { return static_cast<const Impl&>(*this); }
  void performTransfer();
  // Checks the HTTP status and reads the body; false after a failure was recorded.
  bool readResponse(HINTERNET request, std::string& body);

  mutable std::mutex resultMutex_;  // responseBody, platformError, errorMessage
  std::mutex deliveryMutex_;        // a main-thread delivery against its abandonment at stop
  // An asynchronous run is in flight for the system until its result reaches the main thread.
  std::unique_ptr<winstub::inet::RequestInFlight> inFlight_;
};

// The platform object over an implementation: the eight operations of both request kinds.
template <class Impl>
class __InternetPlatformRequest {
 public:
  virtual ~__InternetPlatformRequest() = default;
  virtual bool isAsync() const { return impl_->isAsync(); }
  virtual void run() {
    // The object may be deleted by a callback that runs inside.
    const std::shared_ptr<Impl> impl = impl_;
    impl->run();
  }
  virtual bool isRunning() const { return impl_->isRunning(); }
  virtual std::string response() const { return impl_->response(); }
  virtual int32_t error() const { return impl_->error(); }
  virtual int32_t platformError() const { return impl_->platformError(); }
  virtual std::string errorMessage() const { return impl_->errorMessage(); }

 protected:
  explicit __InternetPlatformRequest(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat

namespace core {

class __IntPluginSubclass;

// Raises one of the plug-in object's request construction flags for its lifetime; nothing when no
// plug-in object is reachable through the framework globals.
class __AsyncConstruction {
 public:
  explicit __AsyncConstruction(uint8_t __IntPluginSubclass::*flag);
  ~__AsyncConstruction();
  __AsyncConstruction(const __AsyncConstruction&) = delete;
  __AsyncConstruction& operator=(const __AsyncConstruction&) = delete;

  // Whether the flag is raised now.
  static bool raised(uint8_t __IntPluginSubclass::*flag);

 private:
  uint8_t* flag_ = nullptr;
};

// Holds a copy of a client's callback and runs it inside a host application context.
class __InternetCallbackHelper {
 public:
  explicit __InternetCallbackHelper(const Callback& callback);
  virtual ~__InternetCallbackHelper();
  __InternetCallbackHelper(const __InternetCallbackHelper&) = delete;
  __InternetCallbackHelper& operator=(const __InternetCallbackHelper&) = delete;

  void execute();

 private:
  std::unique_ptr<Callback> callback_;
};

// The public handle over a platform request, with its two callback holders.
template <class Platform, class Helper>
class __InternetRequest {
 public:
  // The platform object goes first: it holds the holders' actions.
  virtual ~__InternetRequest() {
    delete platform_;        // the request owns its platform object
    delete responseHelper_;  // the request owns its callback holders
    delete errorHelper_;     // the request owns its callback holders
  }
  __InternetRequest(const __InternetRequest&) = delete;
  __InternetRequest& operator=(const __InternetRequest&) = delete;

  virtual bool isAsync() const { return platform_->isAsync(); }
  virtual void run() { platform_->run(); }
  virtual bool isRunning() const { return platform_->isRunning(); }
  virtual std::string response() const { return platform_->response(); }
  virtual int32_t error() const { return plat::publicInternetErrorCode(platform_->error()); }
  virtual int32_t platformError() const { return platform_->platformError(); }
  virtual std::string errorMessage() const { return platform_->errorMessage(); }

 protected:
  __InternetRequest(const Callback& response, const Callback& error)
      : responseHelper_(new Helper(response)), errorHelper_(new Helper(error)) {}
  // The helpers' execute actions, for the platform object (ownership passes).
  utils::Callback* responseAction() const { return new utils::__Callback<Helper>(responseHelper_, &Helper::execute); }
  utils::Callback* errorAction() const { return new utils::__Callback<Helper>(errorHelper_, &Helper::execute); }

  Platform* platform_ = nullptr;

 private:
  Helper* responseHelper_;
  Helper* errorHelper_;
};

}  // namespace core
}  // namespace qen
