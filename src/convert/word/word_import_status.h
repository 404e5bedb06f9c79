#pragma once

#include <string>
#include <vector>

// The outcome of one Word import: an error code with its fixed text, and, when the log flag is 1,
// the log lines the batch converter writes into its log.
class CWordImportStatus {
 public:
  explicit CWordImportStatus(int logFlag) : logFlag(logFlag) {}

  // The text of a code 0 to 18; the empty text for any other value.
  static std::string GetErrorText(int code);
  // Every line followed by "\n".
  std::string GetLogText() const;

  void AddConvertLine(const std::string& path);
  void AddRenameLines(const std::string& oldPath, const std::string& newPath);
  void AddOutputLine(const std::string& path);
  void AddMessage(const std::string& text);

  int code = 0;
  int logFlag = 0;
  std::vector<std::string> lines;

 private:
  void Add(std::string line);
};

// The codes a Word import sets.
inline constexpr int word_error_memory = 1;
inline constexpr int word_error_not_compound = 2;
inline constexpr int word_error_create_file = 3;
inline constexpr int word_error_open_file = 4;
inline constexpr int word_error_write = 5;
inline constexpr int word_error_read = 6;
inline constexpr int word_error_create_folder = 7;
inline constexpr int word_error_unzip = 8;
inline constexpr int word_error_xml = 10;
inline constexpr int word_error_not_word = 11;
inline constexpr int word_error_format = 13;
inline constexpr int word_error_complex = 14;
inline constexpr int word_error_no_native = 15;
inline constexpr int word_error_no_equation = 16;
inline constexpr int word_error_exists = 17;
inline constexpr int word_error_output_limit = 18;

// The messages of equations and pictures passed over.
inline constexpr const char* word_message_ole = "This OLE format is not supported";
inline constexpr const char* word_message_mathtype = "This MathType version is not supported";
inline constexpr const char* word_message_image = "This Image file format is not supported";
inline constexpr const char* word_message_office_math = "This MS Word Equation is not supported";
// A footnotes, endnotes, comments, header or footer part that is named but cannot be read.
inline constexpr const char* word_message_part = "This part of the document is not readable";
