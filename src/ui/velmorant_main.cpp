// The program: starts the window over the engine with the user's settings and opens the files
// of the command line, or hands them to the running copy when the desktop asks for that.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QLocalSocket>

#include "app/document/already_open.h"
#include "app/program/command_line.h"
#include "app/program/open_request.h"
#include "app/program/start_app.h"
#include "app/program/tips_of_the_day.h"
#include "platform/running_program.h"
#include "platform/user_data_folders.h"
#include "ui/frames/cmain_frame.h"
#include "ui/frames/program_services.h"
#include "ui/dialogs/qt_option_dialogs.h"

namespace {

constexpr int connect_timeout_ms = 1000;

// Hands the files to the copy that listens on the socket of this user and display; false when
// none answers.
bool hand_to_running_copy(const std::filesystem::path& socket_path, const std::vector<std::string>& files) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socket_path.string()));
  if (!socket.waitForConnected(connect_timeout_ms)) return false;
  for (const std::string& file : files) {
    const std::optional<std::string> request = make_open_request(canonical_form(file).string());
    if (request) socket.write(request->data(), static_cast<qint64>(request->size()));
  }
  socket.flush();
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(connect_timeout_ms)) {
  }
  socket.disconnectFromServer();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const start_options options = parse_command_line(arguments);
  if (!options.error.empty()) {
    std::fprintf(stderr, "velmorant: %s\n%s", options.error.c_str(), command_line_usage().data());
    return 2;
  }
  if (options.help) {
    std::fputs(command_line_usage().data(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("Velmorant Solo v8.42");
    return 0;
  }
  start_app();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmorant Solo"));
  QApplication::setDesktopFileName(QStringLiteral("velmorant"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmorant.svg")));
  const std::optional<std::filesystem::path> socket_path = open_request_socket_path();
  if (options.open_in_running && !options.files.empty() && socket_path && hand_to_running_copy(*socket_path, options.files)) {
    return 0;
  }

  const std::filesystem::path running = platform::running_program();
  const std::filesystem::path program_path = running.empty() ? std::filesystem::path(argv[0]) : running;
  program_services services(find_font_folder(program_path));
  CMainFrame frame(services, options.single_window);
  if (!options.single_window && socket_path) frame.listen_for_open_requests(socket_path->string());
  // Shown first, so that a message about a file that does not open stands over the window.
  frame.show();
  const std::jthread xml_loading = preload_xml_module();
  frame.check_for_update_at_start();
  frame.recover_at_start();
  for (const std::string& file : options.files) frame.open_file(file);
  if (frame.children().empty()) frame.file_new();
  // A new user's style-set folder gets the program's own tips before the first is shown.
  if (const std::optional<std::filesystem::path> style_sets = platform::get_style_sets_folder()) {
    provide_tips_file(find_tips_file(program_path), *style_sets);
  }
  qt_option_dialogs start_dialogs(nullptr, services);
  show_tips_at_start(start_dialogs, services.profile());
  return QApplication::exec();
}
