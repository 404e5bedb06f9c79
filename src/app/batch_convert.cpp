/*
 * Converts equation files one by one in a batch and keeps a log of the run. The constructor starts
 * the log, ConvertFile is then called for each input, and EndRun or the destructor writes the
 * totals. An accepted input gets an output path, is checked against existing files and goes to the
 * reader its extension selects; a Word document is first split into equation files, which are then
 * converted singly. Steps report failure through error_code_, which LogError turns into text, so
 * the code is reset before each file or equation. The name counter and the file counts carry over
 * from one input to the next.
 */
#include "app/batch_convert.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "app/batch_word_import.h"
#include "app/file_name_macros.h"
#include "app/file_types.h"
#include "platform/file_replace.h"
#include "platform/services.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view creator = "Velmorant Solo v8.4";
// Longest name and extension of a path that splits; the name template is taken up to
// max_template characters.
constexpr std::size_t max_path_part = 255;
constexpr std::size_t max_template = 1023;
constexpr std::string_view old_suffix = "_Old";
constexpr std::string_view word_image_suffix = ".image";

// The error texts by code; code 7 shows the Word import's own text instead.
constexpr std::array<std::string_view, 9> error_texts = {
    "",
    "File already exist",
    "Not enough memory",
    "File read error",
    "Convert error",
    "File write error",
    "Illegal file name",
    "",
    "Does not support this file format",
};

// The output extension of each target kind; MathML's depends on the options.
struct target_row {
  int kind;
  std::string_view extension;
};
constexpr std::array<target_row, 15> target_rows = {{
    {batch_qjf, ".qjf"},
    {batch_wmf, ".wmf"},
    {batch_pdf, ".pdf"},
    {batch_bmp, ".bmp"},
    {batch_jpeg, ".jpg"},
    {batch_gif, ".gif"},
    {batch_png, ".png"},
    {batch_svg, ".svg"},
    {batch_mathml, ".xml"},
    {batch_ams_latex, ".tex"},
    {batch_latex, ".tex"},
    {batch_plain_tex, ".tex"},
    {batch_mediawiki, ".tex"},
    {batch_asciimath, ".txt"},
    {batch_speech, ".mathtxt"},
}};

// GetInputExtension compares these with the lower-cased extension. A new format needs its entry
// here as well as in a reader row, because ConvertFile refuses an unlisted extension before it
// looks at the rows.
constexpr std::array<std::string_view, 23> accepted_extensions = {
    ".qjf", ".qjc", ".pdf",    ".wmf", ".bmp", ".jpg", ".jpeg",  ".gif",  ".png", ".svg",   ".mml",    ".xml",
    ".html", ".htm", ".mathml", ".tex", ".txt", ".lat", ".latex", ".doc", ".docx", ".amath", ".mathtxt",
};

// A path split into its folder, its name and its extension (from the last dot of the file name,
// with the dot); nothing when the name or the extension is longer than a file name may be.
struct split_path {
  std::string folder;
  std::string name;
  std::string extension;
};

// The three parts joined give the path back, since the folder keeps its slash: "/in/a.tar.gz"
// gives "/in/", "a.tar" and ".gz".
std::optional<split_path> split(const fs::path& path) {
  const std::string whole = path.string();
  const std::size_t slash = whole.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = whole.rfind('.');
  // A dot in a folder name starts no extension: in "/v1.2/sum" the last dot is at 3 and the name
  // starts at 6, so the extension is empty.
  if (dot == std::string::npos || dot < name_start) dot = whole.size();
  split_path parts{whole.substr(0, name_start), whole.substr(name_start, dot - name_start), whole.substr(dot)};
  if (parts.name.size() > max_path_part || parts.extension.size() > max_path_part) return std::nullopt;
  return parts;
}

std::tm local_now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The C library's asctime form with its line end, in English whatever the locale:
// "Sun Dec 13 15:53:25 2026\n".
std::string asctime_text(const std::tm& time) {
  static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<char, 64> text{};
  // The precision in %.3s ends each read after three characters, so the views need no terminator.
  // %3d pads the day, giving "Dec  3" for a one-digit day.
  std::snprintf(text.data(), text.size(), "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
                days[static_cast<std::size_t>(time.tm_wday % 7)].data(),
                months[static_cast<std::size_t>(time.tm_mon % 12)].data(), time.tm_mday, time.tm_hour, time.tm_min,
                time.tm_sec, time.tm_year + 1900);
  return text.data();
}

