#include "app/batch/cbatch_convert.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "app/batch/batch_file_converter.h"
#include "app/batch/batch_word_import.h"
#include "app/document/file_name_macros.h"
#include "app/document/file_types.h"
#include "platform/fake_font_engine.h"
#include "platform/file_replace.h"
#include "platform/freetype_font_engine.h"
#include "platform/message_box.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view creator = "Velmorant Solo v8.4";
// Longest name and extension of a path that splits; the name template is taken up to
// max_template characters.
constexpr std::size_t max_path_part = 255;
constexpr std::size_t max_template = 1023;
constexpr std::string_view word_image_suffix = ".image";
// Where a Word file's equations wait for their conversion: a private folder in the output folder.
constexpr std::string_view word_equations_folder = ".~word-XXXXXX";
// An existing output up to this size is copied aside; a larger one is moved aside unread.
constexpr std::uintmax_t max_kept_copy = 64u << 20;
constexpr std::string_view access_message =
    "Could not access the file.\nFile name or Path name may contain invalid characters or non-standard encoding "
    "for the current default language.";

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

std::optional<split_path> split(const fs::path& path) {
  const std::string whole = path.string();
  const std::size_t slash = whole.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = whole.rfind('.');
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
    const bool macro = rest.starts_with("{#}") || (rest.size() >= 4 && rest[2] >= '0' && rest[2] <= '9' && rest[3] == '}');
    if (!macro) break;
    found = true;
  }
  return found;
}

std::string with_trailing_separator(fs::path folder) {
  std::string text = folder.string();
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

std::string errno_text(int code) { return std::generic_category().message(code); }

// The process's settings store, read by the workers one at a time.
class locked_profile final : public platform::profile {
 public:
  explicit locked_profile(platform::profile& shared) : shared_(shared) {}
  int get_int(std::string_view section, std::string_view key, int default_value) const override {
    const std::lock_guard<std::mutex> hold(lock_);
    return shared_.get_int(section, key, default_value);
  }
  std::string get_string(std::string_view section, std::string_view key,
                         std::string_view default_value) const override {
    const std::lock_guard<std::mutex> hold(lock_);
    return shared_.get_string(section, key, default_value);
  }
  bool write_int(std::string_view section, std::string_view key, int value) override {
    const std::lock_guard<std::mutex> hold(lock_);
    return shared_.write_int(section, key, value);
  }
  bool write_string(std::string_view section, std::string_view key, std::string_view value) override {
    const std::lock_guard<std::mutex> hold(lock_);
    return shared_.write_string(section, key, value);
  }

 private:
  platform::profile& shared_;
  mutable std::mutex lock_;
};

// What a worker converts with: a font engine and a state of its own (the fonts cache what they
// measure; reading a document notes missing fonts in the state), the settings store behind a lock,
// and a prompt of its own: messages are shown by the run, in each file's turn. Missing fonts are
// not reported from a worker.
struct worker_world {
  worker_world(const platform::services& shared, locked_profile& profile, const std::filesystem::path& font_folder)
      : state(shared.state) {
    state.settings.check_missing_font = 0;
    if (dynamic_cast<platform::freetype_font_engine*>(&shared.fonts) != nullptr) {
      fonts = std::make_unique<platform::freetype_font_engine>(font_folder);
    } else {
      fonts = std::make_unique<platform::fake_font_engine>();
    }
    record.emplace(profile, prompter, shared.clock_source, shared.folder_source, state, *fonts, shared.keys);
  }

  platform::app_state state;
  platform::scripted_prompt prompter;
  std::unique_ptr<platform::font_engine> fonts;
  std::optional<platform::services> record;
};

// One input of a run: its name, and once a worker is done, its conversion.
struct batch_item {
  std::filesystem::path input;
  std::string extension;
  bool word = false;
  std::string name;  // the output path, or a Word file's name prefix
  std::unique_ptr<batch_file_converter> converter;
  bool converted = false;
  bool done = false;
};

}  // namespace

