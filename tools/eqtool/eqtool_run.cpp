#include "eqtool_run.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tree/cml_warning.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/edit_script.h"
#include "eqtool_convert.h"
#include "eqtool_convert_text.h"
#include "eqtool_documents.h"
#include "eqtool_export.h"
#include "eqtool_layout.h"
#include "eqtool_render.h"
#include "eqtool_services.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"

namespace {

constexpr std::string_view usage =
    "usage: eqtool roundtrip FILE [--fixed-date]\n"
    "       eqtool edit [--fixed-date] [FILE]   (edit script on standard input; a command not built\n"
    "                                            yet prints \"not available yet\" and is skipped)\n"
    "       eqtool layout FILE [--fake-metrics] [--fixed-date]\n"
    "       eqtool render FILE OUT.png [--zoom N] [--fixed-date] [--script SCRIPT] [--caret | --selection]\n"
    "                                            (--caret, --selection: as the editing view shows it,\n"
    "                                            after the edit script SCRIPT)\n"
    "       eqtool convert --to FORMAT FILE   (FORMAT: tex, or from the own text: mathml, latex, ams,\n"
    "                                         texvc, latex-body, asciimath, wolfram, speech)\n"
    "       eqtool convert --to TARGET [--option NAME=VALUE]... FILE\n"
    "       eqtool convert --to TARGET [--option NAME=VALUE]... --batch DIR   (documents/s on stderr)\n"
    "       eqtool import --from FORMAT FILE [--fixed-date]\n"
    "       eqtool export --to FORMAT FILE OUT [--zoom N] [--fixed-date]\n"
    "       eqtool export --read PICTURE\n"
    "       eqtool open FILE [--fixed-date]        (each document the file opens as, in the own text)\n"
    "       eqtool save IN OUT [--type N] [--fixed-date]   (N: save type 1-15, else from OUT's name)\n"
    "The clock stands at 1 January 1970 with --fixed-date, else at SOURCE_DATE_EPOCH (seconds) when set.\n";

constexpr std::uint32_t default_zoom = 400;
constexpr std::uint32_t default_export_zoom = 100;
constexpr std::uint32_t min_zoom = 1;
constexpr std::uint32_t max_zoom = 3200;

struct command_line {
  std::string command;
  std::vector<std::string> files;
  bool fixed_date = false;
  bool fake_metrics = false;
  std::string format;  // export --to, convert --to, import --from
  bool read_picture = false;  // export --read
  std::optional<std::uint32_t> zoom;
  std::vector<std::string> options;  // convert --option NAME=VALUE
  std::string batch;                 // convert --batch DIR
  std::string script;          // render --script
  bool show_caret = false;     // render --caret
  bool show_selection = false;  // render --selection
  std::optional<int> save_type;  // save --type
};

std::optional<std::uint32_t> parse_zoom(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (code != std::errc() || end != text.data() + text.size() || value < min_zoom || value > max_zoom) {
    return std::nullopt;
  }
  return value;
}

// False, with the reason, for an unknown option, a missing zoom value or the wrong file count.
bool parse(std::span<const std::string> args, command_line& line, std::string& error) {
  if (args.empty()) {
    error = "no command given";
    return false;
  }
  line.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--fixed-date") {
      line.fixed_date = true;
    } else if (arg == "--fake-metrics" && line.command == "layout") {
      line.fake_metrics = true;
    } else if (arg == "--zoom" && (line.command == "render" || line.command == "export")) {
      const std::optional<std::uint32_t> zoom = i + 1 < args.size() ? parse_zoom(args[i + 1]) : std::nullopt;
      if (!zoom) {
        error = "--zoom needs a whole number of percent from 1 to 3200";
        return false;
      }
      line.zoom = *zoom;
      ++i;
    } else if (arg == "--script" && line.command == "render") {
      if (i + 1 >= args.size()) {
        error = "--script needs a file";
        return false;
      }
      line.script = args[++i];
    } else if ((arg == "--caret" || arg == "--selection") && line.command == "render") {
      (arg == "--caret" ? line.show_caret : line.show_selection) = true;
      if (line.show_caret && line.show_selection) {
        error = "render shows either --caret or --selection";
        return false;
      }
    } else if ((arg == "--to" && line.command == "convert") || (arg == "--from" && line.command == "import")) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a format word";
        return false;
      }
      line.format = args[++i];
    } else if ((arg == "--option" || arg == "--batch") && line.command == "convert") {
      if (i + 1 >= args.size()) {
        error = arg + (arg == "--option" ? " needs NAME=VALUE" : " needs a folder");
        return false;
      }
      if (arg == "--option") {
        line.options.push_back(args[++i]);
      } else {
        line.batch = args[++i];
      }
    } else if (arg == "--to" && line.command == "export" && i + 1 < args.size()) {
      line.format = args[++i];
    } else if (arg == "--type" && line.command == "save") {
      int type = 0;
      const std::string_view value = i + 1 < args.size() ? std::string_view(args[i + 1]) : std::string_view();
      const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), type);
      if (value.empty() || code != std::errc() || end != value.data() + value.size() || type < 1 || type > 15) {
        error = "--type needs a save type from 1 to 15";
        return false;
      }
      line.save_type = type;
      ++i;
    } else if (arg == "--read" && line.command == "export") {
      line.read_picture = true;
    } else if (arg.starts_with("--")) {
      error = "unknown option " + arg;
      return false;
    } else {
      line.files.push_back(arg);
    }
  }
  const bool writes_picture = line.command == "export" && !line.read_picture;
  const std::size_t wanted = line.command == "render" || line.command == "save" || writes_picture ? 2 : 1;
  if (line.command == "edit") {
    if (line.files.size() > 1) {
      error = "edit takes at most one file";
      return false;
    }
    return true;
  }
  if (line.command != "roundtrip" && line.command != "layout" && line.command != "render" && line.command != "export" &&
      line.command != "convert" && line.command != "import" && line.command != "open" && line.command != "save") {
    error = "unknown command " + line.command;
    return false;
  }
  if (line.format.empty() && (line.command == "convert" || line.command == "import")) {
    error = line.command + (line.command == "convert" ? " needs --to" : " needs --from") + " and a format word";
    return false;
  }
  if (line.command == "convert" && (!line.options.empty() || !line.batch.empty()) &&
      !eqtool_is_text_target(line.format)) {
    error = "--option and --batch take a target that starts from the own text";
    return false;
  }
  if (!line.batch.empty()) {
    if (!line.files.empty()) {
      error = "convert --batch takes a folder and no file";
      return false;
    }
    return true;
  }
  if (writes_picture && line.format.empty()) {
    error = "export needs --to FORMAT (" + picture_formats() + ") or --read";
    return false;
  }
  if (line.files.size() != wanted) {
    error = line.command + " takes " + (wanted == 1 ? "one file" : "an input file and an output file");
    return false;
  }
  return true;
}

