/*
 * Runs one eqtool command: finds the verb, reads its options into a command_line, checks the
 * combination and calls the verb's handler. Two kinds of table row drive this, one for verbs and
 * one for options, and the usage text is printed from the verb rows. parse finishes before any
 * work starts, so handlers index `files` relying on their verb's check. Handlers that need fonts
 * or a clock run their work inside with_services. The exit code is 0 for success, 1 for failed
 * work and 2 for a usage error.
 */
#include "eqtool_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/document/mathtype_input.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/edit_script.h"
#include "eqtool_batch.h"
#include "eqtool_convert.h"
#include "eqtool_convert_text.h"
#include "eqtool_documents.h"
#include "eqtool_export.h"
#include "eqtool_layout.h"
#include "eqtool_render.h"
#include "eqtool_services.h"
#include "eqtool_word_import.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"

namespace {

// The rate render uses without --zoom. Export falls back to default_export_zoom instead, which is
// why command_line keeps the zoom optional and each handler fills in its own default.
constexpr std::uint32_t default_zoom = 400;
// Both limits are also written out in the messages of set_zoom and zoom_option, which have to
// follow a change here.
constexpr std::uint32_t min_zoom = 1;
constexpr std::uint32_t max_zoom = 3200;

// Usage errors exit with 2, failures of the work itself with 1.
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// What the arguments amount to, for all verbs together. `format` serves several options, batch's
// --target among them, while convert's --from has its own field `source` because convert takes
// --to as well.
struct command_line {
  std::string command;
  std::vector<std::string> files;
  bool fixed_date = false;
  bool fake_metrics = false;
  std::string format;  // export --to, convert --to, import --from
  std::string source;  // convert --from
  bool read_picture = false;  // export --read
  std::optional<std::uint32_t> zoom;
  std::vector<std::string> options;  // convert --option NAME=VALUE
  std::string batch;                 // convert --batch DIR
  int index = 1;                     // import --index N
  std::string script;          // render --script
  bool show_caret = false;     // render --caret
  bool show_selection = false;  // render --selection
  std::optional<int> save_type;  // save --type
  eqtool_batch_job batch_job;    // batch --style-set, --name, --log, --out
};

// Where one run reads and writes.
struct run_context {
  // These are references only, so the streams and the path must outlive the run. The handlers use
  // them during the call and do not keep them.
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  const std::filesystem::path& font_folder;
};

std::optional<std::uint32_t> parse_zoom(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "100%" is refused at the percent sign. An empty text, a
  // sign or a leading blank makes from_chars report an error, and 3201 fails the range test.
  if (code != std::errc() || end != text.data() + text.size() || value < min_zoom || value > max_zoom) {
    return std::nullopt;
  }
  return value;
}

// One option: its word, the name of its value in the usage (empty for a flag), the error when the
// value is missing, and what it sets; `set` answers false, with the reason, for a bad value.
struct option_row {
  std::string_view word;
  std::string_view value;
  std::string_view missing;
  bool (*set)(command_line& line, const std::string& value, std::string& error);
};

bool set_fixed_date(command_line& line, const std::string&, std::string&) {
  line.fixed_date = true;
  return true;
}

bool set_fake_metrics(command_line& line, const std::string&, std::string&) {
  line.fake_metrics = true;
  return true;
}

bool set_read_picture(command_line& line, const std::string&, std::string&) {
  line.read_picture = true;
  return true;
}


bool set_zoom(command_line& line, const std::string& value, std::string& error) {
  line.zoom = parse_zoom(value);
  if (!line.zoom) error = "--zoom needs a whole number of percent from 1 to 3200";
  return line.zoom.has_value();
}

bool set_script(command_line& line, const std::string& value, std::string&) {
  line.script = value;
  return true;
}

// The view shows the caret or the selection, not both.
bool set_view(command_line& line, const std::string& word, std::string& error) {
  (word == "--caret" ? line.show_caret : line.show_selection) = true;
  // The flags gather over the whole command line, so the clash shows at the second of the two in
  // either order. Giving the same flag twice is accepted.
  if (line.show_caret && line.show_selection) {
    error = "render shows either --caret or --selection";
    return false;
  }
  return true;
}
bool set_caret(command_line& line, const std::string&, std::string& error) { return set_view(line, "--caret", error); }
bool set_selection(command_line& line, const std::string&, std::string& error) {
  return set_view(line, "--selection", error);
}

bool set_format(command_line& line, const std::string& value, std::string&) {
  line.format = value;
  return true;
}

// Repeated --option values are collected in their order, whereas for the other options that take a
// value the last one given wins.
bool add_setting(command_line& line, const std::string& value, std::string&) {
  line.options.push_back(value);
  return true;
}

bool set_index(command_line& line, const std::string& value, std::string& error) {
  int index = 0;
  const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), index);
  // A number too large for an int makes from_chars report an error, so it is refused like any
  // other bad value and never reaches the range test.
  if (value.empty() || code != std::errc() || end != value.data() + value.size() || index < 1 || index > 65535) {
    error = "--index needs a whole number from 1 to 65535";
    return false;
  }
  line.index = index;
  return true;
}

