/*
 * Supplies the batch dialog's lists, enabling rules and conversion run without touching any
 * widget. File types come from the convert filters, and their patterns then decide which files a
 * folder listing shows. The chosen type also shapes the target list, and the selected files go to
 * a converter whose counts become the closing message.
 */
#include "app/batch/batch_dialog_model.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "app/document/file_types.h"
#include "app/document/style_set_files.h"
#include "platform/printf_format.h"

namespace {

constexpr std::array<batch_target, 15> target_rows = {{
    {"Same Format", batch_same_format},
    {"Velmorant file(.qjf)", batch_qjf},
    {"WMF", batch_wmf},
    {"PDF", batch_pdf},
    {"BMP", batch_bmp},
    {"JPG", batch_jpeg},
    {"GIF", batch_gif},
    {"PNG", batch_png},
    {"SVG", batch_svg},
    {"MathML", batch_mathml},
    {"AMS LaTex", batch_ams_latex},
    {"LaTeX", batch_latex},
    {"Plain TeX", batch_plain_tex},
    {"MediaWiki(TeXvc)", batch_mediawiki},
    {"AsciiMath", batch_asciimath},
}};

// The last pattern has no semicolon after it, so both the cut and the removal are clamped to the
// remaining length: "*.jpg;*.jpeg" gives two patterns.
std::vector<std::string> split_patterns(std::string_view patterns) {
  std::vector<std::string> out;
  while (!patterns.empty()) {
    const std::size_t end = std::min(patterns.find(';'), patterns.size());
    out.emplace_back(patterns.substr(0, end));
    patterns.remove_prefix(std::min(end + 1, patterns.size()));
  }
  return out;
}

}  // namespace

std::vector<batch_file_type> batch_file_types(const ImpExpOptionValues& options) {
  std::vector<batch_file_type> types;
  for (const file_filter& filter : convert_filters(options)) {
    types.push_back({std::string(filter.label), split_patterns(filter.patterns)});
  }
  return types;
}

bool matches_file_type(std::string_view file_name, const batch_file_type& type) {
  for (const std::string& pattern : type.patterns) {
    // Every pattern is "*" and an extension.
    const std::string_view tail = std::string_view(pattern).substr(1);
    // A name must be longer than the extension, so a file called just ".qjf" does not match
    // "*.qjf".
    if (file_name.size() <= tail.size()) continue;
    // Only the file name is lowered, so patterns must be in lower case to match.
    if (lower_case_path(file_name.substr(file_name.size() - tail.size())) == tail) return true;
  }
  return false;
}

batch_dialog_model::batch_dialog_model() : targets_(target_rows.begin(), target_rows.end()) {}

void batch_dialog_model::choose_file_type(int index, int type_count) {
  word_files_ = index == type_count - 1;
  // Looking at the first target makes repeated calls harmless: the entry is neither removed twice
  // nor added twice. It relies on "Same Format" being the first row.
  const bool has_same = !targets_.empty() && targets_.front().kind == batch_same_format;
  if (word_files_ && has_same) targets_.erase(targets_.begin());
  if (!word_files_ && !has_same) targets_.insert(targets_.begin(), target_rows.front());
}

std::vector<std::string> batch_dialog_model::style_set_list(const std::filesystem::path& folder) {
  std::vector<std::string> list{std::string(factory_style_set)};
  // Names are cut to 127 bytes.
  for (std::string& name : style_set_files(folder).names()) list.push_back(std::move(name).substr(0, 127));
  return list;
}

batch_folder_listing list_batch_folder(const std::filesystem::path& folder, const batch_file_type& type) {
  batch_folder_listing listing;
  std::error_code error;
  // With the error code, a folder that cannot be opened yields an end iterator and so an empty
  // listing instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error)) {
      listing.folders.push_back(name);
    } else if (matches_file_type(name, type)) {
      listing.files.push_back(name);
    }
  }
  // Directory iteration has no defined order, so both lists are sorted.
  std::sort(listing.folders.begin(), listing.folders.end());
  std::sort(listing.files.begin(), listing.files.end());
  return listing;
}

bool batch_control_enabled(const batch_enable_row& row, const batch_choices& choices) {
  // The row names its choice by member pointer. For example, rename has false as its value, so it
  // is disabled once new_names is true.
  return choices.*(row.choice) == row.when;
}

std::vector<std::string> selectable_files(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  std::vector<std::string> files;
  std::error_code error;
  for (const std::string& name : names) {
    // A failed query answers false, so a name that no longer exists still counts as a file.
    if (!std::filesystem::is_directory(folder / name, error)) files.push_back(name);
  }
  return files;
}

batch_run_result run_batch(const batch_settings& settings, const std::vector<std::filesystem::path>& files,
                           bool word_files) {
  batch_run_result result;
  {
    CBatchConvert run(settings);
    run.ConvertFiles(files, word_files);
    result.converted = run.files_converted();
    result.tried = run.files_tried();
    // Only naming mode 1 takes over the converter's advanced counter; other modes hand back the
    // counter they were given.
    result.next_number = settings.naming_mode == 1 ? run.counter() : settings.counter;
  }
  result.message = platform::format_text<int, const char*, int, const char*>("%d%s%d%s", result.converted, " of ",
                                                                              result.tried, " files converted");
  return result;
}

std::filesystem::path batch_output_folder(int use_default_path, const std::string& default_path,
                                          const std::filesystem::path& shown_folder) {
  if (use_default_path != 1) return shown_folder;
  const std::filesystem::path folder(default_path);
  std::error_code error;
  // Only the last path level is created. A failure is kept in error rather than thrown, and the
  // path is returned all the same.
  if (!std::filesystem::is_directory(folder, error)) std::filesystem::create_directory(folder, error);
  return folder;
}
