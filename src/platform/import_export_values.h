#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where speech text is sent when "MathSpeechUseLink" is 1, and the default of "SpeechDefaultLink";
// the text is appended percent-encoded after "text=".
inline constexpr std::string_view builtin_speech_link = "http://speech.velmorant.example/?url=QTrel&dir=en&text=";

// The import/export option values the engine and the converters read, with the defaults of a
// fresh install: the value block of the options record (profile section "ImpExpOptions") and its
// style-set folder setting. The application's options record owns them and copies them here
// whenever it loads or changes them; every converter, exporter, importer and clipboard writer
// works on a copy taken when it starts. The short members keep only 16 bits of what is stored.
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

  int eps_rgb_color = 0;                // "EPSRGBColor": RGB instead of CMYK
  int eps_by_char = 1;                  // "EPSByChar": strings by character, not by word
  int eps_include_tiff = 1;             // "EPSIncludeTIFF": TIFF preview
  int eps_include_mathml = 0;           // "EPSIncludeMathML"
  int eps_use_min_bounding_box = 1;     // "EPSUseMinBoundingBox": EPS, PDF and bitmaps
  int mathml_exp_qjf_anno = 1;          // "MathMLExpQJFAnno": own-text annotation
  int mathml_exp_tex_anno = 0;          // "MathMLExpTeXAnno"
  int mathml_imp_use_math_block_for_ms_word = 0;  // "MathMLImpUseMathBlockForMSWord": an export option
  int mathml_imp_all_mathtags = 1;      // "MathMLImpAllMathtags": open every <math> block
  int mathml_imp_qjf_anno = 1;          // "MathMLImpQJFAnno": use an own-text annotation
  int mathml_imp_tex_anno = 0;          // "MathMLImpTexAnno": use a TeX annotation instead
  int mathml_imp_ignore_dtd_path = 1;   // "MathMLImpIgnoreDTDPath"
  int svg_export_embed_qj_fonts = 1;    // "SVGExportEmbedQJFonts"
  int svg_export_xml_header = 1;        // "SVGExportXMLHeader"
  int latex_exp_qjf_anno = 1;           // "LaTeXExpQJFAnno"
  int latex_imp_all_blocks = 1;         // "LaTeXImpAllBlocks": open every TeX block
  int latex_imp_qjf_anno = 1;           // "LaTeXImpQJFAnno"
  int mathtype_imp_mathml = 0;          // "MathTypeImpMathML": prefer MathType's MathML data
  int mathtype_imp_mtef = 1;            // "MathTypeImpMTEF": prefer MathType's native data
  int clipboard_wmf = 1;                // "ClipboardWMF"
  int clipboard_bitmap = 1;             // "ClipboardBITMAP": PNG and bitmap
  int png_white_background = 0;         // "PNGWhiteBackground" instead of transparent
  int clipboard_ole = 1;                // "ClipboardOLE"
  int clipboard_text = 0;               // "ClipboardText": a text form of the equation
  short clipboard_text_idx = 2;         // "ClipboardTextIdx": which text form
  short ole_format2 = 0;                // "OLE_Format2": 0 font-based, 1 bitmap-based vector pictures
  int ascii_math_omit_asterisk = 0;     // "AsciiMathOmitAsterisk"
  short math_speech_use_link = 0;       // "MathSpeechUseLink": 0 voice, 1 builtin_speech_link, 2 the link below
  std::string speech_default_link{builtin_speech_link};  // "SpeechDefaultLink"
};

}  // namespace platform
