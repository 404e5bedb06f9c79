#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

namespace platform {

// Bounds of one request: the whole exchange (connecting, sending, receiving) must end within the
// time-out, and the reply may not exceed the size.
struct http_get_limits {
  std::chrono::milliseconds timeout{5000};
  std::size_t max_reply_size = 256 * 1024;
};

enum class http_get_status {
  ok,              // the host answered and closed the connection
  no_host,         // the name did not resolve
  no_connection,   // no connection could be made
  send_failed,
  receive_failed,
  timed_out,
  too_large,       // the reply grew past the limit; it is cut there
  cancelled,       // stop was requested before the exchange ended
};

struct http_get_result {
  http_get_status status = http_get_status::no_connection;
  std::string reply;  // the whole reply: status line, header lines and body
};

// One HTTP/1.0 GET of path from host:port over a TCP socket: "GET <path> HTTP/1.0" with the Host
// header and "Connection: close", then reads the reply until the host closes the connection.
// The time-out covers the name's resolution too. A stop request ends every step within about
// 50 ms; a resolution still running then finishes on the resolver's own thread.
http_get_result http_get(std::string_view host, std::uint16_t port, std::string_view path,
                         const http_get_limits& limits = {}, std::stop_token stop = {});

}  // namespace platform
