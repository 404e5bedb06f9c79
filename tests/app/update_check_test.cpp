/*
 * Follows the update check from the raw server reply to the message for the user. The first tests
 * parse replies and build messages without a network; the later ones ask a loopback server that
 * answers, stays silent or sends without end. CheckForUpdate shows its message through the
 * installed prompt, while background_update_check asks on its own thread and hands the message
 * over through finished(). The profile and prompt doubles must be installed before a check runs,
 * since the settings are read from the one and the messages recorded by the other.
 */
#include "app/program/update_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "../platform/loopback_server.h"
#include "app/settings/application_settings.h"
#include "platform/platform_doubles.h"

namespace {

using namespace std::chrono_literals;

// The empty line ends the HTTP headers; the XML document starts right after it.
std::string reply_with(const std::string& products) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>" +
         products + "</versions>\n";
}

// The date is eight digits, month first: "03152018" is March 15, 2018.
std::string product(const char* os, const char* name, const char* version, const char* build, const char* date) {
  return std::string("<product os=\"") + os + "\" name=\"" + name + "\"><version>" + version + "</version><build>" +
         build + "</build><releasedate>" + date + "</releasedate></product>";
}

// The port comes from the running server, so that server must exist before the address is built.
// Tests with a silent host pass a time-out of their own to control how long the request waits.
update_server loopback(const loopback_server& server, std::chrono::milliseconds timeout = 5s) {
  return update_server{"127.0.0.1", server.port(), timeout};
}

TEST(UpdateReply, FirstMatchingProductGivesTheFiveValues) {
  // The first entry fails on the system and the second on the name. The third and fourth both
  // match, and the higher version 999 in the fourth shows that the order in the reply decides, not
  // the version.
  const std::string reply = reply_with(product("mac", "Velmorant Solo Edition", "900", "1", "01012020") +
                                       product("win", "Velmorant Other Edition", "901", "1", "01012020") +
                                       product("win", "Velmorant Solo Edition", "843", "7", "03152018") +
                                       product("win", "Velmorant Solo Edition", "999", "9", "12312030"));
  latest_version found;
  ASSERT_TRUE(parse_version_reply(reply, "win", "Velmorant Solo Edition", found));
  EXPECT_EQ(found.version, 843);
  EXPECT_EQ(found.build, 7);
  EXPECT_EQ(found.month, 3);
  EXPECT_EQ(found.day, 15);
  EXPECT_EQ(found.year, 2018);
}

TEST(UpdateReply, RepliesWithoutTheValuesAreRefused) {
  // The replies fail for different reasons: no XML, a document cut short, a document type
  // declaration, a date of the wrong length, a missing build, and no product for the system asked
  // for. One missing value is enough to refuse the whole reply.
  const char* const replies[] = {
      "HTTP/1.0 404 Not Found\r\n\r\nno such file",
      "<?xml version=\"1.0\"?><versions><product os=\"win\"",  // cut short
      "<?xml version=\"1.0\"?><!DOCTYPE v SYSTEM \"http://example.invalid/v.dtd\"><versions/>",
      "<?xml version=\"1.0\"?><versions><product os=\"win\" name=\"Velmorant Solo Edition\"><version>843</version>"
      "<build>1</build><releasedate>0315201</releasedate></product></versions>",  // seven digits
      "<?xml version=\"1.0\"?><versions><product os=\"win\" name=\"Velmorant Solo Edition\"><version>843</version>"
      "<releasedate>03152018</releasedate></product></versions>",  // no build
      "<?xml version=\"1.0\"?><versions><product os=\"linux\" name=\"Velmorant Solo Edition\"><version>843</version>"
      "<build>1</build><releasedate>03152018</releasedate></product></versions>",
  };
  for (const char* reply : replies) {
    latest_version found;
    EXPECT_FALSE(parse_version_reply(reply, "win", "Velmorant Solo Edition", found)) << reply;
  }
}

