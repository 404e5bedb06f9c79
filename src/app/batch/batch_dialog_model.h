#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch/cbatch_convert.h"

// The batch conversion dialog without its window: the file types, the target list that loses
// "Same Format" for Word files, the style-set list, the selection rules and the run.
struct batch_file_type {
  std::string label;
  std::vector<std::string> patterns;  // "*.qjf" ...
};
// File > Convert's fourteen file types (convert_filters) with their patterns apart; the last is
// always the Word files.
std::vector<batch_file_type> batch_file_types(const ImpExpOptionValues& options);
// Whether a file name matches one of the patterns, letters in either case.
bool matches_file_type(std::string_view file_name, const batch_file_type& type);

// What the file list shows of a folder: its folders, then the files of the chosen type, each by
// name in byte order; nothing of a folder that cannot be read.
struct batch_folder_listing {
  std::vector<std::string> folders;
  std::vector<std::string> files;
};
batch_folder_listing list_batch_folder(const std::filesystem::path& folder, const batch_file_type& type);

// The controls whose enabling follows the user's choices, and the choices they follow.
enum class batch_control : std::uint8_t { rename, next_number, name_template, style_set, all_styles, convert };
inline constexpr std::size_t batch_control_count = 6;
struct batch_choices {
  bool new_names = false;  // "Save as New file name" rather than the same name
  bool style_set = false;  // "Apply a StyleSet while converting"
  bool files_selected = false;
};
// A control is enabled while its choice has the value the row gives.
struct batch_enable_row {
  batch_control control;
  bool batch_choices::*choice;
  bool when;
};
inline constexpr std::array<batch_enable_row, batch_control_count> batch_enable_rows = {{
    {batch_control::rename, &batch_choices::new_names, false},
    {batch_control::next_number, &batch_choices::new_names, true},
    {batch_control::name_template, &batch_choices::new_names, true},
    {batch_control::style_set, &batch_choices::style_set, true},
    {batch_control::all_styles, &batch_choices::style_set, true},
    {batch_control::convert, &batch_choices::files_selected, true},
}};
bool batch_control_enabled(const batch_enable_row& row, const batch_choices& choices);

struct batch_target {
  std::string_view text;
  int kind;
};
inline constexpr std::string_view factory_style_set = "Factory Setting";

class batch_dialog_model {
 public:
  batch_dialog_model();

  // The file type changed: the Word files (the last type) drop "Same Format" and enable picture
  // extraction; any other type brings it back. The first target is selected either way.
  void choose_file_type(int index, int type_count);
  const std::vector<batch_target>& targets() const { return targets_; }
  bool word_files() const { return word_files_; }
  bool image_enabled() const { return word_files_; }

  // "Factory Setting", then the folder's style sets.
  static std::vector<std::string> style_set_list(const std::filesystem::path& folder);

 private:
  std::vector<batch_target> targets_;
  bool word_files_ = false;
};

// Of the names listed in a folder, those that are not folders (what "Select All" selects, and
// what Convert needs at least one of).
std::vector<std::string> selectable_files(const std::filesystem::path& folder, const std::vector<std::string>& names);

// One run over the chosen files in order; the message the dialog shows afterwards
// ("3 of 4 files converted") and the counter the opener stores.
struct batch_run_result {
  int converted = 0;
  int tried = 0;
  int next_number = 1;
  std::string message;
};
batch_run_result run_batch(const batch_settings& settings, const std::vector<std::filesystem::path>& files,
                           bool word_files);

// The output folder: the fixed folder of the options when they ask for one (created, one level,
// when missing), else the folder the dialog shows.
std::filesystem::path batch_output_folder(int use_default_path, const std::string& default_path,
                                          const std::filesystem::path& shown_folder);
