/*
 * Fetches one reply over a plain socket while staying responsive to a deadline and a stop request.
 * http_get fixes the deadline once and hands it to each step in turn: resolve, connect_within for
 * one address after another, send_all, then the receive loop. The steps wait in slices of at most
 * stop_slice, checking the stop token and the clock between them. Socket steps report a
 * wait_result, which status_of turns into the caller's status.
 */
#include "platform/http_get.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string>

namespace platform {

namespace {

using steady = std::chrono::steady_clock;

// The longest a wait goes without looking at the stop request.
constexpr std::chrono::milliseconds stop_slice{50};

struct address_list_deleter {
  void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};
using address_list = std::unique_ptr<addrinfo, address_list_deleter>;

// Owns one descriptor and closes it on destruction; a negative one stands for a failed socket
// call. Copying is barred because a second owner would close the same number again.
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

// How one wait or socket step ended. Only failed needs the step's own status added; the other two
// endings mean the same in every step.
enum class wait_result { ready, failed, timed_out, cancelled };

// The next slice of a wait: up to the deadline, at most stop_slice.
std::chrono::milliseconds next_slice(steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now());
  // The lower bound matters because poll takes a negative time-out as a wait without end.
  return std::clamp(left, std::chrono::milliseconds{0}, stop_slice);
}

// Waits until the socket is ready for the events, the deadline passes or stop is requested.
wait_result wait_for(int descriptor, short events, steady::time_point deadline, const std::stop_token& stop) {
  for (;;) {
    // Tested before the deadline, so a request both stopped and late reports cancelled.
    if (stop.stop_requested()) return wait_result::cancelled;
    if (steady::now() >= deadline) return wait_result::timed_out;
    pollfd entry{descriptor, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(next_slice(deadline).count()));
    // Errors and hang-ups also count as ready; the socket call that follows reports them.
    if (ready > 0) return wait_result::ready;
    // A slice that ran out and a signal both lead to another round.
    if (ready < 0 && errno != EINTR) return wait_result::failed;
  }
}

// A lookup by the system's resolver on a thread of the resolver's own, so that the wait for it can
// end on stop or at the deadline. The request is shared with that thread, which drops its share
// when the lookup ends, so a lookup left running frees itself.
struct name_lookup {
  // The request points into the strings and hints beside it, so they must live as long as the
  // lookup does.
  std::string host;
  std::string service;
  addrinfo hints{};
  gaicb request{};
  // Frees a result nobody took, as when the lookup ends after resolve has given up.
  ~name_lookup() {
    if (request.ar_result != nullptr) ::freeaddrinfo(request.ar_result);
  }
};
using lookup_share = std::shared_ptr<name_lookup>;

// Called when the lookup ends. It deletes the heap-held shared_ptr, and with it the lookup itself
// if resolve has already returned.
void drop_lookup_share(sigval value) { delete static_cast<lookup_share*>(value.sival_ptr); }

http_get_status resolve(const std::string& host, std::uint16_t port, steady::time_point deadline,
                        const std::stop_token& stop, address_list& addresses) {
  const lookup_share lookup = std::make_shared<name_lookup>();
  lookup->host = host;
  lookup->service = std::to_string(port);
  lookup->hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver would list each address several times, once per type.
  lookup->hints.ai_socktype = SOCK_STREAM;
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->service.c_str();
  lookup->request.ar_request = &lookup->hints;
  // The resolver's own share, passed as a raw pointer because a sigval cannot hold a shared_ptr.
  // Whichever side lets go last frees the lookup.
  auto* const resolver_share = new lookup_share(lookup);
  sigevent on_end{};
  on_end.sigev_notify = SIGEV_THREAD;
  on_end.sigev_notify_function = drop_lookup_share;
  on_end.sigev_value.sival_ptr = resolver_share;
  gaicb* requests[] = {&lookup->request};
  if (::getaddrinfo_a(GAI_NOWAIT, requests, 1, &on_end) != 0) {
    delete resolver_share;
    return http_get_status::no_host;
  }
  for (;;) {
    const int error = ::gai_error(&lookup->request);
    if (error == 0) {
      addresses.reset(lookup->request.ar_result);
      // The list now belongs to addresses; left here, the lookup's destructor would free it a
      // second time.
      lookup->request.ar_result = nullptr;
      return http_get_status::ok;
    }
    if (error != EAI_INPROGRESS) return http_get_status::no_host;
    // Read once, so that the test and the status returned below agree even if a stop arrives
    // between them.
    const bool cancelled = stop.stop_requested();
    if (cancelled || steady::now() >= deadline) {
      // A request the resolver had not started yet is never reported as ended: drop its share here.
      if (::gai_cancel(&lookup->request) == EAI_CANCELED) delete resolver_share;
      return cancelled ? http_get_status::cancelled : http_get_status::timed_out;
    }
    const auto slice = std::chrono::duration_cast<std::chrono::nanoseconds>(next_slice(deadline));
    // A slice is at most 50 ms, or 50,000,000 ns, so it fits in the nanosecond field and the
    // seconds stay 0. The outcome of the wait is not used, as the loop asks for the lookup's state
    // again.
    const timespec wait{0, static_cast<long>(slice.count())};
    ::gai_suspend(requests, 1, &wait);
  }
}

// Connects a non-blocking socket to one address within the deadline.
wait_result connect_within(int descriptor, const addrinfo& address, steady::time_point deadline,
                           const std::stop_token& stop) {
  if (::connect(descriptor, address.ai_addr, address.ai_addrlen) == 0) return wait_result::ready;
  if (errno != EINPROGRESS) return wait_result::failed;
  // The socket turns writable when the attempt ends, whether it succeeded or not; SO_ERROR below
  // tells which.
  const wait_result waited = wait_for(descriptor, POLLOUT, deadline, stop);
  if (waited != wait_result::ready) return waited;
  int error = 0;
  socklen_t length = sizeof error;
  return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? wait_result::ready
                                                                                          : wait_result::failed;
}

// One send may take only part of the bytes: if 100 of 120 go out, the remaining 20 wait for the
// socket to be writable again, under the same deadline.
wait_result send_all(int descriptor, std::string_view bytes, steady::time_point deadline,
                     const std::stop_token& stop) {
  while (!bytes.empty()) {
    const wait_result waited = wait_for(descriptor, POLLOUT, deadline, stop);
    if (waited != wait_result::ready) return waited;
    // Without MSG_NOSIGNAL, writing to a connection the host has closed raises SIGPIPE, which ends
    // the process by default.
    const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      // These are not failures; going round again also checks the stop and the deadline.
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return wait_result::failed;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return wait_result::ready;
}

// The status of a step that did not end ready: its own failure, or the time-out or the stop.
http_get_status status_of(wait_result waited, http_get_status failed) {
  switch (waited) {
    case wait_result::timed_out:
      return http_get_status::timed_out;
    case wait_result::cancelled:
      return http_get_status::cancelled;
    default:
      return failed;
  }
}

http_get_result failure(http_get_status status) { return http_get_result{status, {}}; }

}  // namespace

http_get_result http_get(std::string_view host, std::uint16_t port, std::string_view path,
                         const http_get_limits& limits, std::stop_token stop) {
  // Taken once before the lookup, so time spent in one step is missing from the later ones.
  const steady::time_point deadline = steady::now() + limits.timeout;
  const std::string host_name(host);
  if (host_name.empty()) return failure(http_get_status::no_host);
  address_list addresses;
  if (const http_get_status resolved = resolve(host_name, port, deadline, stop, addresses);
      resolved != http_get_status::ok) {
    return failure(resolved);
  }

  // Stays failed if no socket can be made for any address, which gives no_connection below.
  wait_result last = wait_result::failed;
  std::unique_ptr<socket_handle> connected;
  // Addresses are tried in the resolver's order until one connects. A candidate that fails is
  // closed at the end of its round.
  for (const addrinfo* address = addresses.get(); address != nullptr && !connected; address = address->ai_next) {
    auto candidate = std::make_unique<socket_handle>(
        ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol));
    if (candidate->get() < 0) continue;
    last = connect_within(candidate->get(), *address, deadline, stop);
    if (last == wait_result::ready) connected = std::move(candidate);
    // The deadline and the stop apply to the whole request, so further addresses would end the
    // same way.
    if (last == wait_result::timed_out || last == wait_result::cancelled) break;
  }
  if (!connected) return failure(status_of(last, http_get_status::no_connection));
  const int descriptor = connected->get();