TEST(UpdateCheckMessage, NewerUpToDateAndFailures) {
  // The fields are version, build, year, month and day. The first set equals the running program,
  // version 842 build 32. The build decides only when the versions are equal: 842 build 33 is
  // newer, and so is 843 build 1 in spite of its lower build.
  const latest_version same{842, 32, 2018, 3, 5};
  const latest_version newer_build{842, 33, 2018, 3, 15};
  const latest_version newer_version{843, 1, 2019, 12, 1};
  EXPECT_EQ(update_check_message(update_query_result::found, same, false),
            "You are up to date.\n\n   (You are currently using v8.42, released on Mar. 5, 2018)\n");
  // In silent mode an empty optional means that there is nothing to show. Of the cases here, only
  // a newer version still yields a message.
  EXPECT_EQ(update_check_message(update_query_result::found, same, true), std::nullopt);
  EXPECT_EQ(update_check_message(update_query_result::found, newer_build, true),
            "The latest version v8.42, released on 03/15/2018 is available.\n\n   (You are currently using v8.42, "
            "released on Mar. 5, 2018)\n\nFree Update available.\nPlease visit Download page and get this Free "
            "update.\n");
  EXPECT_NE(update_check_message(update_query_result::found, newer_version, false)->find("v8.43, released on 12/01/2019"),
            std::string::npos);
  EXPECT_EQ(update_check_message(update_query_result::no_exchange, {}, false),
            "Please check your internet connection. Or the server is not responding.");
  EXPECT_EQ(update_check_message(update_query_result::no_usable_answer, {}, false),
            "Failed to retrieve the latest version info. Please try again later.");
  EXPECT_EQ(update_check_message(update_query_result::no_exchange, {}, true), std::nullopt);
  // Both failures stay quiet in silent mode, although they have different texts when the user
  // asked for the check.
  EXPECT_EQ(update_check_message(update_query_result::no_usable_answer, {}, true), std::nullopt);
}

TEST(UpdateCheck, AgainstALoopbackServer) {
  installed_doubles doubles;
  // A host that never answers counts as no exchange, whereas an endless or malformed reply is an
  // exchange without a usable answer. The two lead to different messages, so the cases check the
  // result and the start of the text together.
  const struct {
    const char* name;
    loopback_server::behaviour mode;
    std::string reply;
    update_query_result result;
    const char* message_start;
  } cases[] = {
      {"up to date", loopback_server::behaviour::answer,
       reply_with(product("win", "Velmorant Solo Edition", "842", "32", "03052018")), update_query_result::found,
       "You are up to date."},
      {"newer build", loopback_server::behaviour::answer,
       reply_with(product("win", "Velmorant Solo Edition", "842", "33", "03152018")), update_query_result::found,
       "The latest version v8.42, released on 03/15/2018"},
      {"malformed", loopback_server::behaviour::answer, "HTTP/1.0 200 OK\r\n\r\n<?xml version=\"1.0\"?><versions><",
       update_query_result::no_usable_answer, "Failed to retrieve"},
      {"endless", loopback_server::behaviour::endless, "", update_query_result::no_usable_answer, "Failed to retrieve"},
      {"never answers", loopback_server::behaviour::never_answer, "", update_query_result::no_exchange,
       "Please check your internet connection."},
  };
  for (const auto& c : cases) {
    // The prompt double collects messages over all cases, so it is emptied to make the count below
    // that of one case.
    doubles.prompt.messages.clear();
    const loopback_server server(c.mode, c.reply);
    // Half a second is ample for a local reply and keeps the case of the silent host short.
    EXPECT_EQ(CheckForUpdate(false, loopback(server, 500ms)), c.result) << c.name;
    // This must stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(doubles.prompt.messages.size(), 1u) << c.name;
    EXPECT_TRUE(doubles.prompt.messages[0].text.starts_with(c.message_start)) << c.name;
  }
}

TEST(UpdateCheck, SilentCheckSpeaksOnlyOfANewerVersion) {
  installed_doubles doubles;
  {
    const loopback_server server(loopback_server::behaviour::never_answer);
    EXPECT_EQ(CheckForUpdate(true, loopback(server, 300ms)), update_query_result::no_exchange);
  }
  {
    const loopback_server server(loopback_server::behaviour::answer,
                                 reply_with(product("win", "Velmorant Solo Edition", "842", "32", "03052018")));
    EXPECT_EQ(CheckForUpdate(true, loopback(server)), update_query_result::found);
  }
  // Neither the failed exchange nor the equal version has reached the prompt.
  EXPECT_TRUE(doubles.prompt.messages.empty());
  const loopback_server server(loopback_server::behaviour::answer,
                               reply_with(product("win", "Velmorant Solo Edition", "850", "1", "01022019")));
  EXPECT_EQ(CheckForUpdate(true, loopback(server)), update_query_result::found);
  // The earlier silent checks added nothing, so this one message belongs to version 850.
  EXPECT_EQ(doubles.prompt.messages.size(), 1u);
}