bool set_save_type(command_line& line, const std::string& value, std::string& error) {
  int type = 0;
  const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), type);
  if (value.empty() || code != std::errc() || end != value.data() + value.size() || type < 1 || type > 15) {
    error = "--type needs a save type from 1 to 15";
    return false;
  }
  line.save_type = type;
  return true;
}

bool set_source(command_line& line, const std::string& value, std::string&) {
  line.source = value;
  return true;
}

bool set_batch(command_line& line, const std::string& value, std::string&) {
  line.batch = value;
  return true;
}

bool set_style_set(command_line& line, const std::string& value, std::string&) {
  line.batch_job.style_set = value;
  return true;
}

bool set_name_template(command_line& line, const std::string& value, std::string&) {
  line.batch_job.name_template = value;
  return true;
}

bool set_log(command_line& line, const std::string& value, std::string&) {
  line.batch_job.log = value;
  return true;
}

bool set_output_folder(command_line& line, const std::string& value, std::string&) {
  line.batch_job.output_folder = value;
  return true;
}

// An empty `value` is what makes parse treat a row as a flag: it takes no further argument, and
// the `missing` text is not used.
constexpr option_row fixed_date_option{"--fixed-date", "", "", set_fixed_date};
constexpr option_row fake_metrics_option{"--fake-metrics", "", "", set_fake_metrics};
constexpr option_row zoom_option{"--zoom", "N", "--zoom needs a whole number of percent from 1 to 3200", set_zoom};
constexpr option_row script_option{"--script", "SCRIPT", "--script needs a file", set_script};
constexpr option_row caret_option{"--caret", "", "", set_caret};
constexpr option_row selection_option{"--selection", "", "", set_selection};
constexpr option_row to_format_option{"--to", "FORMAT", "--to needs a format word", set_format};
// Two rows share the word --from: this one sets the format for import, the next sets the source
// for convert. A verb may list only one of them, since find_option stops at the first match.
constexpr option_row from_format_option{"--from", "FORMAT", "--from needs a format word", set_format};
constexpr option_row from_source_option{"--from", "FORMAT", "--from needs a format word", set_source};
constexpr option_row setting_option{"--option", "NAME=VALUE", "--option needs NAME=VALUE", add_setting};
constexpr option_row batch_option{"--batch", "DIR", "--batch needs a folder", set_batch};
constexpr option_row read_option{"--read", "", "", set_read_picture};
constexpr option_row type_option{"--type", "N", "--type needs a save type from 1 to 15", set_save_type};
constexpr option_row target_option{"--target", "TARGET", "--target needs a target word", set_format};
constexpr option_row style_set_option{"--style-set", "FILE", "--style-set needs a file or \"Factory Setting\"",
                                      set_style_set};
constexpr option_row name_option{"--name", "MACRO", "--name needs a name template", set_name_template};
constexpr option_row log_option{"--log", "FILE", "--log needs a file", set_log};
constexpr option_row out_option{"--out", "DIR", "--out needs a folder", set_output_folder};
constexpr option_row index_option{"--index", "N", "--index needs a whole number from 1 to 65535", set_index};

// The checks of a verb's files and option combinations once every option is read.
using verb_check = bool (*)(const command_line& line, std::string& error);
// Does a verb's work; answers the exit code.
using verb_handler = int (*)(const command_line& line, const run_context& context);

// One verb: its name, its usage (one form a line, each written after "eqtool NAME"), a note shown
// under the forms, the options it takes besides --fixed-date, which every verb takes, its checks
// and its handler.
struct verb_row {
  std::string_view name;
  std::string_view forms;
  std::string_view note;
  // The span only points at its array, so an option list needs static storage, as the arrays
  // further down have.
  std::span<const option_row* const> options;
  verb_check check;
  verb_handler handler;
};