  // The blank line ends the header. Asking for the connection to be closed lets the receive loop
  // take the close as the end of the reply.
  const std::string request = "GET " + std::string(path) + " HTTP/1.0\r\nHost: " + host_name +
                              "\r\nConnection: close\r\nAccept: application/xml, text/xml\r\n\r\n";
  if (const wait_result sent = send_all(descriptor, request, deadline, stop); sent != wait_result::ready) {
    return failure(status_of(sent, http_get_status::send_failed));
  }

  // Starts as ok and changes only on an error. Whatever arrived before the error is returned along
  // with it.
  http_get_result result{http_get_status::ok, {}};
  std::array<char, 65536> chunk{};
  for (;;) {
    if (const wait_result waited = wait_for(descriptor, POLLIN, deadline, stop); waited != wait_result::ready) {
      result.status = status_of(waited, http_get_status::receive_failed);
      return result;
    }
    const ssize_t received = ::recv(descriptor, chunk.data(), chunk.size(), 0);
    if (received == 0) return result;
    if (received < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      result.status = http_get_status::receive_failed;
      return result;
    }
    // The reply never grows past the limit, so this cannot wrap below zero. With a limit of 262144
    // and 260000 bytes held, the room is 2144: a chunk of 4096 is cut to that and reported as
    // too_large, while one of exactly 2144 is still accepted.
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