CBatchConvert::CBatchConvert(batch_settings settings) : settings_(std::move(settings)) {
  settings_.output_folder = with_trailing_separator(settings_.output_folder);
  folder_ = platform::output_folder::open(settings_.output_folder, true, folder_error_);
  // Workers do not ask the folders for the style sets: the folder is found here, once.
  if (settings_.style_set_flag == 1 && settings_.style_set_folder.empty()) {
    settings_.style_set_folder = platform::get_style_sets_folder().value_or(fs::path());
  }
  if (settings_.logging_flag != 1) return;
  if (!settings_.log_path.empty()) {
    // Opened without waiting: a pipe without a reader fails here instead of hanging the run.
    log_descriptor_ = ::open(settings_.log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (log_descriptor_ < 0) {
      settings_.logging_flag = 0;
      return;
    }
    ::fcntl(log_descriptor_, F_SETFL, O_WRONLY | O_APPEND);
  }
  log_line("Conversion Start. " + asctime_text(local_now()));
  log_line("Created by:" + std::string(creator));
}

CBatchConvert::~CBatchConvert() { EndRun(); }

void CBatchConvert::EndRun() {
  if (ended_) return;
  ended_ = true;
  std::string error;
  if (folder_ && files_converted_ > 0 && !folder_->sync(error)) {
    run_error_ = error;
    log_line("  Error:" + error);
  }
  if (settings_.logging_flag != 1) return;
  log_line("");
  log_line(std::to_string(files_converted_) + " of " + std::to_string(files_tried_) + " files converted");
  log_line("Conversion End. " + asctime_text(local_now()));
  if (log_descriptor_ >= 0) {
    if (::fsync(log_descriptor_) != 0 && errno != EINVAL && errno != EROFS && run_error_.empty()) {
      run_error_ = "cannot write the log " + settings_.log_path.string() + ": " + errno_text(errno);
    }
    if (::close(log_descriptor_) != 0 && run_error_.empty()) {
      run_error_ = "cannot write the log " + settings_.log_path.string() + ": " + errno_text(errno);
    }
    log_descriptor_ = -1;
  }
}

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
  if (log_descriptor_ >= 0 && !platform::write_all(log_descriptor_, stored) && run_error_.empty()) {
    run_error_ = "cannot write the log " + settings_.log_path.string() + ": " + errno_text(errno);
  }
}

void CBatchConvert::log_pair(std::string_view label, std::string_view value) {
  log_line(std::string(label) + ": " + std::string(value));
}

std::string CBatchConvert::GetErrorText() const {
  if (error_code_ == batch_word_error) return word_error_text_;
  if (error_code_ < 0 || static_cast<std::size_t>(error_code_) >= error_texts.size()) return {};
  return std::string(error_texts[static_cast<std::size_t>(error_code_)]);
}

void CBatchConvert::LogError() {
  std::string line = "  Error:" + GetErrorText();
  if (!error_reason_.empty()) line += (line.ends_with(':') ? " " : ": ") + error_reason_;
  log_line(line);
}

void CBatchConvert::WriteWordImportLog(std::string_view lines) {
  if (settings_.logging_flag != 1 || lines.empty()) return;
  if (lines.back() == '\n') lines.remove_suffix(1);
  log_line(lines);
}


std::string_view CBatchConvert::target_extension(int kind, const ImpExpOptionValues& options) {
  if (kind == batch_mathml) {
    const bool html = options.mathml_imp_use_math_block_for_ms_word == 0 && options.mathml_exp_html_header == 1;
    return html ? ".html" : ".xml";
  }
  for (const target_row& row : target_rows) {
    if (row.kind == kind) return row.extension;
  }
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
  const std::string_view name_template = std::string_view(settings_.name_template).substr(0, max_template);
  std::string name = build_file_name(name_template, document_name, local_now(), settings_.counter);
  if (has_number_macro(name_template)) ++settings_.counter;
  return name;
}

std::string CBatchConvert::MakeOutputName(const fs::path& input, bool word_equation) {
  const std::optional<split_path> parts = split(input);
  if (!parts) return {};
  const std::string base = settings_.naming_mode == 1 && !word_equation ? ExpandNameMacros(parts->name) : parts->name;
  std::string extension;
  if (settings_.target_kind != batch_same_format) {
    extension = target_extension(settings_.target_kind, platform::current_services().state.import_export);
  } else {
    extension = word_equation ? ".qjf" : parts->extension;
  }
  return settings_.output_folder.string() + base + extension;
}