// The message knows two cases, one file or an input and an output; a verb with another fixed
// number of files would need its own wording.
bool file_count(const command_line& line, std::size_t wanted, std::string& error) {
  if (line.files.size() == wanted) return true;
  error = line.command + " takes " + (wanted == 1 ? "one file" : "an input file and an output file");
  return false;
}

// Returns the exit code so that a handler can report a failure and leave in one statement.
int fail(std::ostream& err, const std::string& message) {
  err << "eqtool: " << message << '\n';
  return exit_failure;
}

// The time the tool's clock stands at: 1 January 1970 with --fixed-date, else SOURCE_DATE_EPOCH when
// set and not empty, else none (the system time). False for a value that is not a whole number of seconds.
bool fixed_time_of(const command_line& line, std::optional<std::chrono::system_clock::time_point>& time,
                   std::string& error) {
  // Tested first, so --fixed-date wins over the environment, and a malformed SOURCE_DATE_EPOCH
  // does not matter when it is given.
  if (line.fixed_date) {
    time = std::chrono::system_clock::time_point{};
    return true;
  }
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return true;
  const std::string_view text(epoch);
  std::int64_t seconds = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars accepts a minus sign for a signed type, so negative values need their own test.
  // "12.5" is refused because reading stops at the point.
  if (code != std::errc() || end != text.data() + text.size() || seconds < 0) {
    error = "SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not " + std::string(text);
    return false;
  }
  time = std::chrono::system_clock::time_point{std::chrono::seconds(seconds)};
  return true;
}

// The whole of an input file; false, with a message naming the file and the problem, when it cannot
// be read (a folder given as a file says so). Read by the file's size where it has one, then whatever a
// pipe or a growing file still gives.
bool read_input(const std::string& file, std::string& text, std::string& error) {
  struct stat status {};
  // Opening a folder for reading succeeds on POSIX systems and only the read fails, so the folder
  // is recognised here while a clear message is still possible.
  if (::stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    error = file + " is a folder, not a file";
    return false;
  }
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    std::error_code code;
    // The error-code form of exists does not throw. A file that is there but cannot be opened gets
    // the message without the "no such file" ending.
    error = "cannot read " + file + (std::filesystem::exists(file, code) ? "" : ": no such file");
    return false;
  }
  constexpr std::size_t first_read = 4096;
  std::size_t room = first_read;
  // One byte past a regular file's size, so that the read after the first finds its end.
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    // A file of 10000 bytes gets 10001 bytes of room: the first read returns 10000, the second
    // asks for the one byte left and gets 0, and the loop ends without growing the buffer. A size
    // of 0 keeps the first 4096 bytes, so contents that the size does not show are still read.
    room = static_cast<std::size_t>(status.st_size) + 1;
  }
  text.assign(room, '\0');
  std::size_t length = 0;
  bool failed = false;
  for (;;) {
    // The buffer starts with at least two bytes, so doubling always makes room. Without free room
    // the read would ask for 0 bytes, and its answer of 0 would pass for the end of the file.
    if (length == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(descriptor, text.data() + length, text.size() - length);
    if (got > 0) {
      length += static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      // A result of 0 is the end of the file and a negative one a failure, except for EINTR, a
      // read broken off by a signal, after which the loop simply reads again.
      failed = got < 0;
      break;
    }
  }
  ::close(descriptor);
  // Cuts off the unused room, which would otherwise stay in the text as zero bytes.
  text.resize(length);
  if (failed) {
    error = "cannot read " + file;
    return false;
  }
  return true;
}

// The warnings a conversion recorded, one line each.
void print_warnings(std::ostream& err, const CMlWarning& warnings) {
  for (const CMlWarning::Record& warning : warnings.GetRecords()) {
    err << "eqtool: warning: " << warning.message.data() << " : " << warning.construct.data() << '\n';
  }
}

// The text is built completely before any of it is printed, so a document that cannot be written
// leaves the output empty.
int write_document(const ceqn_editor& editor, std::ostream& out, std::ostream& err) {
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(editor, text)) return fail(err, "cannot write the document back");
  out.write(text.data(), text.length());
  return out ? 0 : fail(err, "cannot write the output");
}

