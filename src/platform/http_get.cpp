#include "platform/http_get.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>

namespace platform {

namespace {

using steady = std::chrono::steady_clock;

struct address_list_deleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

class socket_handle {
 public:
  explicit socket_handle(int descriptor) : descriptor_(descriptor) {}
  ~socket_handle() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  socket_handle(const socket_handle&) = delete;
  socket_handle& operator=(const socket_handle&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Milliseconds left until the deadline, at least 0.
int remaining_ms(steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for the events; false on time-out or error.
bool wait_for(int descriptor, short events, steady::time_point deadline, bool& timed_out) {
  for (;;) {
    pollfd entry{descriptor, events, 0};
    const int ready = ::poll(&entry, 1, remaining_ms(deadline));
    if (ready > 0) return true;
    if (ready == 0) {
      timed_out = true;
      return false;
    }
    if (errno != EINTR) return false;
  }
}

// Connects a non-blocking socket to one address within the deadline.
bool connect_within(int descriptor, const addrinfo& address, steady::time_point deadline, bool& timed_out) {
  if (::connect(descriptor, address.ai_addr, address.ai_addrlen) == 0) return true;
  if (errno != EINPROGRESS) return false;
  if (!wait_for(descriptor, POLLOUT, deadline, timed_out)) return false;
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool send_all(int descriptor, std::string_view bytes, steady::time_point deadline, bool& timed_out) {
  while (!bytes.empty()) {
    if (!wait_for(descriptor, POLLOUT, deadline, timed_out)) return false;
    const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

http_get_result failure(http_get_status status) { return http_get_result{status, {}}; }

}  // namespace

http_get_result http_get(std::string_view host, std::uint16_t port, std::string_view path,
                         const http_get_limits& limits) {
  const steady::time_point deadline = steady::now() + limits.timeout;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string host_name(host);
  if (host_name.empty() || ::getaddrinfo(host_name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return failure(http_get_status::no_host);
  }
  const std::unique_ptr<addrinfo, address_list_deleter> addresses(found);

  bool timed_out = false;
  std::unique_ptr<socket_handle> connected;
  for (const addrinfo* address = addresses.get(); address != nullptr && !connected; address = address->ai_next) {
    auto candidate = std::make_unique<socket_handle>(
        ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol));
    if (candidate->get() >= 0 && connect_within(candidate->get(), *address, deadline, timed_out)) {
      connected = std::move(candidate);
    }
    if (timed_out) break;
  }
  if (!connected) return failure(timed_out ? http_get_status::timed_out : http_get_status::no_connection);
  const int descriptor = connected->get();

  const std::string request = "GET " + std::string(path) + " HTTP/1.0\r\nHost: " + host_name +
                              "\r\nConnection: close\r\nAccept: application/xml, text/xml\r\n\r\n";
  if (!send_all(descriptor, request, deadline, timed_out)) {
    return failure(timed_out ? http_get_status::timed_out : http_get_status::send_failed);
  }

  http_get_result result{http_get_status::ok, {}};
  std::array<char, 65536> chunk{};
  for (;;) {
    if (!wait_for(descriptor, POLLIN, deadline, timed_out)) {
      result.status = timed_out ? http_get_status::timed_out : http_get_status::receive_failed;
      return result;
    }
    const ssize_t received = ::recv(descriptor, chunk.data(), chunk.size(), 0);
    if (received == 0) return result;
    if (received < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      result.status = http_get_status::receive_failed;
      return result;
    }
    const std::size_t room = limits.max_reply_size - result.reply.size();
    if (static_cast<std::size_t>(received) > room) {
      result.reply.append(chunk.data(), room);
      result.status = http_get_status::too_large;
      return result;
    }
    result.reply.append(chunk.data(), static_cast<std::size_t>(received));
  }
}

}  // namespace platform