bool CBatchConvert::CheckExistingFile(const fs::path& output) {
  copied_.reset();
  const std::string name = output.filename().string();
  // Without the folder the write fails and says why.
  if (!folder_ || !folder_->has(name)) return true;
  if (settings_.naming_mode == 1 || settings_.rename_flag != 1) {
    error_code_ = batch_file_exists;
    LogError();
    return false;
  }
  const platform::output_folder::placed kept = folder_->copy_aside(name, max_kept_copy, copied_);
  if (!kept.kept_as.empty()) {
    log_pair("  Rename", output.string());
    log_pair("      To", kept.kept_as);
  }
  if (!kept.ok) {
    error_code_ = batch_file_exists;
    error_reason_ = kept.error;
    LogError();
    return false;
  }
  return true;
}

bool CBatchConvert::write_output(const fs::path& output, std::string_view bytes) {
  if (!folder_) {
    error_reason_ = folder_error_;
    platform::show_message_box(access_message);
    error_code_ = batch_write_error;
    return false;
  }
  const bool may_replace = settings_.naming_mode != 1 && settings_.rename_flag == 1;
  const platform::output_folder::placed placed =
      folder_->write(output.filename().string(), bytes,
                     may_replace ? platform::output_folder::existing::keep_aside
                                 : platform::output_folder::existing::refuse,
                     copied_);
  // A file that took the name since the check (another run's) is kept aside too.
  if (!placed.kept_as.empty()) {
    log_pair("  Rename", output.string());
    log_pair("      To", placed.kept_as);
  }
  if (placed.ok) return true;
  error_reason_ = placed.error;
  if (placed.exists) {
    error_code_ = batch_file_exists;
    return false;
  }
  platform::show_message_box(access_message);
  error_code_ = batch_write_error;
  return false;
}

bool CBatchConvert::finish(const fs::path& output, batch_file_converter& converter, bool converted) {
  input_kind_ = converter.input_kind();
  if (converter.access_message()) platform::show_message_box(access_message);
  if (!converted) {
    error_code_ = converter.error_code();
    return false;
  }
  return write_output(output, converter.output());
}

bool CBatchConvert::begin_file(const fs::path& input, const std::string& output) {
  ++files_tried_;
  error_code_ = batch_ok;
  error_reason_.clear();
  log_line("");
  log_pair(" Convert", input.string());
  // A refused name gets its error line under the file it belongs to, without an output line.
  if (output.empty()) {
    error_code_ = batch_bad_file_name;
    LogError();
    return false;
  }
  log_pair("      To", output);
  return CheckExistingFile(output);
}

bool CBatchConvert::ConvertFile(const fs::path& input) {
  const std::string extension = GetInputExtension(input);
  if (extension == ".doc" || extension == ".docx") return ConvertWordFile(input);
  const std::string output = extension.empty() ? std::string() : MakeOutputName(input, false);
  if (!begin_file(input, output)) return false;
  batch_file_converter converter(settings_);
  const bool converted = converter.Convert(input, extension);
  if (!finish(output, converter, converted)) {
    LogError();
    return false;
  }
  ++files_converted_;
  return true;
}

bool CBatchConvert::ConvertWordFile(const fs::path& input) {
  const std::optional<split_path> parts = split(input);
  const std::string prefix = !parts ? std::string() : settings_.naming_mode == 1 ? ExpandNameMacros(parts->name)
                                                                                  : parts->name;
  return convert_word_file(input, prefix);
}

