#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The conversions paste asks of the layers above it (markup and TeX readers). The conversion
// layer registers them at start; an entry left empty answers false, as a conversion that failed.

// What every import conversion gets.
struct conversion_info {
  std::int32_t compact_format = 1;
  std::int32_t version = 842;
  std::int32_t omit_asterisk = 0;  // AsciiMath and speech: "AsciiMathOmitAsterisk"
};

// Whether a conversion succeeded and, when it did not, its message and the method that failed.
struct conversion_result {
  bool ok = false;
  std::string error_text;
  std::string error_method;
};

// The own text of a conversion's result in `out`.
using text_conversion = conversion_result (*)(std::string_view in, std::string& out, const conversion_info& info);
// LaTeX: on success a set `retry` asks the caller to convert `replacement` instead.
using latex_conversion = conversion_result (*)(std::string_view in, std::string& out, const conversion_info& info,
                                               bool& retry, std::string& replacement);
using text_test = bool (*)(std::string_view text);

struct import_conversions {
  text_conversion mathtype = nullptr;
  latex_conversion latex = nullptr;
  text_conversion mathml = nullptr;  // `in` is UTF-8
  text_conversion asciimath = nullptr;
  text_conversion speech = nullptr;
  text_test is_latex = nullptr;
  // The TeX parser: a whole document's own text for the TeX text.
  text_conversion tex = nullptr;
};

void register_import_conversions(const import_conversions& conversions);
const import_conversions& current_import_conversions();

// Installs other conversions for its own lifetime (tests) and puts the previous ones back.
class import_conversions_override {
 public:
  explicit import_conversions_override(const import_conversions& replacement);
  ~import_conversions_override();
  import_conversions_override(const import_conversions_override&) = delete;
  import_conversions_override& operator=(const import_conversions_override&) = delete;

 private:
  import_conversions previous_;
};
