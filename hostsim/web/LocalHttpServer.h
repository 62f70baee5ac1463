// A small HTTP/1.1 server on 127.0.0.1: answers each connection once from a table of replies by
// path, else from the files of a folder, records what it was asked, and can stall, delay or cut
// short its answers. It listens on a free port from construction until stop() or destruction. The
// in-memory host serves the maker's site with it; the tests use it as their web server.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hostsim {

struct HttpRequestRecord {
  std::string method;
  std::string target;                          // path and query as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  // The header's value, "" when absent; `name` in lower case.
  std::string header(const std::string& name) const;
};

struct HttpReply {
  HttpReply(int status = 200, std::string body = std::string()) : status(status), body(std::move(body)) {}

  int status;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  int delayMs = 0;     // wait this long before answering
  bool stall = false;  // read the request and never answer
  // When not negative, the Content-Length announced; announcing more than the body sends the body
  // and then drops the connection.
  long announcedLength = -1;
  // When not empty, sent as it is instead of an answer built from the fields above.
  std::string raw;
  // When positive, the answer goes out one byte at a time, one every dripMs milliseconds.
  int dripMs = 0;
};

class LocalHttpServer {
 public:
  // Also keeps requests to 127.0.0.1 away from any proxy named in the environment.
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Replies to requests whose path (the target without its query) is `path`; others get 404.
  void route(const std::string& path, const HttpReply& reply);
  // Paths without a reply of their own answer the file at that path under `folder` (200), or 404;
  // a path with a ".." segment is never looked up.
  void serveFolder(const std::string& folder);
  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string url(const std::string& path) const;
  std::vector<HttpRequestRecord> requests() const;
  // Waits until `count` requests have arrived; false when they did not within a generous bound
  // (a minute), so a request that never comes fails the test instead of hanging it.
  bool waitForRequests(size_t count) const;
  // Stops listening, releases stalled and delayed answers and waits for every connection to end.
  void stop();

  // A port of 127.0.0.1 on which nothing listens (just released by the system).
  static uint16_t unusedPort();

 private:
  void acceptLoop();
  void serve(int socket);
  // Waits up to `ms` milliseconds (forever when negative); false when the server is stopping.
  bool pause(int ms);

  int listener_ = -1;
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  mutable std::condition_variable arrived_;
  bool stopping_ = false;
  std::map<std::string, HttpReply> routes_;
  std::string folder_;
  std::vector<HttpRequestRecord> requests_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace hostsim
