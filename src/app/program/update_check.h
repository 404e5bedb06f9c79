#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// This build, as the update host's reply is compared with it.
inline constexpr int current_version_number = 842;  // shown as "v8.42"
inline constexpr int current_build_number = 32;
inline constexpr std::string_view current_version_text = "v8.42";
inline constexpr std::string_view current_release_date = "Mar. 5, 2018";
inline constexpr std::string_view update_product_name = "Velmorant Solo Edition";
inline constexpr std::string_view update_platform_name = "win";
inline constexpr std::string_view update_path = "/verschk/versionwin.xml";

class CMlXMLNode;
struct application_settings;
namespace platform {
class profile;
struct http_get_result;
}

// Where the check asks; the host is the "UpdateHost" setting. The whole exchange must end within
// the time-out.
struct update_server {
  std::string host;
  std::uint16_t port = 80;
  std::chrono::milliseconds timeout{5000};
};
update_server default_update_server();

// The five values of a product entry of the reply; -1 where a value was not found.
struct latest_version {
  int version = -1;  // 100 times the version number
  int build = -1;
  int year = -1;
  int month = -1;
  int day = -1;
};

// What the host's reply gave.
enum class update_query_result {
  no_exchange = 0,      // no connection, no answer in time, or a failed send or receive
  no_usable_answer = 1, // an answer without the five values (also one cut at the size limit)
  found = 2,
};

// Reads the product entry of the platform and product from the text after the first "<?xml"
// of a reply; false when there is none, when it does not parse or when a value is missing.
bool parse_version_reply(std::string_view reply, std::string_view platform_name, std::string_view product_name,
                         latest_version& out);

// The five values of a "product" element: the first text of its "version", "build" and
// "releasedate" (MMDDYYYY) children, read as decimal numbers; false when one is missing or the
// date is shorter than 8 characters.
bool read_product_version(const CMlXMLNode& product, latest_version& out);

// One request to the host for its reply, within a few seconds and a bounded reply size.
update_query_result query_latest_version(const update_server& server, std::string_view platform_name,
                                         std::string_view product_name, latest_version& out);

// What a reply of the host gives: the five values of the platform's and product's entry.
update_query_result read_update_reply(const platform::http_get_result& reply, std::string_view platform_name,
                                      std::string_view product_name, latest_version& out);

// The message the check shows for a result: a failure, "newer version" or "up to date"; none when
// silent (the start-up check) unless a newer version exists.
std::optional<std::string> update_check_message(update_query_result result, const latest_version& found,
                                                bool silent);

// Help > "Check for Update..." (silent false) and the start-up check (silent true): asks the host
// and shows the message through the installed prompt. Gives the result.
update_query_result CheckForUpdate(bool silent, const update_server& server = default_update_server());

// The silent check at start, asked on a thread of its own so that the start never waits for the
// host. The thread only fetches the reply (it touches nothing else); the reply is read and its
// message made on the caller's thread. Destroying the check stops the request and joins the
// thread, which takes at most about 50 ms.
class background_update_check {
 public:
  background_update_check();
  ~background_update_check();
  background_update_check(const background_update_check&) = delete;
  background_update_check& operator=(const background_update_check&) = delete;

  // When the check is due (update_check_due), stamps the time of the check and starts the request;
  // false, with nothing started, when it is not due.
  bool start_if_due(platform::profile& profile, application_settings& settings,
                    std::chrono::system_clock::time_point now, const update_server& server);
  // Polled on the caller's thread: true once, when the host's answer (or its failure) is in; the
  // message is then what the silent check shows, if anything.
  bool finished(std::optional<std::string>& message);

 private:
  struct exchange;
  std::unique_ptr<exchange> exchange_;
};
