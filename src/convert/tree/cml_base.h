#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_params.h"
#include "core/mypool.h"

class CMlTemplate;
class CMlXMLDocument;
class CMlXMLElement;

// Node kinds; classes not listed keep 0.
inline constexpr int cml_kind_top_equation = 1;
inline constexpr int cml_kind_multi_line = 2;
inline constexpr int cml_kind_box = 3;
inline constexpr int cml_kind_symbol = 4;
inline constexpr int cml_kind_space = 5;
inline constexpr int cml_kind_fence = 6;
inline constexpr int cml_kind_accent = 7;
inline constexpr int cml_kind_under_over = 8;
inline constexpr int cml_kind_character = 9;
inline constexpr int cml_kind_script = 10;
inline constexpr int cml_kind_multi_script = 11;
inline constexpr int cml_kind_fraction = 12;
inline constexpr int cml_kind_align = 13;

// The root of every conversion node: its style, its link to the holding template and the
// writers of every target, which write nothing here. Every conversion builds and drops a tree of
// small nodes, so nodes are node blocks of the thread's pool.
class CMlBase : public mypool_object {
 public:
  CMlBase() = default;
  virtual ~CMlBase() = default;
  CMlBase(const CMlBase&) = delete;
  CMlBase& operator=(const CMlBase&) = delete;

  // The writers. false (or the empty text after a report) means the conversion failed.
  virtual bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup,
                              bool wrapInRow, const MathMLExportParams* params);
  // The own text of the node and all it holds.
  std::string GenerateQjf(const ImportParams* params);
  // Appends the own text to out, so that a whole tree is written into one text.
  virtual void AppendQjf(std::string& out, const ImportParams* params);
  // level: 1 base, 2 script, 3 and more a script of a script.
  virtual void PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                    const double& scriptScriptSize, const std::string& scriptScriptSizeUnit);
  virtual std::string GenerateLatex(const LatexExportParams* params);
  virtual std::string GenerateAsciiMath(const AsciiMathExportParams* params);
  virtual std::string GenerateWolframAlpha(const AsciiMathExportParams* params);
  virtual std::string GenerateMathSpeech(const SpeechExportParams* params);
  virtual void SetColor(int rgb, int colorId, bool apply);
  virtual void NormalizeStyle();
  // The spoken form of a character together with its class (1 digit, 2 letter, 0 other), which
  // decides whether a row joins it to its neighbour. Characters override it; other nodes speak
  // as GenerateMathSpeech with class 0.
  virtual std::string GenerateMathSpeechChar(const SpeechExportParams* params, int& charClass);

  // The attribute of the nearest ancestor with an explicit style.
  const CMlAttribute& GetInheritedAttribute() const;
  void CompareWithInherited(bool& colorDiffers, bool& sizeDiffers, bool& variantDiffers,
                            bool withStyleIndex) const;

  static std::string Parenthesize(const std::string& text);
  static std::string TrimBlanks(const std::string& text);
  static std::string StripParensAndTrim(const std::string& text);
  static std::string GetSpeechSeparator(const SpeechExportParams* params);
  static std::string PadSpeechWords(const std::string& text, const SpeechExportParams* params, int blankSides);
  // The closing words of a spoken construct: the words after a blank when every clause is closed, else ",".
  static std::string EndClause(const std::string& words, const SpeechExportParams* params);
  // A construct the target cannot show: the warning, and the empty text.
  static std::string NotConverted(CMlConversionContext& context, std::string_view construct);
  // A construct the target has no notation for: the warning, and its content as the target writes it.
  static std::string ContentOnly(CMlConversionContext& context, std::string_view construct, std::string content);
  // AsciiMath's group around a box's text; an empty box is "()", which the readers take as an empty group.
  static std::string AsciiMathGroup(const std::string& text);
  // The same for LaTeX: the warning comment when comments are on, else the empty text.
  static std::string NotConvertedLatex(std::string_view construct, const LatexExportParams* params);

  // MathML style and character writers.
  // A new element of that name, appended to the parent.
  static CMlXMLElement AppendElement(CMlXMLDocument& doc, const CMlXMLElement& parent, std::string_view name);
  static void AppendCharacter(const std::string& name, CMlXMLDocument& doc, const CMlXMLElement& element);
  static void AppendWarningComment(const std::string& text, int number, CMlXMLDocument& doc,
                                   const CMlXMLElement& element);
  std::string GetColorText() const;
  std::string GetSizeText() const;
  std::string GetVariantText() const;
  static CMlXMLElement OpenContentWrapper(bool contentMarkup, CMlXMLDocument& doc, const CMlXMLElement& parent);
  CMlXMLElement OpenStyleElement(bool contentMarkup, CMlXMLDocument& doc, const CMlXMLElement& parent) const;

  // Own-text style lists, appended to out. listKind: 0 characters, 1 templates, 2 a template's Mac style list.
  void AppendQjfStyle(std::string& out, const ImportParams* params, int listKind, bool withSize) const;
  static void AppendQjfStyleOf(std::string& out, const ImportParams* params, const CMlAttribute& attribute,
                               int listKind, bool withSize);
  void AppendQjfTemplateStyle(std::string& out, const ImportParams* params) const;
  // Appends \T, the template's style, "(" and its number; the caller writes the rest.
  void AppendQjfTemplateHead(std::string& out, const ImportParams* params, int number) const;

  // LaTeX style writers.
  // A single sign that TeX spaces by its class (=, +, <, ...) and that stays bare in LaTeX.
  static bool IsLatexOperatorText(std::string_view text);
  // A text that ends in a control word ("\\ldots") ends in a space, or a letter written after it would
  // join the word ("\\ldotsy").
  static bool EndsInControlWord(std::string_view text);
  static std::string WrapLatexArgument(const std::string& text, int kind);
  static std::string GetPackageAdvice(std::uint32_t bits);
  static std::string FormatLatexComment(std::string_view first, std::string_view second, std::string_view newline);
  std::string ApplyLatexStyle(const std::string& text, const LatexExportParams* params) const;
  // A construct LaTeX has no notation for: NotConvertedLatex's warning and comment, then its content in
  // this node's style.
  std::string ContentOnlyLatex(std::string_view construct, const std::string& content,
                               const LatexExportParams* params) const;
  static double latex_unit_factor(std::string_view unit);

  // The kind last: a node's own fields start in the padding after it.
  CMlTemplate* parent = nullptr;
  CMlAttribute attribute;
  int kind = 0;
};
