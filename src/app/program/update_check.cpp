/*
 * Asks the update server for the latest version and words the answer for the user. The reply
 * passes through read_update_reply, which sorts it into a result, and update_check_message, which
 * turns the result into a text or into nothing. CheckForUpdate does this while the caller waits;
 * background_update_check fetches on a thread and leaves parsing and wording to the thread that
 * calls finished.
 */
#include "app/program/update_check.h"

#include <mutex>
#include <thread>

#include "app/settings/application_settings.h"
#include "platform/http_get.h"
#include "platform/message_box.h"
#include "platform/printf_format.h"

namespace {

// The reply is a few hundred bytes; anything far larger is not an answer.
constexpr std::size_t max_update_reply = 64 * 1024;

constexpr const char* no_connection_text = "Please check your internet connection. Or the server is not responding.";
constexpr const char* no_answer_text = "Failed to retrieve the latest version info. Please try again later.";
constexpr const char* latest_version_text = "The latest version ";
constexpr const char* released_on_text = ", released on ";
constexpr const char* available_text = " is available.";
constexpr const char* up_to_date_text = "You are up to date.";
constexpr const char* currently_using_text = "You are currently using";
constexpr const char* current_released_text = "released on";
constexpr const char* free_update_text =
    "Free Update available.\nPlease visit Download page and get this Free update.";

// The build number decides only between equal versions; a higher build of an older version is not
// newer.
bool is_newer(const latest_version& found) {
  return found.version > current_version_number ||
         (found.version == current_version_number && found.build > current_build_number);
}

}  // namespace

update_server default_update_server() { return update_server{get_update_host()}; }

update_query_result query_latest_version(const update_server& server, std::string_view platform_name,
                                         std::string_view product_name, latest_version& out) {
  return read_update_reply(platform::http_get(server.host, server.port, update_path, {server.timeout, max_update_reply}),
                           platform_name, product_name, out);
}

update_query_result read_update_reply(const platform::http_get_result& reply, std::string_view platform_name,
                                      std::string_view product_name, latest_version& out) {
  switch (reply.status) {
    case platform::http_get_status::ok:
      break;
    // An oversized reply shows that the server was reached, so it counts as an unusable answer and
    // not as a failed connection.
    case platform::http_get_status::too_large:
      return update_query_result::no_usable_answer;
    default:
      return update_query_result::no_exchange;
  }
  return parse_version_reply(reply.reply, platform_name, product_name, out) ? update_query_result::found
                                                                            : update_query_result::no_usable_answer;
}

// A silent check speaks only when a newer version was found; failures and "up to date" give
// nothing.
std::optional<std::string> update_check_message(update_query_result result, const latest_version& found,
                                                bool silent) {
  if (result != update_query_result::found) {
    if (silent) return std::nullopt;
    return std::string(result == update_query_result::no_exchange ? no_connection_text : no_answer_text);
  }
  const std::string version_text(current_version_text);
  const std::string release_text(current_release_date);
  if (is_newer(found)) {
    // The version is held in hundredths, so 842 prints as "v8.42".
    return platform::format_text(
        "%sv%.2f%s%02d/%02d/%04d%s\n\n   (%s %s, %s %s)\n\n%s\n", latest_version_text, found.version / 100.0,
        released_on_text, found.month, found.day, found.year, available_text, currently_using_text,
        version_text.c_str(), current_released_text, release_text.c_str(), free_update_text);
  }
  if (silent) return std::nullopt;
  return platform::format_text(
      "%s\n\n   (%s %s, %s %s)\n", up_to_date_text, currently_using_text, version_text.c_str(),
      current_released_text, release_text.c_str());
}

update_query_result CheckForUpdate(bool silent, const update_server& server) {
  latest_version found;
  const update_query_result result =
      query_latest_version(server, update_platform_name, update_product_name, found);
  if (const std::optional<std::string> message = update_check_message(result, found, silent)) {
    platform::show_message_box(*message);
  }
  return result;
}

// What the fetching thread and the polling thread share: lock guards done and reply, and fetch is
// the thread itself.
struct background_update_check::exchange {
  std::mutex lock;
  bool done = false;
  platform::http_get_result reply;
  // Last, so that it is stopped and joined before the reply it writes goes.
  std::jthread fetch;
};

// Defined here, where exchange is a complete type, because destroying the owned exchange needs its
// definition.
background_update_check::background_update_check() = default;
background_update_check::~background_update_check() = default;

bool background_update_check::start_if_due(platform::profile& profile, application_settings& settings,
                                           std::chrono::system_clock::time_point now, const update_server& server) {
  // One exchange at a time: a second start is refused until finished has collected the first.
  if (exchange_ != nullptr || !update_check_due(settings, now)) return false;
  // The time is recorded before the fetch begins, so an attempt that fails counts as a check too.
  set_last_check_update(profile, settings, now);
  exchange_ = std::make_unique<exchange>();
  // The thread holds a plain pointer to the exchange, which stays valid because destroying the
  // exchange joins the thread first. The server is copied, so the caller's object may go earlier.
  // The stop token reaches http_get so that a stop request can be seen during the transfer.
  exchange_->fetch = std::jthread([shared = exchange_.get(), server](std::stop_token stop) {
    platform::http_get_result reply =
        platform::http_get(server.host, server.port, update_path, {server.timeout, max_update_reply}, stop);
    // Taken only after the transfer, so finished never waits for the network to get the lock.
    const std::lock_guard<std::mutex> hold(shared->lock);
    shared->reply = std::move(reply);
    shared->done = true;
  });
  return true;
}

// Meant to be polled: false, with message untouched, while nothing is running or the reply is
// still awaited. It answers true once per exchange, and message is then empty unless a newer
// version was found.
bool background_update_check::finished(std::optional<std::string>& message) {
  if (exchange_ == nullptr) return false;
  platform::http_get_result reply;
  {
    const std::lock_guard<std::mutex> hold(exchange_->lock);
    if (!exchange_->done) return false;
    reply = std::move(exchange_->reply);
  }
  // The inner block has released the lock by now; resetting inside it would destroy a mutex still
  // held. The reset joins the thread, which has at most its last steps left, and allows a new
  // start.
  exchange_.reset();
  latest_version found;
  message = update_check_message(read_update_reply(reply, update_platform_name, update_product_name, found), found, true);
  return true;
}
