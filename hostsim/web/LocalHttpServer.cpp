/*
 * Implements the server on POSIX sockets. The constructor binds a loopback listener and starts an
 * acceptor thread. That thread polls every 50 ms and gives each accepted socket its own thread
 * running serve. serve reads one request, records it under mutex_, wakes waitForRequests, then
 * answers from the route, else a folder file, else 404. Every wait goes through pause on stopped_,
 * so stop() can end delays and stalls. stop joins the acceptor before the connection threads,
 * since only the acceptor appends to connections_.
 */
#include "hostsim/web/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace hostsim {

namespace {

// Bounds each poll in readSome, so a silent client ends its connection after 5 s instead of
// holding its thread forever.
constexpr int kIoTimeoutMs = 5000;
// A request whose buffered bytes or declared Content-Length exceed 1 MiB is refused.
constexpr size_t kMaxRequestBytes = 1 << 20;
// Counts every thread kept in connections_, which only stop() empties, so it bounds connections
// over the server's whole life.
constexpr size_t kMaxConnections = 256;

// Header names are stored through this, so header() must be asked in lower case.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Strips spaces and tabs at both ends: "  gzip\t" gives "gzip", and all-blank text gives "".
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A socket of 127.0.0.1 bound to `port` (0: any free one); -1 on failure.
int boundSocket(uint16_t port, uint16_t* boundPort) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // getsockname reads back the port the system picked when `port` is 0.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *boundPort = ntohs(address.sin_port);
  return fd;
}

// Reads what is there within the I/O timeout; false at the end of the stream, an error or a timeout.
bool readSome(int socket, std::string& into) {
  pollfd waiting{socket, POLLIN, 0};
  if (::poll(&waiting, 1, kIoTimeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  into.append(buffer, static_cast<size_t>(got));
  // The bytes are still appended, but passing the limit reports false so the caller abandons the
  // request.
  return into.size() <= kMaxRequestBytes;
}

void sendAll(int socket, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL makes a peer that already closed return an error instead of raising SIGPIPE.
    const ssize_t wrote = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

// Parses the head and body of one request; false when the request is incomplete or malformed.
bool readRequest(int socket, HttpRequestRecord& request) {
  std::string data;
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!readSome(socket, data)) return false;
  const std::string head = data.substr(0, headEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  // The method runs up to the first space and the target up to the last: "GET /a?b HTTP/1.1" gives
  // "GET" and "/a?b". A line with a single space is refused.
  const size_t space1 = requestLine.find(' '), space2 = requestLine.rfind(' ');
  if (space1 == std::string::npos || space2 == space1) return false;
  request.method = requestLine.substr(0, space1);
  request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
  // Each later line of the head is a header. Lines without a colon are skipped, and a repeated
  // name keeps its last value.
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) request.headers[lower(line.substr(0, colon))] = trim(line.substr(colon + 1));
  }
  // A missing or non-numeric Content-Length parses as 0, so such a request gets an empty body.
  const size_t length = std::strtoul(request.header("content-length").c_str(), nullptr, 10);
  if (length > kMaxRequestBytes) return false;
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < length)
    if (!readSome(socket, request.body)) return false;
  // Drops any bytes read past the declared length.
  request.body.resize(length);
  return true;
}