// The time the tool's clock stands at: 1 January 1970 with --fixed-date, else SOURCE_DATE_EPOCH when
// set and not empty, else none (the system time). False for a value that is not a whole number of seconds.
bool fixed_time_of(const command_line& line, std::optional<std::chrono::system_clock::time_point>& time,
                   std::string& error) {
  if (line.fixed_date) {
    time = std::chrono::system_clock::time_point{};
    return true;
  }
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return true;
  const std::string_view text(epoch);
  std::int64_t seconds = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (code != std::errc() || end != text.data() + text.size() || seconds < 0) {
    error = "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not " + std::string(text);
    return false;
  }
  time = std::chrono::system_clock::time_point{std::chrono::seconds(seconds)};
  return true;
}

int fail(std::ostream& err, const std::string& message) {
  err << "eqtool: " << message << '\n';
  return 1;
}

int write_document(const ceqn_editor& editor, std::ostream& out, std::ostream& err) {
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(editor, text)) return fail(err, "cannot write the document back");
  out.write(text.data(), text.length());
  return out ? 0 : fail(err, "cannot write the output");
}

// Applies the edit script on `in` to the file's document, or to a new one.
int edit(const command_line& line, std::istream& in, std::ostream& out, std::ostream& err) {
  std::unique_ptr<ceqn_editor> editor;
  if (line.files.empty()) {
    editor = std::make_unique<ceqn_editor>();
  } else {
    std::string error;
    editor = load_document(line.files[0], error);
    if (editor == nullptr) return fail(err, error);
  }
  const edit_script_result result = run_edit_script(*editor, in, err);
  if (!result.ok) return fail(err, "script line " + std::to_string(result.line) + ": " + result.message);
  return write_document(*editor, out, err);
}