// The start's check: only when due, stamped at once, asked on a thread of its own so that the start
// goes on while the host is slow; the answer is read when it is in.
TEST(UpdateCheck, TheStartUpCheckRunsWhenDueWithoutMakingTheStartWait) {
  installed_doubles doubles;
  // A fixed time makes the intervals below exact and independent of the machine's clock.
  const auto now = std::chrono::system_clock::from_time_t(1700000000);
  application_settings settings;
  settings.auto_check_update = 1;
  // Exactly 14 days is still too early; the check is due at 15 days, as the next step shows.
  settings.last_check_update = now - std::chrono::days(14);
  const loopback_server newer(loopback_server::behaviour::answer,
                              reply_with(product("win", "Velmorant Solo Edition", "850", "1", "01022019")));
  background_update_check check;
  EXPECT_FALSE(check.start_if_due(doubles.profile, settings, now, loopback(newer)));  // 14 days: not due
  std::optional<std::string> message;
  // A check that was refused has not been started, so finished() stays false. The same object can
  // still be started later on.
  EXPECT_FALSE(check.finished(message));

  settings.last_check_update = now - std::chrono::days(15);
  {
    // A host that never answers: the start returns at once, the answer comes after the time-out.
    const loopback_server silent(loopback_server::behaviour::never_answer);
    background_update_check slow;
    const auto started = std::chrono::steady_clock::now();
    // The time-out of 2 s is longer than the 1 s allowed below, so a start that waited for the
    // host would fail the test.
    ASSERT_TRUE(slow.start_if_due(doubles.profile, settings, now, loopback(silent, 2s)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    // The time is stamped in the settings and in the profile before the answer is known. A failed
    // request therefore also counts as a check, and the next start does not ask again at once.
    EXPECT_EQ(settings.last_check_update, now);
    EXPECT_FALSE(doubles.profile.get_string("DIVevedav", "LastCheckUpdate2", "").empty());
    EXPECT_FALSE(slow.finished(message));
    while (!slow.finished(message)) std::this_thread::sleep_for(20ms);
    // The return value of finished() tells that the request is over; the optional tells whether
    // there is something to say. Here the first is true and the second empty.
    EXPECT_FALSE(message);  // silent: a failed exchange says nothing
  }
  // The start above set the stamp to now, so it is moved back to make the check due again.
  settings.last_check_update = now - std::chrono::days(30);
  ASSERT_TRUE(check.start_if_due(doubles.profile, settings, now, loopback(newer)));
  // The limit keeps a request that never finishes from hanging the test; the assertion after the
  // loop then fails.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!check.finished(message) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->starts_with("The latest version v8.50")) << *message;
  EXPECT_TRUE(doubles.prompt.messages.empty());  // shown by the window, not here
}

// The program's end must not wait for a host that never answers: dropping the check stops the
// request and joins its thread at once.
TEST(UpdateCheck, DroppingTheStartUpCheckEndsItsRequestAtOnce) {
  installed_doubles doubles;
  const auto now = std::chrono::system_clock::from_time_t(1700000000);
  application_settings settings;
  settings.auto_check_update = 1;
  // The time of the last check is left at its default, which counts as due, so the start below
  // goes ahead.
  const loopback_server silent(loopback_server::behaviour::never_answer);
  auto check = std::make_unique<background_update_check>();
  // With a time-out of 20 s, the drop can only end within the 500 ms allowed below if the request
  // is broken off, not if it runs out.
  ASSERT_TRUE(check->start_if_due(doubles.profile, settings, now, loopback(silent, 20s)));
  std::this_thread::sleep_for(200ms);  // connected and waiting for the reply
  std::optional<std::string> message;
  EXPECT_FALSE(check->finished(message));
  // The connection must still be open at this point; otherwise the closing seen at the end would
  // prove nothing about the drop.
  EXPECT_FALSE(silent.client_closed());
  const auto dropped = std::chrono::steady_clock::now();
  check.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - dropped, 500ms);
  // The request is over, not left running: the host sees the connection closed.
  for (int tries = 0; tries < 10 && !silent.client_closed(); ++tries) std::this_thread::sleep_for(50ms);
  // The server may notice the closing a little late, so the loop above gives it up to 10 x 50 ms
  // before this verdict.
  EXPECT_TRUE(silent.client_closed());
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

TEST(UpdateCheck, HostComesFromTheSettings) {
  installed_doubles doubles;
  // The profile has no UpdateHost key yet, so this is the built-in host.
  EXPECT_EQ(default_update_server().host, "update.velmorant.example");
  EXPECT_EQ(default_update_server().port, 80);
  doubles.profile.write_string("DIVevedav", "UpdateHost", "updates.example.org");
  // The host is read from the profile at each call, so the new entry takes effect without a
  // restart.
  EXPECT_EQ(default_update_server().host, "updates.example.org");
}

}  // namespace