// The document a converter's own text makes, as Save writes it. Writing reads the tree and the
// settings only, so the text is read without the layout a window would need.
int write_converted_document(std::string_view qjf, std::ostream& out, std::ostream& err) {
  // The size is tested before it is narrowed to the 32 bits the stream takes.
  if (qjf.size() > max_document_file_size) return fail(err, "the converted text is not a document");
  mybufferinputstream stream(qjf.data(), static_cast<std::uint32_t>(qjf.size()));
  ceqn_import_mgr reader;
  // The tree is read before the equation is made, because reading the text is what gives `reader`
  // the settings the equation is built from.
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return fail(err, "the converted text is not a document");
  // The text's settings replace the defaults whole: none are made or read first.
  ceqn equation(reader.settings(), reader.setting_values());
  copy_colors_from(equation.colors, reader.settings().colors, current_user_default_color());
  // The tree is moved in, so the equation owns it from here on and `root` must not be used again.
  equation.set_root(std::move(root));
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(equation, text)) return fail(err, "cannot write the document");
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
  // A script that stops with an error prints no document, so the output never holds a half-edited
  // one.
  if (!result.ok) return fail(err, "script line " + std::to_string(result.line) + ": " + result.message);
  return write_document(*editor, out, err);
}

// The own-text targets convert the file's text as it stands, as the export commands convert the
// document's own text.
int convert_text(const command_line& line, std::ostream& out, std::ostream& err) {
  const eqtool_text_job job{line.format, line.options};
  // This has to come before files[0] is read: with --batch, convert_files has made sure that the
  // file list is empty.
  if (!line.batch.empty()) return eqtool_convert_batch(job, line.batch, err);
  ImpExpOptionValues values;
  std::string error;
  // The settings are worked out before the input is read, so a bad NAME=VALUE is reported even
  // when the file is missing too.
  if (!eqtool_option_values(job, values, error)) return fail(err, error);
  std::string qjf;
  if (!read_input(line.files[0], qjf, error)) return fail(err, error);
  std::string text;
  CMlWarning warnings;
  if (!eqtool_convert_text(line.format, values, qjf, text, error, warnings)) {
    return fail(err, line.files[0] + ": " + error);
  }
  // Printed only after a successful conversion, whereas run_import prints a text reader's warnings
  // on failure as well.
  print_warnings(err, warnings);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : fail(err, "cannot write the output");
}

// MathType data (raw MTEF, an equation object, translator text, a metafile or a PICT) converted
// through the conversion tree to an own-text target; the warnings of both conversions are printed.
int convert_mathtype(const command_line& line, std::ostream& out, std::ostream& err) {
  const eqtool_text_job job{line.format, line.options};
  ImpExpOptionValues values;
  std::string error;
  if (!eqtool_option_values(job, values, error)) return fail(err, error);
  std::string bytes;
  if (!read_input(line.files[0], bytes, error)) return fail(err, error);
  const mathtype_input input = find_mathtype_input(bytes);
  if (!input) return fail(err, line.files[0] + ": not MathType data: " + input.error);
  const ImportParams params;
  // The data passes through several texts: the MathType bytes, the imported `qjf`, `saved` once an
  // editor has opened that, and at last the target's `text`.
  std::string qjf;
  // This road differs from `import --from mtef`, where mtef_import writes the document directly.
  const CMlConversionResult imported = ConvertMtefToQjf(input.mtef.data(), input.mtef.size(), qjf, &params);
  if (!imported) return fail(err, line.files[0] + ": cannot import: " + imported.error.GetErrorText());
  print_warnings(err, imported.warnings);
  // As the program does: the document opens the imported text, and its own text is exported.
  const std::unique_ptr<ceqn_editor> editor = load_document_text(qjf);
  if (editor == nullptr) return fail(err, "the converted text is not a document");
  ceqn_export_mgr writer;
  mystring saved;
  if (!writer.write_document(*editor, saved)) return fail(err, "cannot write the document");
  std::string text;
  CMlWarning warnings;
  if (!eqtool_convert_text(line.format, values, std::string(saved.view()), text, error, warnings)) {
    return fail(err, error);
  }
  print_warnings(err, warnings);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return out ? 0 : fail(err, "cannot write the output");
}

// Runs `work` with the tool's services installed: the program's defaults, the fonts and the clock.
template <class Work>
int with_services(const command_line& line, const run_context& context, tool_fonts fonts, Work&& work) {
  std::optional<std::chrono::system_clock::time_point> fixed_time;
  std::string error;
  // A bad SOURCE_DATE_EPOCH stops the run here, before any services exist or an input is opened.
  if (!fixed_time_of(line, fixed_time, error)) return fail(context.err, error);
  // A local object, so it outlasts everything `work` creates: an editor made inside the work is
  // destroyed before the services are.
  tool_services services(fonts, context.font_folder, fixed_time, context.err);
  return work(services);
}

