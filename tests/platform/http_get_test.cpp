/*
 * Exercises http_get over real sockets against loopback_server, whose thread takes one connection
 * and then answers, floods or stays silent. The cases that need a peer start it first, pass its
 * port() to the client and check the returned status, along with the bytes kept or the time taken.
 */
#include "platform/http_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <thread>

#include "loopback_server.h"

namespace {

using namespace std::chrono_literals;
using platform::http_get;
using platform::http_get_status;

TEST(HttpGet, SendsAWellFormedRequestAndReadsTheReplyUntilClose) {
  const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\"?><a/>";
  loopback_server server(loopback_server::behaviour::answer, reply);
  const auto result = http_get("127.0.0.1", server.port(), "/verschk/versionwin.xml");
  EXPECT_EQ(result.status, http_get_status::ok);
  EXPECT_EQ(result.reply, reply);
  // The server marks the request as done before it sends the reply, so after a completed exchange
  // this text is whole; asked earlier, request() would give an empty string.
  const std::string request = server.request();
  EXPECT_TRUE(request.starts_with("GET /verschk/versionwin.xml HTTP/1.0\r\n")) << request;
  EXPECT_NE(request.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos) << request;
  EXPECT_TRUE(request.ends_with("\r\n\r\n")) << request;
}

TEST(HttpGet, EndlessReplyIsCutAtTheLimit) {
  loopback_server server(loopback_server::behaviour::endless);
  // The server sends chunks of 65536 bytes, so the limit falls 34464 bytes into the second one:
  // the cut must be exact, not at the end of a chunk.
  const auto result = http_get("127.0.0.1", server.port(), "/", {5s, 100000});
  EXPECT_EQ(result.status, http_get_status::too_large);
  EXPECT_EQ(result.reply.size(), 100000u);
}

TEST(HttpGet, SilentHostTimesOut) {
  loopback_server server(loopback_server::behaviour::never_answer);
  const auto started = std::chrono::steady_clock::now();
  // The server holds a silent connection for up to 20 s, so an end within 10 s comes from the
  // client's own 300 ms limit.
  const auto result = http_get("127.0.0.1", server.port(), "/", {300ms, 1000});
  EXPECT_EQ(result.status, http_get_status::timed_out);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

// A stop request ends the exchange within a slice of a wait, long before the time-out; one made
// before the call ends it before anything is sent.
TEST(HttpGet, StopRequestEndsTheExchange) {
  loopback_server server(loopback_server::behaviour::never_answer);
  std::stop_source stop;
  const auto started = std::chrono::steady_clock::now();
  const std::jthread stopper([&stop] {
    std::this_thread::sleep_for(200ms);
    stop.request_stop();
  });
  const auto result = http_get("127.0.0.1", server.port(), "/", {20s, 1000}, stop.get_token());
  EXPECT_EQ(result.status, http_get_status::cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);

  // A stop_source never returns to the unstopped state, so the token below is already stopped when
  // the call begins.
  loopback_server unasked(loopback_server::behaviour::answer, "HTTP/1.0 200 OK\r\n\r\n");
  EXPECT_EQ(http_get("127.0.0.1", unasked.port(), "/", {5s, 1000}, stop.get_token()).status,
            http_get_status::cancelled);
  EXPECT_EQ(unasked.request(), "");
}

TEST(HttpGet, NoServerAndNoNameAreTold) {
  std::uint16_t closed_port = 0;
  {
    // The destructor at the end of this scope closes the listener, which leaves a port number that
    // was just valid but has nobody listening.
    loopback_server gone(loopback_server::behaviour::answer);
    closed_port = gone.port();
  }
  EXPECT_EQ(http_get("127.0.0.1", closed_port, "/").status, http_get_status::no_connection);
  EXPECT_EQ(http_get("", 80, "/").status, http_get_status::no_host);
  EXPECT_EQ(http_get("no such host.invalid", 80, "/", {1s, 1000}).status, http_get_status::no_host);
}

}  // namespace