// The own-text targets convert the file's text as it stands, as the export commands convert the
// document's own text.
int convert_text(const command_line& line, std::ostream& out, std::ostream& err) {
  const eqtool_text_job job{line.format, line.options};
  if (!line.batch.empty()) return eqtool_convert_batch(job, line.batch, err);
  ImpExpOptionValues values;
  std::string error;
  if (!eqtool_option_values(job, values, error)) return fail(err, error);
  std::ifstream in(line.files[0], std::ios::binary);
  if (!in) return fail(err, "cannot read " + line.files[0]);
  const std::string qjf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string text;
  if (!eqtool_convert_text(line.format, values, qjf, text, error)) return fail(err, error);
  for (const CMlWarning::Record& warning : CMlWarning::GetInstance().GetRecords()) {
    err << "eqtool: warning: " << warning.message.data() << " : " << warning.construct.data() << '\n';
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : fail(err, "cannot write the output");
}

int run(const command_line& line, std::istream& in, std::ostream& out, std::ostream& err,
        const std::filesystem::path& font_folder) {
  if (line.command == "export" && line.read_picture) {
    std::string text;
    std::string error;
    if (!read_picture_document(line.files[0], text, error)) return fail(err, error);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : fail(err, "cannot write the output");
  }
  std::optional<std::chrono::system_clock::time_point> fixed_time;
  std::string error;
  if (!fixed_time_of(line, fixed_time, error)) return fail(err, error);
  // What open writes, the own text, does not depend on the metrics it is laid out with.
  const bool real_fonts = line.command == "render" || line.command == "export" || line.command == "save" ||
                          (line.command == "layout" && !line.fake_metrics);
  tool_services services(real_fonts ? tool_fonts::real : tool_fonts::fake, font_folder, fixed_time, err);
  if (line.command == "open") return eqtool_open(line.files[0], out, err, font_folder);
  if (line.command == "save") return eqtool_save(line.files[0], line.files[1], line.save_type, err, font_folder);
  if (line.command == "convert" && eqtool_is_text_target(line.format)) return convert_text(line, out, err);
  if (line.command == "edit") return edit(line, in, out, err);
  if (line.command == "import") {
    const eqtool_reader reader = eqtool_reader_of(line.format);
    if (reader == nullptr) return fail(err, "unknown import format " + line.format);
    std::ifstream in(line.files[0], std::ios::binary);
    if (!in) return fail(err, "cannot read " + line.files[0]);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ceq_ptr root = reader(text, error);
    if (root == nullptr) return fail(err, error);
    ceqn equation;
    equation.set_root(std::move(root));
    ceqn_export_mgr writer;
    mystring written;
    if (!writer.write_document(equation, written)) return fail(err, "cannot write the document");
    out.write(written.data(), written.length());
    return out ? 0 : fail(err, "cannot write the output");
  }
  const std::unique_ptr<ceqn_editor> editor = load_document(line.files[0], error);
  if (editor == nullptr) return fail(err, error);
  if (line.command == "roundtrip") return write_document(*editor, out, err);
  if (line.command == "convert") {
    const eqtool_writer writer = eqtool_writer_of(line.format);
    if (writer == nullptr) return fail(err, "unknown conversion target " + line.format);
    mystring text;
    std::vector<std::string> warnings;
    writer(*editor, text, warnings);
    for (const std::string& warning : warnings) err << "eqtool: warning: " << warning << '\n';
    out.write(text.data(), text.length());
    return out ? 0 : fail(err, "cannot write the output");
  }
  if (line.command == "layout") {
    write_layout(out, editor->root());
    return out ? 0 : fail(err, "cannot write the output");
  }
  if (line.command == "export") {
    if (!export_picture(*editor, line.format, font_folder, line.zoom.value_or(default_export_zoom), line.files[1],
                        error)) {
      return fail(err, error);
    }
    return 0;
  }
  if (!line.script.empty()) {
    std::ifstream script(line.script, std::ios::binary);
    if (!script) return fail(err, "cannot read " + line.script);
    const edit_script_result result = run_edit_script(*editor, script, err);
    if (!result.ok) return fail(err, "script line " + std::to_string(result.line) + ": " + result.message);
  }
  const std::uint32_t zoom = line.zoom.value_or(default_zoom);
  const bool rendered =
      line.show_caret || line.show_selection
          ? render_view_png(*editor, *services.real_fonts(), zoom, line.show_selection, line.files[1], error)
          : render_png(*editor, *services.real_fonts(), zoom, line.files[1], error);
  if (!rendered) return fail(err, error);
  return 0;
}

}  // namespace

int run_eqtool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder) {
  return run_eqtool(args, std::cin, out, err, font_folder);
}

int run_eqtool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder) {
  command_line line;
  std::string error;
  if (!parse(args, line, error)) {
    err << "eqtool: " << error << '\n' << usage;
    return 1;
  }
  try {
    return run(line, in, out, err, font_folder);
  } catch (const std::exception& e) {
    return fail(err, std::string("failed: ") + e.what());
  }
}