int run_word_import(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake, [&](tool_services&) {
    return eqtool_word_import(line.files[0], line.files[1], context.out, context.err);
  });
}

int run_roundtrip(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake, [&](tool_services&) {
    std::string error;
    const std::unique_ptr<ceqn_editor> editor = load_document(line.files[0], error);
    if (editor == nullptr) return fail(context.err, error);
    return write_document(*editor, context.out, context.err);
  });
}

int run_edit_document(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake,
                       [&](tool_services&) { return edit(line, context.in, context.out, context.err); });
}

int run_layout(const command_line& line, const run_context& context) {
  // What is printed are measured boxes, so the choice of fonts changes the output. Real fonts are
  // the default here, while roundtrip and edit, which print own text, use the fake ones.
  return with_services(line, context, line.fake_metrics ? tool_fonts::fake : tool_fonts::real, [&](tool_services&) {
    std::string error;
    const std::unique_ptr<ceqn_editor> editor = load_document(line.files[0], error);
    if (editor == nullptr) return fail(context.err, error);
    write_layout(context.out, editor->root());
    return context.out ? 0 : fail(context.err, "cannot write the output");
  });
}

int run_render(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::real, [&](tool_services& services) {
    std::string error;
    const std::unique_ptr<ceqn_editor> editor = load_document(line.files[0], error);
    if (editor == nullptr) return fail(context.err, error);
    if (!line.script.empty()) {
      std::ifstream script(line.script, std::ios::binary);
      if (!script) return fail(context.err, "cannot read " + line.script);
      // The script runs before the drawing, so the caret or selection it leaves is the one the
      // view shows.
      const edit_script_result result = run_edit_script(*editor, script, context.err);
      if (!result.ok) return fail(context.err, "script line " + std::to_string(result.line) + ": " + result.message);
    }
    const std::uint32_t zoom = line.zoom.value_or(default_zoom);
    // real_fonts() is dereferenced in both calls, so this verb has to ask with_services for
    // tool_fonts::real.
    const bool rendered =
        line.show_caret || line.show_selection
            ? render_view_png(*editor, *services.real_fonts(), zoom, line.show_selection, line.files[1], error)
            : render_png(*editor, *services.real_fonts(), zoom, line.files[1], error);
    return rendered ? 0 : fail(context.err, error);
  });
}

int run_convert(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake, [&](tool_services&) {
    // There are three roads, and the order of the tests picks one: MathType input, then targets
    // that convert the file's own text as it stands, then targets whose writer works on a loaded
    // document.
    if (!line.source.empty()) return convert_mathtype(line, context.out, context.err);
    if (eqtool_is_text_target(line.format)) return convert_text(line, context.out, context.err);
    std::string error;
    const std::unique_ptr<ceqn_editor> editor = load_document(line.files[0], error);
    if (editor == nullptr) return fail(context.err, error);
    const eqtool_writer writer = eqtool_writer_of(line.format);
    // Looked up after the document is loaded, so an unreadable file is reported ahead of an
    // unknown target.
    if (writer == nullptr) return fail(context.err, "unknown conversion target " + line.format);
    mystring text;
    std::vector<std::string> warnings;
    writer(*editor, text, warnings);
    for (const std::string& warning : warnings) context.err << "eqtool: warning: " << warning << '\n';
    context.out.write(text.data(), text.length());
    return context.out ? 0 : fail(context.err, "cannot write the output");
  });
}

int run_import(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake, [&](tool_services&) {
    // The word is looked up in both tables, and an unknown one is refused before the input file is
    // read.
    const eqtool_reader reader = eqtool_reader_of(line.format);
    const eqtool_text_reader text_reader = eqtool_text_reader_of(line.format);
    if (reader == nullptr && text_reader == nullptr) {
      return fail(context.err, "unknown import format " + line.format);
    }
    std::string text;
    std::string error;
    if (!read_input(line.files[0], text, error)) return fail(context.err, error);
    if (text_reader != nullptr) {
      std::string qjf;
      CMlWarning warnings;
      const bool read = text_reader(text, line.index, qjf, error, warnings);
      print_warnings(context.err, warnings);  // also on failure: a refusal's warning says why
      if (!read) return fail(context.err, line.files[0] + ": " + error);
      // The reader gave own text, not a tree, so it is parsed and written out again instead of
      // being printed as the converter left it.
      return write_converted_document(qjf, context.out, context.err);
    }
    CMlWarning warnings;
    ceq_ptr root = reader(text, error, warnings);
    if (root == nullptr) return fail(context.err, line.files[0] + ": " + error);
    print_warnings(context.err, warnings);
    // A tree reader passes no settings on, so the equation starts from a default ceqn. On the text
    // road above, the settings come from the converted text.
    ceqn equation;
    equation.set_root(std::move(root));
    ceqn_export_mgr writer;
    mystring written;
    if (!writer.write_document(equation, written)) return fail(context.err, "cannot write the document");
    context.out.write(written.data(), written.length());
    return context.out ? 0 : fail(context.err, "cannot write the output");
  });
}

