#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// A one-connection HTTP server on 127.0.0.1 in a thread of the test, for clients that must be
// tested against a real socket. It reads the request, then behaves as asked. Every wait is
// bounded, and the destructor ends the thread.
class loopback_server {
 public:
  enum class behaviour {
    answer,        // sends the reply and closes
    endless,       // sends data until the client goes away (at most max_endless_bytes)
    never_answer,  // reads the request and keeps the connection open, sending nothing
  };

  static constexpr std::size_t max_endless_bytes = 64 * 1024 * 1024;
  static constexpr std::chrono::seconds max_silence{20};

  explicit loopback_server(behaviour mode, std::string reply = {}) : mode_(mode), reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~loopback_server() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  loopback_server(const loopback_server&) = delete;
  loopback_server& operator=(const loopback_server&) = delete;

  std::uint16_t port() const { return port_; }
  // The request as received (complete once the client has read the reply).
  std::string request() const { return request_done_ ? request_ : std::string(); }
  // never_answer: the client closed its end of the connection.
  bool client_closed() const { return client_closed_; }

 private:
  // Waits for the descriptor in slices, so that stop_ is seen; false on stop or after max_silence.
  bool wait(int descriptor, short events) const {
    const auto give_up = std::chrono::steady_clock::now() + max_silence;
    while (!stop_ && std::chrono::steady_clock::now() < give_up) {
      pollfd entry{descriptor, events, 0};
      if (::poll(&entry, 1, 50) > 0) return true;
    }
    return false;
  }

  void serve() {
    if (!wait(listener_, POLLIN)) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    read_request(connection);
    if (mode_ == behaviour::answer) {
      send_all(connection, reply_);
    } else if (mode_ == behaviour::endless) {
      const std::string chunk(64 * 1024, 'x');
      for (std::size_t sent = 0; sent < max_endless_bytes && !stop_; sent += chunk.size()) {
        if (!send_all(connection, chunk)) break;
      }
    } else {
      char byte = 0;
      while (wait(connection, POLLIN)) {
        if (::recv(connection, &byte, 1, 0) <= 0) {
          client_closed_ = true;
          break;
        }
      }
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
  }

  void read_request(int connection) {
    char buffer[4096];
    while (request_.find("\r\n\r\n") == std::string::npos && request_.size() < 65536 && wait(connection, POLLIN)) {
      const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
      if (received <= 0) break;
      request_.append(buffer, static_cast<std::size_t>(received));
    }
    request_done_ = true;
  }

  bool send_all(int connection, const std::string& bytes) const {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      if (!wait(connection, POLLOUT)) return false;
      const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  behaviour mode_;
  std::string reply_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::string request_;
  std::atomic<bool> request_done_{false};
  std::atomic<bool> client_closed_{false};
};
