#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/cimport_export_options.h"

class ceqn_editor;
class CDibImage;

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
// Outputs are written whole or not at all (a temporary file renamed over the output), so a failing
// input leaves an existing output and its "_Old" copy as they were.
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
  // The footer: the counts and the end time; the log file is closed. Later calls do nothing.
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
  // The error line of the current code, when logging.
  void LogError();
  // The Word import's own lines, as they are.
  void WriteWordImportLog(std::string_view lines);

  // The equation through the style set and the writer of the target (or input) kind.
  bool WriteOutput(std::string qjf, const std::filesystem::path& output);
  // Replaces the text by the document with the named style set's settings.
  bool ApplyStyleSet(std::string& qjf);
  // The own text packed and made printable, as outputs carry it.
  bool PackEquationData(std::string_view qjf, std::string& data);

  int files_tried() const { return files_tried_; }
  int files_converted() const { return files_converted_; }
  int counter() const { return settings_.counter; }
  int error_code() const { return error_code_; }
  int input_kind() const { return input_kind_; }
  // Every log line this run wrote, as stored (line ends CR LF).
  const std::string& log_text() const { return log_text_; }
  const batch_settings& settings() const { return settings_; }

  // The extension a target kind gives an output; ".qjf" for kinds outside the table.
  static std::string_view target_extension(int kind, const ImpExpOptionValues& options);

 private:
  using reader = bool (CBatchConvert::*)(const std::filesystem::path& input, const std::filesystem::path& output);
  // A writer gets the loaded equation and its own text.
  using writer = bool (CBatchConvert::*)(ceqn_editor& equation, const std::string& qjf,
                                         const std::filesystem::path& output);
  struct reader_row {
    std::span<const std::string_view> extensions;
    int kind;
    reader read;
  };
  // The view rate a writer's picture is drawn at, so that the equation is laid out once.
  enum class picture_rate { none, vector, raster };
  struct writer_row {
    int kind;
    writer write;
    picture_rate rate;
  };
  static std::span<const reader_row> reader_rows();
  static std::span<const writer_row> writer_rows();
  static std::optional<std::uint32_t> view_rate_of(picture_rate rate);

  // Readers (batch_readers.cpp).
  bool ReadQjfFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadPdfFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadMetafileFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadBmpFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadJpegFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadGifFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadPngFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadSvgFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadMathMLFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadLatexFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadAsciiMathFile(const std::filesystem::path& input, const std::filesystem::path& output);
  bool ReadSpeechFile(const std::filesystem::path& input, const std::filesystem::path& output);
  // A ".txt" file: LaTeX first when the text looks like LaTeX, else AsciiMath first; the other
  // reader when the first fails.
  bool ReadTextFile(const std::filesystem::path& input, const std::filesystem::path& output);
  // The own text of printable packed data; false with code 2 or 4.
  bool UnpackEquationData(std::string_view printable, std::string& qjf);
  bool unpack_blob(std::string_view packed, std::string& qjf);
  // The whole file; false, after the access message, with code 3.
  std::optional<std::string> read_input(const std::filesystem::path& input);
  bool read_picture_data(const std::filesystem::path& input, const std::filesystem::path& output,
                         bool (*read)(const std::filesystem::path&, std::string&));

  // Writers (batch_writers.cpp).
  bool WriteQjfFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteWmfFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WritePdfFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteBmpFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteJpegFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteGifFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WritePngFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteSvgFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteMathMLFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteAmsLatexFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteLatexFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteMediaWikiFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteTexFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteAsciiMathFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  bool WriteSpeechFile(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output);
  // The equation of the text in a new editor, laid out at `view_rate` when given; null with code 4.
  std::unique_ptr<ceqn_editor> LoadEquation(std::string_view qjf,
                                            std::optional<std::uint32_t> view_rate = std::nullopt);
  bool RenderBitmap(ceqn_editor& equation, CDibImage& image);
  bool write_raster(ceqn_editor& equation, const std::string& qjf, const std::filesystem::path& output, int kind);
  bool write_text(const std::string& qjf, const std::filesystem::path& output, int kind);
  // The bytes as the output file; false, after the access message, with code 5.
  bool write_file(const std::filesystem::path& output, std::string_view bytes);

  bool fail(int code);
  void log_line(std::string_view text);
  void log_pair(std::string_view label, std::string_view value);

  batch_settings settings_;
  std::ofstream log_file_;
  std::string log_text_;
  bool ended_ = false;
  int input_kind_ = batch_qjf;
  int files_tried_ = 0;
  int files_converted_ = 0;
  int error_code_ = batch_ok;
  std::string word_error_text_;
};