int run_export_document(const command_line& line, const run_context& context) {
  // Reading a picture back runs without the services, so SOURCE_DATE_EPOCH is not looked at on
  // this path.
  if (line.read_picture) {
    std::string text;
    std::string error;
    if (!read_picture_document(line.files[0], text, error)) return fail(context.err, error);
    context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return context.out ? 0 : fail(context.err, "cannot write the output");
  }
  return with_services(line, context, tool_fonts::real, [&](tool_services&) {
    std::string error;
    const std::uint32_t zoom = line.zoom.value_or(default_export_zoom);
    // The document is loaded at the rate the picture will use, which spares a second layout: `--to
    // png --zoom 150` loads it at 150.
    const std::unique_ptr<ceqn_editor> editor =
        load_document(line.files[0], error, picture_view_rate(line.format, zoom));
    if (editor == nullptr) return fail(context.err, error);
    if (!export_picture(*editor, line.format, context.font_folder, zoom, line.files[1], error)) {
      return fail(context.err, error);
    }
    return 0;
  });
}

// What open writes, the own text, does not depend on the metrics it is laid out with.
int run_open(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::fake, [&](tool_services&) {
    return eqtool_open(line.files[0], context.out, context.err, context.font_folder);
  });
}

int run_save(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::real, [&](tool_services&) {
    return eqtool_save(line.files[0], line.files[1], line.save_type, context.err, context.font_folder);
  });
}

int run_batch(const command_line& line, const run_context& context) {
  return with_services(line, context, tool_fonts::real, [&](tool_services&) {
    // The command line is const, so the job is copied and then completed with the target and the
    // inputs, which parse keeps in the fields shared by all verbs.
    eqtool_batch_job job = line.batch_job;
    job.target = line.format;
    job.inputs = line.files;
    return eqtool_batch(job, context.out, context.err, context.font_folder);
  });
}

bool one_file(const command_line& line, std::string& error) { return file_count(line, 1, error); }

// Having no file is allowed: the script then works on a new, empty editor.
bool edit_files(const command_line& line, std::string& error) {
  if (line.files.size() <= 1) return true;
  error = "edit takes at most one file";
  return false;
}

// Also the check of save and word-import, which likewise take exactly two paths.
bool render_files(const command_line& line, std::string& error) { return file_count(line, 2, error); }

// An unknown --to word passes when none of --from, --option and --batch is given. run_convert then
// refuses it, so it exits with 1 and without the usage text.
bool convert_files(const command_line& line, std::string& error) {
  if (line.format.empty()) {
    error = "convert needs --to and a format word";
    return false;
  }
  if (!line.source.empty() && (line.source != "mtef" || !eqtool_is_text_target(line.format) || !line.batch.empty())) {
    error = "convert --from takes mtef, a target that starts from the own text and one file";
    return false;
  }
  if ((!line.options.empty() || !line.batch.empty()) && !eqtool_is_text_target(line.format)) {
    error = "--option and --batch take a target that starts from the own text";
    return false;
  }
  // Without --batch there must be exactly one file. With it the folder takes the file's place, so
  // a file name left on the line is a usage error.
  if (line.batch.empty()) return file_count(line, 1, error);
  if (line.files.empty()) return true;
  error = "convert --batch takes a folder and no file";
  return false;
}

bool batch_files(const command_line& line, std::string& error) {
  // The target is tested here and not in the handler, so an unknown one is a usage error and no
  // input is touched.
  if (!eqtool_is_batch_target(line.format)) {
    error = "batch needs --target and one of: " + eqtool_batch_targets();
    return false;
  }
  if (!line.files.empty()) return true;
  error = "batch takes one input file or more";
  return false;
}

bool import_files(const command_line& line, std::string& error) {
  if (line.format.empty()) {
    error = "import needs --from and a format word";
    return false;
  }
  return file_count(line, 1, error);
}

