/*
 * Runs a batch conversion from a command-line job by translating it into batch_settings and
 * handing these to CBatchConvert. One word table serves the lookup, the validity check and the
 * usage text. eqtool_batch uses the row it finds without a test, so a caller has to check the word
 * with eqtool_is_batch_target first.
 */
#include "eqtool_batch.h"

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/batch/cbatch_convert.h"

namespace {

constexpr std::string_view factory_setting = "Factory Setting";
constexpr std::string_view style_set_extension = ".qjs";

struct target_word {
  std::string_view word;
  int kind;
};
// The row order is the order of the words in the usage text. The size has to grow with a new row.
constexpr std::array<target_word, 15> target_words = {{
    {"same", batch_same_format},
    {"qjf", batch_qjf},
    {"wmf", batch_wmf},
    {"pdf", batch_pdf},
    {"bmp", batch_bmp},
    {"jpeg", batch_jpeg},
    {"gif", batch_gif},
    {"png", batch_png},
    {"svg", batch_svg},
    {"mathml", batch_mathml},
    {"ams", batch_ams_latex},
    {"latex", batch_latex},
    {"tex", batch_plain_tex},
    {"texvc", batch_mediawiki},
    {"asciimath", batch_asciimath},
}};

const target_word* find_target(std::string_view word) {
  for (const target_word& row : target_words) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

// The log as the terminal shows it: LF line ends.
void print_log(std::ostream& out, std::string_view log) {
  for (const char c : log) {
    if (c != '\r') out.put(c);
  }
}

}  // namespace

std::string eqtool_batch_targets() {
  std::string words;
  for (const target_word& row : target_words) {
    if (!words.empty()) words += ' ';
    words += row.word;
  }
  return words;
}

bool eqtool_is_batch_target(const std::string& word) { return find_target(word) != nullptr; }

int eqtool_batch(const eqtool_batch_job& job, std::ostream& out, std::ostream& err,
                 const std::filesystem::path& font_folder) {
  batch_settings settings;
  settings.target_kind = find_target(job.target)->kind;
  // The fallback is worked out even when an output folder is given, so inputs must hold at least
  // one name in either case.
  settings.output_folder = job.output_folder.value_or(std::filesystem::path(job.inputs.front()).parent_path());
  if (job.name_template) {
    settings.naming_mode = 1;
    settings.name_template = *job.name_template;
  }
  if (job.style_set) {
    settings.style_set_flag = 1;
    if (*job.style_set == factory_setting) {
      settings.style_set_name = factory_setting;
    } else {
      const std::filesystem::path file(*job.style_set);
      std::string name = file.filename().string();
      // "styles/thesis.qjs" gives the name "thesis" and the folder "styles"; a bare "thesis.qjs"
      // gives the folder ".".
      if (name.ends_with(style_set_extension)) name.resize(name.size() - style_set_extension.size());
      settings.style_set_name = name;
      settings.style_set_folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    }
  }
  // Logging is on even without a log file, because the log text is printed at the end; the path is
  // then empty.
  settings.logging_flag = 1;
  settings.log_path = job.log.value_or(std::filesystem::path());
  settings.font_folder = font_folder;
  // As the dialog does with its fixed output folder: one missing level is made.
  std::error_code ignored;
  if (job.output_folder) std::filesystem::create_directory(*job.output_folder, ignored);
  CBatchConvert run(settings);
  // A flag that is no longer 1 after construction is taken as a log file that did not open, and
  // the run ends before a file is converted.
  if (job.log && run.settings().logging_flag != 1) {
    err << "eqtool: cannot open the log " << job.log->string() << '\n';
    return 1;
  }
  run.ConvertFiles(std::vector<std::filesystem::path>(job.inputs.begin(), job.inputs.end()));
  run.EndRun();
  print_log(out, run.log_text());
  if (!run.run_error().empty()) {
    err << "eqtool: " << run.run_error() << '\n';
    return 1;
  }
  // A failed output stream also gives 1, even when every file converted.
  return run.files_converted() == run.files_tried() && out ? 0 : 1;
}
