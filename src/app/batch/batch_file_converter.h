#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/batch/cbatch_convert.h"

class ceqn_editor;
class CDibImage;

// The conversion of one input of a batch run: the reader its extension names brings it to the own
// text, the run's style set is applied and the writer of the target (or input) kind makes the
// output's bytes. It touches no file but its input and keeps everything it finds in itself, so that
// inputs of one run convert side by side; the run writes the bytes and the log.
class batch_file_converter {
 public:
  explicit batch_file_converter(const batch_settings& settings) : settings_(settings) {}

  // Reads the input by its (accepted, lower-case) extension; true when the output's bytes were made.
  bool Convert(const std::filesystem::path& input, std::string_view extension);

  int error_code() const { return error_code_; }
  int input_kind() const { return input_kind_; }
  // A read failed on a file error: the run shows the access message in the file's turn.
  bool access_message() const { return access_message_; }
  std::string& output() { return output_; }

  // The equation through the style set and the writer of the target (or input) kind.
  bool WriteOutput(std::string qjf);
  // Replaces the text by the document with the named style set's settings.
  bool ApplyStyleSet(std::string& qjf);
  // The own text packed and made printable, as outputs carry it.
  bool PackEquationData(std::string_view qjf, std::string& data);

 private:
  using reader = bool (batch_file_converter::*)(const std::filesystem::path& input);
  // A writer gets the loaded equation and its own text.
  using writer = bool (batch_file_converter::*)(ceqn_editor& equation, const std::string& qjf);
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
  bool ReadQjfFile(const std::filesystem::path& input);
  bool ReadPdfFile(const std::filesystem::path& input);
  bool ReadMetafileFile(const std::filesystem::path& input);
  bool ReadBmpFile(const std::filesystem::path& input);
  bool ReadJpegFile(const std::filesystem::path& input);
  bool ReadGifFile(const std::filesystem::path& input);
  bool ReadPngFile(const std::filesystem::path& input);
  bool ReadSvgFile(const std::filesystem::path& input);
  bool ReadMathMLFile(const std::filesystem::path& input);
  bool ReadLatexFile(const std::filesystem::path& input);
  bool ReadAsciiMathFile(const std::filesystem::path& input);
  bool ReadSpeechFile(const std::filesystem::path& input);
  // A ".txt" file: LaTeX first when the text looks like LaTeX, else AsciiMath first; the other
  // reader when the first fails.
  bool ReadTextFile(const std::filesystem::path& input);
  // The own text of printable packed data; false with code 2 or 4.
  bool UnpackEquationData(std::string_view printable, std::string& qjf);
  bool unpack_blob(std::string_view packed, std::string& qjf);
  // The whole file; false, with the access message asked for, with code 3.
  std::optional<std::string> read_input(const std::filesystem::path& input);
  bool read_picture_data(const std::filesystem::path& input, bool (*read)(const std::filesystem::path&, std::string&));

  // Writers (batch_writers.cpp).
  bool WriteQjfFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteWmfFile(ceqn_editor& equation, const std::string& qjf);
  bool WritePdfFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteBmpFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteJpegFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteGifFile(ceqn_editor& equation, const std::string& qjf);
  bool WritePngFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteSvgFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteMathMLFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteAmsLatexFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteLatexFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteMediaWikiFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteTexFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteAsciiMathFile(ceqn_editor& equation, const std::string& qjf);
  bool WriteSpeechFile(ceqn_editor& equation, const std::string& qjf);
  // The equation of the text in a new editor, laid out at `view_rate` when given; null with code 4.
  std::unique_ptr<ceqn_editor> LoadEquation(std::string_view qjf,
                                            std::optional<std::uint32_t> view_rate = std::nullopt);
  bool RenderBitmap(ceqn_editor& equation, CDibImage& image);
  bool write_raster(ceqn_editor& equation, const std::string& qjf, int kind);
  bool write_text(const std::string& qjf, int kind);
  // The output's bytes; the run writes them.
  bool keep_output(std::string_view bytes);

  bool fail(int code);

  const batch_settings& settings_;
  int input_kind_ = batch_qjf;
  int error_code_ = batch_ok;
  bool access_message_ = false;
  std::string output_;
};