bool export_files(const command_line& line, std::string& error) {
  // --read goes first and decides alone: a --to or --zoom given with it is accepted and has no
  // effect.
  if (line.read_picture) return file_count(line, 1, error);
  if (line.format.empty()) {
    error = "export needs --to FORMAT (" + picture_formats() + ") or --read";
    return false;
  }
  return file_count(line, 2, error);
}

// For verbs that take --fixed-date alone, which find_option knows without a list.
constexpr std::array<const option_row*, 0> no_options{};
constexpr std::array layout_options{&fake_metrics_option};
constexpr std::array render_options{&zoom_option, &script_option, &caret_option, &selection_option};
constexpr std::array convert_options{&to_format_option, &from_source_option, &setting_option, &batch_option};
constexpr std::array import_options{&from_format_option, &index_option};
constexpr std::array save_options{&type_option};
constexpr std::array export_options{&to_format_option, &zoom_option, &read_option};
constexpr std::array batch_options{&target_option, &style_set_option, &name_option, &log_option, &out_option};

// The verbs in the order the usage lists them.
constexpr std::array verbs = {
    verb_row{"roundtrip", "FILE [--fixed-date]", "", no_options, one_file, run_roundtrip},
    verb_row{"edit", "[--fixed-date] [FILE]",
             "(edit script on standard input; a command not built yet prints \"not available yet\" and is\n"
             "skipped)",
             no_options, edit_files, run_edit_document},
    verb_row{"layout", "FILE [--fake-metrics] [--fixed-date]", "", layout_options, one_file, run_layout},
    verb_row{"render", "FILE OUT.png [--zoom N] [--fixed-date] [--script SCRIPT] [--caret | --selection]",
             "(--caret, --selection: as the editing view shows it, after the edit script SCRIPT)", render_options,
             render_files, run_render},
    verb_row{"convert",
             "--to FORMAT FILE\n"
             "--to TARGET [--option NAME=VALUE]... FILE\n"
             "--to TARGET [--option NAME=VALUE]... --batch DIR\n"
             "--from mtef --to TARGET [--option NAME=VALUE]... FILE",
             "(FORMAT: tex, or from the own text: mathml, latex, ams, texvc, latex-body, asciimath, wolfram,\n"
             "speech; --batch prints documents/s on standard error; --from mtef reads MathType data: raw\n"
             "MTEF, an equation object (OLE), EPS or text with translator text, a Windows metafile or a PICT)",
             convert_options, convert_files, run_convert},
    verb_row{"import", "--from FORMAT FILE [--index N] [--fixed-date]",
             "(FORMAT: tex, mathml, latex, asciimath, speech, mtef (MathType data in the forms convert --from\n"
             "mtef reads); N: the N-th math element of a MathML file that holds several)",
             import_options, import_files, run_import},
    verb_row{"export",
             "--to FORMAT FILE OUT [--zoom N] [--fixed-date]\n"
             "--read PICTURE",
             "(FORMAT: a picture format; --read prints the own text a picture carries)", export_options,
             export_files, run_export_document},
    verb_row{"open", "FILE [--fixed-date]", "(each document the file opens as, in the own text)", no_options, one_file,
             run_open},
    verb_row{"save", "IN OUT [--type N] [--fixed-date]", "(N: save type 1-15, else from OUT's name)", save_options,
             render_files, run_save},
    verb_row{"batch",
             "--target TARGET [--style-set FILE] [--name MACRO] [--log FILE] [--out DIR] [--fixed-date] INPUT...",
             "(every input converted as the Convert dialog does, into DIR or the first input's folder; the log\n"
             "is printed, and appended to FILE; exits 1 when an input failed. TARGET: same qjf wmf pdf bmp jpeg\n"
             "gif png svg mathml ams latex tex texvc asciimath)",
             batch_options, batch_files, run_batch},
    verb_row{"word-import", "FILE OUTDIR",
             "(the equations of a .doc or .docx file as numbered own-text files in OUTDIR, its pictures in\n"
             "OUTDIR/NAME.image, the log printed and in OUTDIR/NAME.log)",
             no_options, render_files, run_word_import},
};

void write_lines(std::ostream& out, std::string_view lines, std::string_view indent) {
  while (!lines.empty()) {
    // find gives npos when no line break is left, and the minimum turns that into the length of
    // the rest.
    const std::size_t end = std::min(lines.find('\n'), lines.size());
    out << indent << lines.substr(0, end) << '\n';
    // Drops the line with its line break; the minimum covers a last line that has none. For
    // "ab\ncd" the first pass removes 3 characters, and the second removes 2 and ends the loop.
    lines.remove_prefix(std::min(end + 1, lines.size()));
  }
}

