#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where speech text is sent when "MathSpeechUseLink" is 1, and the default of "SpeechDefaultLink";
// the text is appended percent-encoded after "text=".
inline constexpr std::string_view builtin_speech_link = "http://speech.velmorant.example/?url=QTrel&dir=en&text=";

// The value block of the import/export options (profile section "ImpExpOptions"): every
// converter, exporter, importer and clipboard writer copies it when it starts and works on its
// copy. Members are named as their profile keys and listed in the record's order; the short
// members keep only 16 bits of what is stored.
struct ImpExpOptionValues {
  int CompactFormat = 1;             // short command names in the converters' output
  int EPSRGBColor = 0;               // EPS in RGB instead of CMYK
  int EPSByChar = 1;                 // EPS strings by character, not by word
  int EPSIncludeTIFF = 1;            // TIFF preview in EPS
  int EPSIncludeMathML = 0;          // MathML data in EPS
  short MathMLExpFormat = 2;         // MathML export format, list index
  short MathMLExpEntity = 0;         // MathML output entity, list index
  int MathMLExpQJFAnno = 1;          // MathML export: own-text annotation
  int MathMLExpTeXAnno = 0;          // MathML export: TeX annotation
  int MathMLExpContentMarkup = 0;    // content markup where possible
  int MathMLExpHTMLHeader = 1;       // HTML header for browsers
  int MathExpWarningComment = 1;     // MathML export: warning comments where they happened
  int MathMLImpUseMathBlockForMSWord = 0;  // an export option despite its key: <math> block only
  int MathMLImpIndentOutput = 1;     // MathML export: format and indent
  int MathMLImpMinimizeAttr = 1;     // MathML export: fewest mathvariant and mathsize attributes
  int MathMLImpAllMathtags = 1;      // MathML import: open every <math> block
  int MathMLImpQJFAnno = 1;          // MathML import: use an own-text annotation
  int MathMLImpTexAnno = 0;          // MathML import: use a TeX annotation instead of the markup
  int MathMLImpIgnoreDTDPath = 1;    // MathML import: ignore DTD paths on the internet
  int SVGExportEmbedQJFonts = 1;     // SVG: embed the program's fonts used
  int SVGExportXMLHeader = 1;        // SVG: XML declaration
  int EPSUseMinBoundingBox = 1;      // EPS, PDF and bitmaps: minimum bounding box
  int LaTeXExpQJFAnno = 1;           // LaTeX export: own-text annotation
  int LaTeXExpWarningComment = 1;    // LaTeX export: warning comments
  int LaTeXExpDocumentClass = 1;     // LaTeX export: \documentclass
  short LaTeXExpMathStyle = 0;       // 0 inline $...$, 1 display \[...\]
  short LaTeXExpNewLine = 0;         // 0 LF, 1 CR, 2 CR LF
  int LaTeXExpPackages = 0;          // bit set of the chosen packages
  int LaTeXImpAllBlocks = 1;         // LaTeX import: open every TeX block
  int LaTeXImpQJFAnno = 1;           // LaTeX import: own-text annotation first
  int MathTypeImpMathML = 0;         // MathType: prefer its MathML data
  int MathTypeImpMTEF = 1;           // MathType: prefer its native data
  int ClipboardWMF = 1;              // clipboard: metafile
  int ClipboardBITMAP = 1;           // clipboard: PNG and bitmap
  int PNGWhiteBackground = 0;        // PNG: white instead of transparent background
  int ClipboardOLE = 1;              // clipboard: embedded object
  int ClipboardText = 0;             // clipboard: a text form of the equation
  short ClipboardTextIdx = 2;        // which text form the clipboard gets
  short OLE_Format2 = 0;             // 0 font-based, 1 bitmap-based vector pictures
  short AsciiMathDelimiter = 0;      // AsciiMath delimiter type, list index
  int AsciiMathOmitAsterisk = 0;     // AsciiMath import: no dot for "*"
  short MathSpeechReadByWord = 1;    // speech: variables and text by word
  short MathSpeechReadByWholeNumber = 1;  // speech: numbers whole
  short MathSpeechAllEndClause = 0;  // speech: "end" clause for every nested block
  short MathSpeechEndClause = 0;     // speech: "end" clause after the last inner block
  short MathSpeechDashBetween = 1;   // speech: dash between the words of a multi-word name
  short MathSpeechUseLink = 0;       // 0 the platform's voice, 1 builtin_speech_link, 2 SpeechDefaultLink
  std::string SpeechDefaultLink{builtin_speech_link};  // speech page the text is appended to
};

// The import/export option values the engine reads: the value block and the style-set folder
// setting of the options record, copied here by the application whenever it loads or changes them.
struct import_export_values : ImpExpOptionValues {
  int use_default_path_style_set = 0;  // "UseDefaultPathStyleSet"
  std::string default_path_style_set;  // "DefaultPathStyleSet"
};

}  // namespace platform