// Whether the template's number macros give a number: the first "{#" is "{#}" or "{#n}"; a later
// one counts only while every one before it was a macro.
bool has_number_macro(std::string_view name_template) {
  bool found = false;
  for (std::size_t at = name_template.find("{#"); at != std::string_view::npos; at = name_template.find("{#", at + 2)) {
    const std::string_view rest = name_template.substr(at);
    // The size test keeps rest[3] in range when the template ends early, as in "{#3". Only one
    // digit is taken, so "{#12}" is no macro and ends the search.
    const bool macro = rest.starts_with("{#}") || (rest.size() >= 4 && rest[2] >= '0' && rest[2] <= '9' && rest[3] == '}');
    if (!macro) break;
    found = true;
  }
  return found;
}

// Copies a file to a name that must not exist yet: the copy is written whole beside it and then
// linked in place, so neither a half copy nor an overwritten file can result.
bool copy_aside(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  struct stat source {};
  if (::stat(from.c_str(), &source) != 0) return false;
  const std::optional<fs::path> temporary = platform::write_temporary_file(to, bytes);
  if (!temporary) return false;
  // link() fails when the target name exists, where rename() would replace it, so a file that
  // appears after the caller's check is still kept. The mode is set first, so the copy never shows
  // under its final name with other permissions. The temporary name goes in either case; after a
  // successful link the data lives on under the new one.
  const bool linked =
      ::chmod(temporary->c_str(), source.st_mode & 07777) == 0 && ::link(temporary->c_str(), to.c_str()) == 0;
  ::unlink(temporary->c_str());
  return linked;
}

// The link itself is looked at, not its target, so a dangling symbolic link counts as an existing
// file. A status that cannot be read counts as absent.
bool file_exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// MakeOutputName joins folder and name as plain strings, so the folder must end in a slash: "/out"
// becomes "/out/". An empty folder stays empty, which makes the outputs relative to the current
// directory.
std::string with_trailing_separator(fs::path folder) {
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

}  // namespace

CBatchConvert::CBatchConvert(batch_settings settings) : settings_(std::move(settings)) {
  settings_.output_folder = with_trailing_separator(settings_.output_folder);
  if (settings_.logging_flag != 1) return;
  if (!settings_.log_path.empty()) {
    // Appending keeps the logs of earlier runs in the same file; binary mode leaves the line ends
    // that log_line makes untouched.
    log_file_.open(settings_.log_path, std::ios::binary | std::ios::app);
    if (!log_file_) {
      settings_.logging_flag = 0;
      return;
    }
  }
  log_line("Conversion Start. " + asctime_text(local_now()));
  log_line("Created by:" + std::string(creator));
}

CBatchConvert::~CBatchConvert() { EndRun(); }

void CBatchConvert::EndRun() {
  if (ended_) return;
  // Set before anything is written, so the destructor adds no second footer after an explicit
  // call.
  ended_ = true;
  if (settings_.logging_flag != 1) return;
  log_line("");
  log_line(std::to_string(files_converted_) + " of " + std::to_string(files_tried_) + " files converted");
  log_line("Conversion End. " + asctime_text(local_now()));
  log_file_.close();
}