void write_usage(std::ostream& out) {
  // Kept across all verbs, so "usage: " stands once and every later form gets seven blanks to line
  // up beneath it.
  bool first = true;
  for (const verb_row& verb : verbs) {
    std::string_view forms = verb.forms;
    while (!forms.empty()) {
      const std::size_t end = std::min(forms.find('\n'), forms.size());
      out << (first ? "usage: " : "       ") << "eqtool " << verb.name << ' ' << forms.substr(0, end) << '\n';
      forms.remove_prefix(std::min(end + 1, forms.size()));
      first = false;
    }
    write_lines(out, verb.note, "           ");
  }
  out << "       eqtool --help\n"
         "The clock stands at 1 January 1970 with --fixed-date, else at SOURCE_DATE_EPOCH (seconds) when set.\n";
}

// The pointer leads into the static table, so it stays valid after parse has returned. Null means
// the name is unknown.
const verb_row* find_verb(std::string_view name) {
  for (const verb_row& verb : verbs) {
    if (verb.name == name) return &verb;
  }
  return nullptr;
}

const option_row* find_option(const verb_row& verb, std::string_view word) {
  // Tested ahead of the verb's own list, which therefore need not hold this option.
  if (word == fixed_date_option.word) return &fixed_date_option;
  for (const option_row* option : verb.options) {
    if (option->word == word) return option;
  }
  return nullptr;
}

// The verb of the arguments with its command line; null, with the reason, for a usage error.
const verb_row* parse(std::span<const std::string> args, command_line& line, std::string& error) {
  if (args.empty()) {
    error = "no command given";
    return nullptr;
  }
  line.command = args[0];
  const verb_row* const verb = find_verb(line.command);
  if (verb == nullptr) {
    error = "unknown command " + line.command;
    return nullptr;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Files and options may stand in any order. A single dash does not start an option, so "-x" is
    // taken as a file name, while a bare "--" ends as an unknown option.
    if (!arg.starts_with("--")) {
      line.files.push_back(arg);
      continue;
    }
    // The whole argument is compared with the option words, so "--zoom=400" is unknown; the value
    // has to be an argument of its own.
    const option_row* const option = find_option(*verb, arg);
    if (option == nullptr) {
      error = "unknown option " + arg;
      return nullptr;
    }
    std::string value;
    if (!option->value.empty()) {
      if (i + 1 >= args.size()) {
        error = option->missing;
        return nullptr;
      }
      // The next argument is taken whatever it looks like, so in `--to --zoom` the format word
      // becomes "--zoom". Advancing the index keeps the value from being read again as a file or
      // an option.
      value = args[++i];
    }
    if (!option->set(line, value, error)) return nullptr;
  }
  return verb->check(line, error) ? verb : nullptr;
}

}  // namespace

int run_eqtool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder) {
  // This overload supplies standard input and adds the final flush; the other one leaves flushing
  // to its caller.
  const int code = run_eqtool(args, std::cin, out, err, font_folder);
  // What was printed counts only once it is out: a full disk or a closed pipe fails the command.
  errno = 0;
  // A successful flush keeps the command's own code, and a failed one gives 1 whatever that code
  // was. errno was cleared beforehand so that an older error is not named as the cause; if it is
  // still 0, the message says "write error".
  if (out.flush()) return code;
  err << "eqtool: cannot write the output: " << (errno != 0 ? std::generic_category().message(errno) : "write error") << '\n';
  return 1;
}

int run_eqtool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
               const std::filesystem::path& font_folder) {
  // Help is recognised only as the sole argument; `--help render` ends as an unknown command.
  // Asked for, the usage goes to the output with code 0, while after a usage error it goes to
  // `err` with code 2.
  if (args.size() == 1 && args[0] == "--help") {
    write_usage(out);
    return out ? 0 : exit_failure;
  }
  command_line line;
  std::string error;
  const verb_row* const verb = parse(args, line, error);
  if (verb == nullptr) {
    err << "eqtool: " << error << '\n';
    write_usage(err);
    return exit_usage;
  }
  try {
    // The handlers report the failures they expect by themselves. An exception, such as one from a
    // failed allocation, ends here as a message and exit code 1 instead of ending the process.
    return verb->handler(line, run_context{in, out, err, font_folder});
  } catch (const std::exception& e) {
    return fail(err, std::string("failed: ") + e.what());
  }
}