bool CBatchConvert::convert_word_file(const fs::path& input, const std::string& prefix) {
  input_kind_ = batch_qjf;
  ++files_tried_;
  error_code_ = batch_ok;
  error_reason_.clear();
  const std::optional<split_path> parts = split(input);
  if (!parts) {
    error_code_ = batch_bad_file_name;
    LogError();
    return false;
  }
  // The equations wait in a folder of this run's own, so that runs side by side never read or
  // delete each other's.
  std::string equations = (settings_.output_folder / std::string(word_equations_folder)).string();
  const bool private_folder = ::mkdtemp(equations.data()) != nullptr;
  word_import_request request;
  request.source = input;
  request.output_folder = private_folder ? with_trailing_separator(equations) : settings_.output_folder.string();
  request.picture_folder =
      with_trailing_separator(settings_.output_folder / (parts->name + parts->extension + std::string(word_image_suffix)));
  request.name_prefix = prefix;
  request.want_pictures = settings_.image_flag == 1;
  request.rename_existing = settings_.rename_flag == 1;
  request.compact_format = platform::current_services().state.import_export.compact_format;
  request.log = settings_.logging_flag == 1;
  const word_import_result imported = import_word_equations(request);
  // The import makes the picture folder before it knows of any picture; an empty one is no output.
  std::error_code error;
  const fs::path picture_folder(request.picture_folder);
  if (fs::is_directory(fs::symlink_status(picture_folder.parent_path() / picture_folder.filename(), error)) &&
      fs::is_empty(picture_folder, error)) {
    fs::remove(picture_folder, error);
  }
  WriteWordImportLog(imported.log_text);
  bool all_written = imported.ok;
  std::string reason;
  for (const fs::path& equation : imported.equation_files) {
    const std::string output = MakeOutputName(equation, true);
    log_pair("      To", output);
    error_code_ = batch_ok;
    error_reason_.clear();
    bool written = !output.empty() && CheckExistingFile(output);
    if (written) {
      batch_file_converter converter(settings_);
      written = finish(output, converter, converter.Convert(equation, ".qjf"));
    }
    if (!written && !error_reason_.empty()) reason = error_reason_;
    all_written = all_written && written;
    std::error_code ignored;
    fs::remove(equation, ignored);
  }
  if (private_folder) fs::remove_all(equations, error);
  if (all_written) {
    error_code_ = batch_ok;
    ++files_converted_;
    return true;
  }
  error_code_ = batch_word_error;
  word_error_text_ = imported.ok ? std::string() : imported.error_text;
  error_reason_ = reason;
  LogError();
  return false;
}

void CBatchConvert::ConvertFiles(const std::vector<fs::path>& inputs, bool word_files) {
  const auto convertible = [&](const fs::path& input) {
    const std::string extension = GetInputExtension(input);
    return !word_files && !extension.empty() && extension != ".doc" && extension != ".docx";
  };
  // One input to convert is converted here: no worker is worth its fonts.
  if (std::count_if(inputs.begin(), inputs.end(), convertible) <= 1) {
    for (const fs::path& input : inputs) word_files ? ConvertWordFile(input) : ConvertFile(input);
    return;
  }
  // Names in the inputs' order: the counter of the name template runs that way.
  std::vector<batch_item> items(inputs.size());
  std::size_t work = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    batch_item& item = items[i];
    item.input = inputs[i];
    item.extension = GetInputExtension(item.input);
    item.word = word_files || item.extension == ".doc" || item.extension == ".docx";
    if (item.word) {
      const std::optional<split_path> parts = split(item.input);
      if (parts) item.name = settings_.naming_mode == 1 ? ExpandNameMacros(parts->name) : parts->name;
      continue;
    }
    if (!item.extension.empty()) item.name = MakeOutputName(item.input, false);
    if (!item.name.empty()) ++work;
  }

  std::mutex lock;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  const auto convert_items = [&] {
    for (std::size_t i = next++; i < items.size(); i = next++) {
      batch_item& item = items[i];
      if (item.word || item.name.empty()) continue;
      auto converter = std::make_unique<batch_file_converter>(settings_);
      const bool converted = converter->Convert(item.input, item.extension);
      const std::lock_guard<std::mutex> hold(lock);
      item.converter = std::move(converter);
      item.converted = converted;
      item.done = true;
      finished.notify_all();
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t worker_count = std::min<std::size_t>(cores, work);
  locked_profile profile(platform::current_services().app_profile);
  std::vector<std::jthread> workers;
  for (std::size_t w = 0; w < worker_count; ++w) {
    workers.emplace_back([&] {
      worker_world world(platform::current_services(), profile, settings_.font_folder);
      const platform::thread_services_override installed(*world.record);
      convert_items();
    });
  }

  // The outcomes in the inputs' order, each written as soon as it and those before it are done.
  for (batch_item& item : items) {
    if (item.word) {
      convert_word_file(item.input, item.name);
      continue;
    }
    if (!begin_file(item.input, item.name)) continue;
    {
      std::unique_lock<std::mutex> hold(lock);
      finished.wait(hold, [&] { return item.done; });
    }
    if (!finish(item.name, *item.converter, item.converted)) {
      LogError();
      continue;
    }
    ++files_converted_;
  }
}
