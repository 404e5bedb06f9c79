#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One batch run as the conversion dialog starts it: the target word, the style set ("Factory
// Setting" or a ".qjs" file), the name template (naming mode 1 when given), the log file (the log
// is printed either way) and the output folder (the first input's folder when not given).
struct eqtool_batch_job {
  std::string target;
  std::optional<std::string> style_set;
  std::optional<std::string> name_template;
  std::optional<std::filesystem::path> log;
  std::optional<std::filesystem::path> output_folder;
  std::vector<std::string> inputs;
};

// The target words, "same qjf wmf ..." for the usage.
std::string eqtool_batch_targets();
// Whether a word names a target.
bool eqtool_is_batch_target(const std::string& word);

// Runs the batch and prints its log to `out`; 0 when every input converted, 1 otherwise.
int eqtool_batch(const eqtool_batch_job& job, std::ostream& out, std::ostream& err,
                 const std::filesystem::path& font_folder);