// Memory and file get the same bytes. Line feeds inside the text are converted too, so "a\nb" is
// stored as "a\r\nb\r\n", and a time text, which ends in a line feed, leaves a blank line after
// it.
void CBatchConvert::log_line(std::string_view text) {
  if (settings_.logging_flag != 1) return;
  // The log is a text file of CR LF lines, as its readers expect.
  std::string stored;
  for (const char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  stored += "\r\n";
  log_text_ += stored;
  if (log_file_.is_open()) log_file_.write(stored.data(), static_cast<std::streamsize>(stored.size()));
}

void CBatchConvert::log_pair(std::string_view label, std::string_view value) {
  log_line(std::string(label) + ": " + std::string(value));
}

std::string CBatchConvert::GetErrorText() const {
  if (error_code_ == batch_word_error) return word_error_text_;
  // The range is checked before the code becomes an index; a code outside the table gives an empty
  // text, as batch_ok does.
  if (error_code_ < 0 || static_cast<std::size_t>(error_code_) >= error_texts.size()) return {};
  return std::string(error_texts[static_cast<std::size_t>(error_code_)]);
}

void CBatchConvert::LogError() { log_line("  Error:" + GetErrorText()); }

void CBatchConvert::WriteWordImportLog(std::string_view lines) {
  if (settings_.logging_flag != 1 || lines.empty()) return;
  // log_line adds a line end of its own, so one is taken off here to avoid a blank line after the
  // import's text.
  if (lines.back() == '\n') lines.remove_suffix(1);
  log_line(lines);
}

// The constant false lets a failing step set the code and return in one statement.
bool CBatchConvert::fail(int code) {
  error_code_ = code;
  return false;
}

std::string_view CBatchConvert::target_extension(int kind, const ImpExpOptionValues& options) {
  if (kind == batch_mathml) {
    const bool html = options.mathml_imp_use_math_block_for_ms_word == 0 && options.mathml_exp_html_header == 1;
    return html ? ".html" : ".xml";
  }
  for (const target_row& row : target_rows) {
    if (row.kind == kind) return row.extension;
  }
  // batch_same_format would end here too, which is why MakeOutputName handles it before asking for
  // an extension.
  return ".qjf";
}

std::string CBatchConvert::GetInputExtension(const fs::path& path) {
  const std::optional<split_path> parts = split(path);
  if (!parts) return {};
  const std::string extension = lower_case_path(parts->extension);
  for (const std::string_view accepted : accepted_extensions) {
    if (extension == accepted) return extension;
  }
  return {};
}

std::string CBatchConvert::ExpandNameMacros(std::string_view document_name) {
  // The cut comes before both uses, so a number macro beyond it is neither replaced nor counted.
  const std::string_view name_template = std::string_view(settings_.name_template).substr(0, max_template);
  std::string name = build_file_name(name_template, document_name, local_now(), settings_.counter);
  // The number is used first and raised afterwards: with the counter at 1, "eq{#}" takes 1 and
  // leaves 2 for the next name. It stays used up even if the conversion fails later.
  if (has_number_macro(name_template)) ++settings_.counter;
  return name;
}

std::string CBatchConvert::MakeOutputName(const fs::path& input, bool word_equation) {
  const std::optional<split_path> parts = split(input);
  if (!parts) return {};
  // An equation from a Word document already carries the expanded template in its file name.
  // Expanding again would use up one number per equation instead of one per document.
  const std::string base = settings_.naming_mode == 1 && !word_equation ? ExpandNameMacros(parts->name) : parts->name;
  std::string extension;
  if (settings_.target_kind != batch_same_format) {
    extension = target_extension(settings_.target_kind, platform::current_services().state.import_export);
  } else {
    // In the same-format case the input's extension keeps its case, so "/in/sum.TEX" gives
    // "sum.TEX" in the output folder.
    extension = word_equation ? ".qjf" : parts->extension;
  }
  return settings_.output_folder.string() + base + extension;
}

bool CBatchConvert::CheckExistingFile(const fs::path& output) {
  if (!file_exists(output)) return true;
  // With template names an existing output is refused whatever the rename flag says.
  if (settings_.naming_mode == 1 || settings_.rename_flag != 1) {
    error_code_ = batch_file_exists;
    LogError();
    return false;
  }
  const std::string whole = output.string();
  const std::size_t slash = whole.rfind('/');
  std::size_t dot = whole.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = whole.size();
  const std::string stem = whole.substr(0, dot);
  const std::string extension = whole.substr(dot);
  std::string candidate = stem + std::string(old_suffix) + extension;
  // Takes the first free name: "sum_Old.png", then "sum_Old1.png", "sum_Old2.png" and so on, so
  // earlier copies are kept.
  for (int number = 1; file_exists(candidate); ++number) {
    candidate = stem + std::string(old_suffix) + std::to_string(number) + extension;
  }
  log_pair("  Rename", whole);
  log_pair("      To", fs::path(candidate).filename().string());
  // The output is copied, not moved, because it can be the input itself when both share a folder
  // and a name, and the reader still has to open it.
  if (!copy_aside(output, candidate)) {
    error_code_ = batch_file_exists;
    LogError();
    return false;
  }
  return true;
}

bool CBatchConvert::ConvertFile(const fs::path& input) {
  const std::string extension = GetInputExtension(input);
  if (extension == ".doc" || extension == ".docx") {
    // Set here because no reader row is consulted for a Word document; its equations are read as
    // QJF files. The return comes before the count below, since ConvertWordFile counts the file
    // itself.
    input_kind_ = batch_qjf;
    return ConvertWordFile(input);
  }
  ++files_tried_;
  error_code_ = batch_ok;
  // An unaccepted extension skips MakeOutputName, so a refused file uses up no number of the name
  // template.
  const std::string output = extension.empty() ? std::string() : MakeOutputName(input, false);
  log_line("");
  log_pair(" Convert", input.string());
  // A refused name gets its error line under the file it belongs to, without an output line.
  if (output.empty()) {
    error_code_ = batch_bad_file_name;
    LogError();
    return false;
  }
  log_pair("      To", output);
  // CheckExistingFile has logged its own error by now; falling through to LogError would log it
  // twice.
  if (!CheckExistingFile(output)) return false;
  for (const reader_row& row : reader_rows()) {
    if (std::find(row.extensions.begin(), row.extensions.end(), extension) == row.extensions.end()) continue;
    input_kind_ = row.kind;
    // The reader gets the output path as well and carries the conversion through to the written
    // file. Only the first row with the extension is tried; when its reader fails, the error is
    // logged below.
    if ((this->*row.read)(input, output)) {
      ++files_converted_;
      return true;
    }
    break;
  }
  LogError();
  return false;
}

bool CBatchConvert::ConvertWordFile(const fs::path& input) {
  ++files_tried_;
  error_code_ = batch_ok;
  const std::optional<split_path> parts = split(input);
  if (!parts) {
    error_code_ = batch_bad_file_name;
    LogError();
    return false;
  }
  word_import_request request;
  request.source = input;
  request.output_folder = settings_.output_folder;
  // The extension stays in the folder name, so "a.doc" and "a.docx" get separate picture folders,
  // "a.doc.image/" and "a.docx.image/".
  request.picture_folder =
      with_trailing_separator(settings_.output_folder / (parts->name + parts->extension + std::string(word_image_suffix)));
  // The template is expanded once per document, so all its equations share one number.
  request.name_prefix = settings_.naming_mode == 1 ? ExpandNameMacros(parts->name) : parts->name;
  request.want_pictures = settings_.image_flag == 1;
  request.rename_existing = settings_.rename_flag == 1;
  request.compact_format = platform::current_services().state.import_export.compact_format;
  request.log = settings_.logging_flag == 1;
  const word_import_result imported = import_word_equations(request);
  // The import makes the picture folder before it knows of any picture; an empty one is no output.
  std::error_code error;
  if (fs::is_directory(request.picture_folder, error) && fs::is_empty(request.picture_folder, error)) {
    fs::remove(request.picture_folder, error);
  }
  WriteWordImportLog(imported.log_text);
  bool all_written = imported.ok;
  for (const fs::path& equation : imported.equation_files) {
    const std::string output = MakeOutputName(equation, true);
    log_pair("      To", output);
    // Cleared for each equation, so that the code of an earlier failure does not stick to the next
    // one.
    error_code_ = batch_ok;
    const bool written = !output.empty() && CheckExistingFile(output) && ReadQjfFile(equation, output);
    // A failed equation does not stop the loop, but the document then no longer counts as
    // converted: with two of three written, files_converted_ stays as it was. A successful import
    // without equations does count.
    all_written = all_written && written;
    std::error_code ignored;
    fs::remove(equation, ignored);
  }
  if (all_written) {
    error_code_ = batch_ok;
    ++files_converted_;
    return true;
  }
  error_code_ = batch_word_error;
  word_error_text_ = imported.ok ? std::string() : imported.error_text;
  LogError();
  return false;
}