// The file at the request path under the folder; false when there is none to serve.
bool readServedFile(const std::string& folder, const std::string& path, std::string& body) {
  // Wrapping the path in slashes also catches ".." at either end: "/a/.." becomes "//a/../", which
  // contains "/../".
  if (folder.empty() || path.empty() || path[0] != '/' || ("/" + path + "/").find("/../") != std::string::npos)
    return false;
  std::ifstream in(folder + path, std::ios::binary);
  // A path ending in '/' is refused even when the open succeeded.
  if (!in || path.back() == '/') return false;
  body.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

std::string HttpRequestRecord::header(const std::string& name) const {
  auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

LocalHttpServer::LocalHttpServer() {
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  // Port 0 lets the system choose. port_ is set before the acceptor starts, so url() reads it
  // without the lock.
  listener_ = boundSocket(0, &port_);
  if (listener_ < 0 || ::listen(listener_, 64) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
  acceptor_ = std::thread(&LocalHttpServer::acceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::route(const std::string& path, const HttpReply& reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = reply;
}

void LocalHttpServer::serveFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequestRecord> LocalHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool LocalHttpServer::waitForRequests(size_t count) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::minutes(1), [&] { return requests_.size() >= count; });
}

void LocalHttpServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A later call, such as the destructor's after an explicit stop, returns here because the
    // acceptor is already joined.
    if (stopping_ && !acceptor_.joinable()) return;
    stopping_ = true;
  }
  // Wakes every pause, so stalled, delayed and dripping connections finish before they are joined.
  stopped_.notify_all();
  if (acceptor_.joinable()) acceptor_.join();
  // The acceptor has ended, so the list no longer grows.
  for (std::thread& connection : connections_) connection.join();
  connections_.clear();
  // Closed only after the join, because the acceptor polls this descriptor until it sees
  // stopping_.
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

uint16_t LocalHttpServer::unusedPort() {
  uint16_t port = 0;
  const int fd = boundSocket(0, &port);
  if (fd < 0) throw std::runtime_error("cannot bind on 127.0.0.1");
  ::close(fd);
  return port;
}

bool LocalHttpServer::pause(int ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (ms < 0)
    stopped_.wait(lock, [this] { return stopping_; });
  else
    stopped_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  // True when the full wait elapsed; false as soon as stop() has begun.
  return !stopping_;
}

void LocalHttpServer::acceptLoop() {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    pollfd waiting{listener_, POLLIN, 0};
    // The 50 ms poll bounds how long the loop takes to notice stopping_.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    if (connections_.size() >= kMaxConnections) {
      ::close(socket);
      continue;
    }
    connections_.emplace_back(&LocalHttpServer::serve, this, socket);
  }
}

void LocalHttpServer::serve(int socket) {
  HttpRequestRecord request;
  if (readRequest(socket, request)) {
    HttpReply reply;
    reply.status = 404;
    reply.body = "Not found";
    std::string folder;
    // The query is dropped for routing and file lookup: "/a?x=1" looks up "/a".
    const std::string path = request.target.substr(0, request.target.find('?'));
    bool routed = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before any delay or stall, so waitForRequests counts requests that are never
      // answered.
      requests_.push_back(request);
      auto found = routes_.find(path);
      routed = found != routes_.end();
      if (routed) reply = found->second;
      // The folder is copied under the lock so the file is read without holding it.
      folder = folder_;
    }
    arrived_.notify_all();
    std::string file;
    if (!routed && readServedFile(folder, path, file)) reply = HttpReply(200, file);
    // A stall, or a delay cut short by stop(), ends in pause(-1). For a stall this waits for
    // stop(); after a cut delay it returns at once.
    if (!reply.stall && pause(reply.delayMs)) {
      const long length = reply.announcedLength >= 0 ? reply.announcedLength : static_cast<long>(reply.body.size());
      std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                           " Status\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n";
      for (const auto& [name, value] : reply.headers) answer += name + ": " + value + "\r\n";
      answer += "\r\n" + reply.body;
      // A raw reply replaces the built answer but still gets the delay and drip.
      if (!reply.raw.empty()) answer = reply.raw;
      if (reply.dripMs > 0) {
        // Pauses before every byte, so stop() cuts the answer short. A 100-byte answer at dripMs
        // 10 takes about a second.
        for (size_t i = 0; i < answer.size() && pause(reply.dripMs); ++i) sendAll(socket, answer.substr(i, 1));
      } else {
        sendAll(socket, answer);
      }
    } else {
      pause(-1);
    }
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

}  // namespace hostsim
