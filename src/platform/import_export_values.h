#pragma once

#include <string>

namespace platform {

// The import/export option values the engine and the converters read, with the defaults of a
// fresh install. The application's options record owns them and copies them here whenever it
// loads or changes them.
struct import_export_values {
  int compact_format = 1;              // "CompactFormat": short command names in the settings text
  int use_default_path_style_set = 0;  // "UseDefaultPathStyleSet"
  std::string default_path_style_set;  // "DefaultPathStyleSet"

  short mathml_exp_format = 2;          // "MathMLExpFormat": 0 bare, 1 "m:" prefix, 2 default namespace
  short mathml_exp_entity = 0;          // "MathMLExpEntity"
  int mathml_exp_content_markup = 0;    // "MathMLExpContentMarkup"
  int mathml_exp_html_header = 1;       // "MathMLExpHTMLHeader"
  int math_exp_warning_comment = 1;     // "MathExpWarningComment"
  int mathml_imp_indent_output = 1;     // "MathMLImpIndentOutput"
  int mathml_imp_minimize_attr = 1;     // "MathMLImpMinimizeAttr"
  int latex_exp_warning_comment = 1;    // "LaTeXExpWarningComment"
  int latex_exp_document_class = 1;     // "LaTeXExpDocumentClass"
  short latex_exp_math_style = 0;       // "LaTeXExpMathStyle": 0 inline, 1 display
  short latex_exp_new_line = 0;         // "LaTeXExpNewLine": 0 LF, 1 CR, 2 CR LF
  int latex_exp_packages = 0;           // "LaTeXExpPackages": package bits
  short ascii_math_delimiter = 0;       // "AsciiMathDelimiter"
  short math_speech_read_by_word = 1;           // "MathSpeechReadByWord"
  short math_speech_read_by_whole_number = 1;   // "MathSpeechReadByWholeNumber"
  short math_speech_all_end_clause = 0;         // "MathSpeechAllEndClause"
  short math_speech_end_clause = 0;             // "MathSpeechEndClause": 0 whenever the above is 0
  short math_speech_dash_between = 1;           // "MathSpeechDashBetween"
};

}  // namespace platform
