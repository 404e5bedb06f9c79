#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/cimport_export_options.h"
#include "platform/output_folder.h"

class batch_file_converter;

// The kinds of a batch run's output: the target chosen for the run (0 writes each input in its own
// format, the input kind) and the input kind each reader sets.
enum batch_kind : int {
  batch_same_format = 0,
  batch_qjf = 1,
  batch_wmf = 2,
  batch_pdf = 3,
  batch_bmp = 4,
  batch_jpeg = 5,
  batch_gif = 6,
  batch_png = 7,
  batch_svg = 8,
  batch_mathml = 9,
  batch_ams_latex = 10,
  batch_latex = 11,
  batch_plain_tex = 12,
  batch_mediawiki = 13,
  batch_asciimath = 14,
  // Spoken text is no target of the run; it is the input kind of ".mathtxt" files, so that "Same
  // Format" writes them as spoken text again.
  batch_speech = 15,
};
inline constexpr int batch_last_target = batch_asciimath;

// The failure of the current file; the log shows its text.
enum batch_error : int {
  batch_ok = 0,
  batch_file_exists = 1,
  batch_no_memory = 2,
  batch_read_error = 3,
  batch_convert_error = 4,
  batch_write_error = 5,
  batch_bad_file_name = 6,
  batch_word_error = 7,
  batch_not_supported = 8,
};

// The choices of one run, as the conversion dialog gathers them.
struct batch_settings {
  std::filesystem::path output_folder;
  int target_kind = batch_same_format;
  int naming_mode = 0;  // 0 the input's name, 1 the name template
  int rename_flag = 1;  // 1: an existing output is first copied to an "_Old" name (naming mode 0)
  std::string name_template = "{DOCNAME}";
  int counter = 1;  // the next value of the "{#}" macros
  int style_set_flag = 0;
  int all_styles_flag = 0;  // the style set also overrides sizes set by hand
  std::string style_set_name;  // "Factory Setting" or a style set's name (its file without ".qjs")
  // Where a named style set is looked for; empty for the style-set folder of the options.
  std::filesystem::path style_set_folder;
  int logging_flag = 0;
  std::filesystem::path log_path;  // empty: the log is kept in memory only
  int image_flag = 1;  // a Word import also writes the document's pictures
  // The program's fonts: the SVG outlines and the PDF fonts come from here.
  std::filesystem::path font_folder;
};

// One batch conversion run: every selected file is read by the reader its extension names,
// brought to the own text, given the run's style set and written in the target format into the
// output folder, under its own name or one made from the name template. A file that fails never
// stops the run; its error code goes into the log.
//
// Outputs are written only inside the output folder and only as files of the run's making
// (platform/output_folder.h): each is made whole under a fresh name and then renamed, so a failing
// input leaves an existing output and its "_Old" copy as they were, and runs side by side into one
// folder keep every output. A link, pipe or device in the folder is never followed or opened.
// Outputs are flushed to disk once, at the end of the run.
class CBatchConvert {
 public:
  // Opens the log and writes its header when the logging flag is 1; a log file that cannot be
  // opened leaves the log in memory only.
  explicit CBatchConvert(batch_settings settings);
  // Writes the footer (EndRun) when it was not written yet.
  ~CBatchConvert();
  CBatchConvert(const CBatchConvert&) = delete;
  CBatchConvert& operator=(const CBatchConvert&) = delete;

  // One file; true when its output was written. A Word file goes to ConvertWordFile.
  bool ConvertFile(const std::filesystem::path& input);
  // Every equation of a Word file; true when all of them were written.
  bool ConvertWordFile(const std::filesystem::path& input);
  // Every file as ConvertFile (or, with `word_files`, ConvertWordFile) does it, the inputs
  // converted on all cores; names, outputs and log lines come in the inputs' order.
  void ConvertFiles(const std::vector<std::filesystem::path>& inputs, bool word_files = false);
  // Flushes the outputs to disk, then the footer: the counts and the end time; the log file is
  // closed. Later calls do nothing.
  void EndRun();

  // The accepted extension in lower case with its dot, or empty.
  static std::string GetInputExtension(const std::filesystem::path& path);
  // The full output path; empty when the input path cannot be split.
  std::string MakeOutputName(const std::filesystem::path& input, bool word_equation);
  // The name template with its macros replaced; raises the counter when a number macro was.
  std::string ExpandNameMacros(std::string_view document_name);
  // True when the output may be written; an existing one is refused or first copied aside.
  bool CheckExistingFile(const std::filesystem::path& output);
  std::string GetErrorText() const;
  // The error line of the current code, with the reason of a failed write, when logging.
  void LogError();
  // The Word import's own lines, as they are.
  void WriteWordImportLog(std::string_view lines);

  int files_tried() const { return files_tried_; }
  int files_converted() const { return files_converted_; }
  int counter() const { return settings_.counter; }
  int error_code() const { return error_code_; }
  int input_kind() const { return input_kind_; }
  // Every log line this run wrote, as stored (line ends CR LF).
  const std::string& log_text() const { return log_text_; }
  const batch_settings& settings() const { return settings_; }
  // What failed of the run itself, not of one file: the log file's or the final flush's writes
  // ("cannot write the log <path>: <reason>"); empty when nothing did.
  const std::string& run_error() const { return run_error_; }

  // The extension a target kind gives an output; ".qjf" for kinds outside the table.
  static std::string_view target_extension(int kind, const ImpExpOptionValues& options);

 private:
  // Word files: the prefix of the equations' names is made in the file's turn among the inputs.
  bool convert_word_file(const std::filesystem::path& input, const std::string& prefix);
  // The outcome of a converted input: its output written, or its failure; no log line.
  bool finish(const std::filesystem::path& output, batch_file_converter& converter, bool converted);
  bool write_output(const std::filesystem::path& output, std::string_view bytes);
  // The first lines of a file's block and its output's check; false (logged) when it stops there.
  bool begin_file(const std::filesystem::path& input, const std::string& output);

  void log_line(std::string_view text);
  void log_pair(std::string_view label, std::string_view value);

  batch_settings settings_;
  std::optional<platform::output_folder> folder_;
  std::string folder_error_;
  int log_descriptor_ = -1;
  std::string log_text_;
  std::string run_error_;
  bool ended_ = false;
  int input_kind_ = batch_qjf;
  int files_tried_ = 0;
  int files_converted_ = 0;
  int error_code_ = batch_ok;
  std::string word_error_text_;
  // Why the current file's output could not be written, for its error line.
  std::string error_reason_;
  // The file the current output's "_Old" copy was taken of, which the output may replace.
  std::optional<platform::output_folder::file_identity> copied_;
};
