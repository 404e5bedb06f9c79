/*
 * Checks how paths reach the program and how it keeps track of them. Arguments are split into
 * options and files; a file can also be sent as one "open" line over a socket named after the user
 * number and the display, and a reader turns the incoming pieces back into paths. The document
 * manager numbers untitled documents and keeps a short list of recent files.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/program/command_line.h"
#include "app/document/document_manager.h"
#include "app/program/open_request.h"

namespace {

struct command_line_case {
  std::vector<std::string_view> arguments;
  std::vector<std::string> files;
  bool single_window;
  bool open_in_running;
  bool error;
};

TEST(CommandLine, TakesPathsAndTheDocumentedOptionsOnly) {
  const command_line_case cases[] = {
      {{}, {}, false, false, false},
      {{"a.qjf", "b.qjf"}, {"a.qjf", "b.qjf"}, false, false, false},
      // A path holding a switch's text is a path: it neither registers nor ends the program.
      {{"/reg"}, {"/reg"}, false, false, false},
      {{"/home/u/regression/eq.qjf"}, {"/home/u/regression/eq.qjf"}, false, false, false},
      {{"notes/reg.qjf", "/Embedding"}, {"notes/reg.qjf", "/Embedding"}, false, false, false},
      {{"--single-window", "eq.qjf"}, {"eq.qjf"}, true, false, false},
      {{"--open-in-running", "a.qjf", "b.qjf"}, {"a.qjf", "b.qjf"}, false, true, false},
      {{"--", "--single-window"}, {"--single-window"}, false, false, false},
      {{"-"}, {"-"}, false, false, false},
      {{"--reg"}, {}, false, false, true},
      {{"-x", "a.qjf"}, {}, false, false, true},
      {{""}, {}, false, false, true},
      {{"--single-window", "a.qjf", "b.qjf"}, {"a.qjf", "b.qjf"}, true, false, true},
  };
  for (const command_line_case& c : cases) {
    const start_options options = parse_command_line(c.arguments);
    // front() on an empty vector is undefined, so the row without arguments gets a label of its
    // own.
    const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments.front());
    EXPECT_EQ(!options.error.empty(), c.error) << shown << ": " << options.error;
    // After an error only the message counts; what the other fields hold is left open, so the file
    // lists of these rows are not compared.
    if (c.error) continue;
    EXPECT_EQ(options.files, c.files) << shown;
    EXPECT_EQ(options.single_window, c.single_window) << shown;
    EXPECT_EQ(options.open_in_running, c.open_in_running) << shown;
  }
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_TRUE(parse_command_line({"--version"}).version);
}

TEST(OpenRequest, CarriesAbsolutePathsOnly) {
  EXPECT_EQ(make_open_request("/tmp/a b.qjf"), "open /tmp/a b.qjf\n");
  EXPECT_EQ(make_open_request("relative.qjf"), std::nullopt);
  EXPECT_EQ(make_open_request(""), std::nullopt);
  // A line break would end the request early and let the rest of the path pass as a second
  // request.
  EXPECT_EQ(make_open_request("/tmp/a\nopen /etc/passwd"), std::nullopt);
  // The explicit length of 8 keeps the zero byte and the b after it in the view. Built from the
  // bare literal, the view would end at /tmp/a, an ordinary absolute path.
  EXPECT_EQ(make_open_request(std::string_view("/tmp/a\0b", 8)), std::nullopt);
  EXPECT_EQ(make_open_request("/" + std::string(max_open_request_line, 'x')), std::nullopt);
  EXPECT_EQ(parse_open_request("open /tmp/eq.qjf"), "/tmp/eq.qjf");
  EXPECT_EQ(parse_open_request("open relative.qjf"), std::nullopt);
  EXPECT_EQ(parse_open_request("close /tmp/eq.qjf"), std::nullopt);
  EXPECT_EQ(parse_open_request("open "), std::nullopt);
}

TEST(OpenRequest, TheSocketIsTheUsersOnOneDisplay) {
  struct display_case {
    std::string_view x_display;
    std::string_view wayland_display;
    std::string_view key;
  };
  // Only a screen number after the colon is cut, so localhost:10.0 loses .0 while the dot in
  // host.example stays. Slashes and spaces become underscores, so the key holds no path separator.
  const display_case cases[] = {
      {":0", "", ":0"},
      // Screens of one server share its copy.
      {":1.0", "", ":1"},
      {"localhost:10.0", "", "localhost:10"},
      {"host.example:2", "", "host.example:2"},
      // Under Wayland the compositor's display names the session.
      {":0", "wayland-1", "wayland-1"},
      {"", "/run/user/1000/wayland-0", "_run_user_1000_wayland-0"},
      {"", "", "none"},
      {"../x y", "", ".._x_y"},
  };
  for (const display_case& c : cases) {
    EXPECT_EQ(open_request_display_key(c.x_display, c.wayland_display), c.key) << c.x_display << " " << c.wayland_display;
  }
  EXPECT_EQ(open_request_socket_name(1000, ":1"), "velmorant-1000-:1");
  EXPECT_NE(open_request_socket_name(1000, ":0"), open_request_socket_name(1000, ":1"));
  EXPECT_NE(open_request_socket_name(1000, ":0"), open_request_socket_name(1001, ":0"));
}

TEST(OpenRequest, ReaderJoinsPiecesAndDropsWhatIsNoRequest) {
  open_request_reader reader;
  EXPECT_TRUE(reader.feed("open /tmp/a.q").empty());
  EXPECT_EQ(reader.feed("jf\nopen /tmp/b.qjf\nopen c\n"), (std::vector<std::string>{"/tmp/a.qjf", "/tmp/b.qjf"}));
  // The line "open c" is complete but relative, so it is counted here rather than returned.
  EXPECT_EQ(reader.refused(), 1u);
  // An overlong line is dropped whole, even when it arrives in pieces, and the next line counts.
  const std::string long_path = "open /" + std::string(max_open_request_line, 'x');
  EXPECT_TRUE(reader.feed(long_path.substr(0, 3000)).empty());
  EXPECT_TRUE(reader.feed(long_path.substr(3000)).empty());
  // The first line break only closes the overlong line, which counts as one refusal however many
  // feeds it took: the total goes from 1 to 2.
  EXPECT_EQ(reader.feed("\nopen /tmp/d.qjf\n"), (std::vector<std::string>{"/tmp/d.qjf"}));
  EXPECT_EQ(reader.refused(), 2u);
}

TEST(DocumentManager, NumbersNewDocumentsForTheWholeRun) {
  document_manager manager;
  EXPECT_EQ(manager.next_new_title("Equation"), "Equation-1");
  EXPECT_EQ(manager.next_new_title("Equation"), "Equation-2");
  EXPECT_EQ(manager.next_new_title("Equation"), "Equation-3");
  // The title is cut after the number is added: 200 letters and the suffix become the first 127
  // characters, so no number is left.
  const std::string long_title = manager.next_new_title(std::string(200, 'e'));
  EXPECT_EQ(long_title.size(), document_manager::max_title_length);
  EXPECT_EQ(long_title, std::string(127, 'e'));
}

TEST(DocumentManager, KeepsTheLastFourFilesNewestFirst) {
  document_manager manager;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e"}) manager.add_recent_file(path);
  EXPECT_EQ(manager.recent_files(), (std::vector<std::string>{"/e", "/d", "/c", "/b"}));
  // A path already listed moves to the front and is not listed twice, so nothing is pushed out.
  manager.add_recent_file("/c");
  EXPECT_EQ(manager.recent_files(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
  manager.add_recent_file("");
  EXPECT_EQ(manager.recent_files().size(), 4u);
}

}  // namespace
