// The LaTeX reader's frame: finding the math, setting up the tree and the styles, counting.
#include "convert/import/cml_latex.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "convert/import/cml_latex_tables.h"
#include "convert/import/cml_reader_styles.h"
#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_report.h"

namespace {

// Longer texts are refused rather than read: every reader of outside text caps its input.
constexpr std::size_t max_latex_length = 1 << 20;

// A brace counts unless a single backslash escapes it.
bool counts_as_brace(const std::string& text, std::size_t position) {
  if (position == 0 || text[position - 1] != '\\') return true;
  return position >= 2 && text[position - 2] == '\\';
}

// The brace balance (opening less closing) of text[begin, end).
int brace_balance(const std::string& text, std::size_t begin, std::size_t end) {
  int balance = 0;
  for (std::size_t at = begin; at < end; ++at) {
    if (text[at] == '{' && counts_as_brace(text, at)) ++balance;
    if (text[at] == '}' && counts_as_brace(text, at)) --balance;
  }
  return balance;
}

// The first math opening at or after `from`, with its place: where two openings start at one place, the
// earlier row ("$$" before "$"). Only the bytes that begin an opening are looked at.
const latex_delimiter_row* next_math_opening(const std::string& text, std::size_t from, std::size_t& at) {
  const auto rows = latex_math_delimiters();
  // Looked up by byte: find_first_of searches the set anew at every byte of the text.
  static const std::array<bool, 256> first_bytes = [rows] {
    std::array<bool, 256> bytes{};
    for (const latex_delimiter_row& row : rows) bytes[static_cast<unsigned char>(row.opening.front())] = true;
    return bytes;
  }();
  const std::string_view view(text);
  for (at = from; at < view.size(); ++at) {
    if (!first_bytes[static_cast<unsigned char>(view[at])]) continue;
    for (const latex_delimiter_row& row : rows) {
      if (view.substr(at).starts_with(row.opening)) return &row;
    }
  }
  return nullptr;
}

// Comments go to their line end; a line end becomes a blank so that words on two lines stay two words.
void strip_comments(std::string& math) {
  // One test per byte, not a search of the set at every byte as find_first_of makes.
  if (std::ranges::none_of(math, [](char c) { return c == '%' || c == '\r' || c == '\n'; })) return;
  std::string kept;
  kept.reserve(math.size());
  for (std::size_t at = 0; at < math.size(); ++at) {
    const char c = math[at];
    if (c == '%' && (at == 0 || math[at - 1] != '\\')) {
      while (at < math.size() && math[at] != '\n' && math[at] != '\r') ++at;
      if (at < math.size()) kept += ' ';
      continue;
    }
    kept += (c == '\r' || c == '\n') ? ' ' : c;
  }
  math = std::move(kept);
}

// The value of a header comment key: up to the first line end after it; empty without one.
std::string comment_value(const std::string& math, std::string_view key) {
  const std::size_t found = math.find(key);
  if (found == std::string::npos) return {};
  const std::size_t start = found + key.size();
  std::size_t end = math.find("\r\n", start);
  if (end == std::string::npos) end = math.find('\r', start);
  if (end == std::string::npos) end = math.find('\n', start);
  if (end == std::string::npos) return {};
  return math.substr(start, end - start);
}

// The style table of fresh settings. Every reading makes it: the usual target's is made once.
bool fill_fresh_styles(CMlConversionContext& context, const CMlPreference& fresh, const ImportParams& params,
                       std::array<CMlAttribute, 11>& styles) {
  static const ImportParams usual;
  static const std::optional<std::array<CMlAttribute, 11>> usual_styles =
      []() -> std::optional<std::array<CMlAttribute, 11>> {
    CMlConversionContext scratch;
    CMlPreference settings;
    settings.InitSetting(usual.platform, usual.version);
    std::array<CMlAttribute, 11> made;
    if (!FillReaderStyles(scratch, settings, usual.platform, made)) return std::nullopt;
    return made;
  }();
  if (params.platform != usual.platform || params.version != usual.version || !usual_styles) {
    return FillReaderStyles(context, fresh, params.platform, styles);
  }
  styles = *usual_styles;
  return true;
}

}  // namespace

CMlLatex::CMlLatex(const ImportParams* params) : CMlImportReader(params) {}

bool CMlLatex::OutputQjf(std::string& out) const {
  // The writers read the target's symbol range and the preferences while they write.
  ShareSettings();
  const std::string content = root->GenerateQjf(&params);
  if (root->GetChildCount() == 0 || content.empty()) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::OutputQjf") != 0;
  }
  OutputQjfAround(content, out);
  return true;
}

bool CMlLatex::TargetKnowsOffsets() const {
  return (params.platform == platform_windows && params.version >= 370) ||
         (params.platform == platform_mac && params.version >= 570);
}

bool CMlLatex::FindMath(const std::string& text, std::string& math, int& mathKind, int n, bool stripComments,
                        bool countOnly, int* piecesFound) const {
  if (n < 1) return ReportConverterError(context, cml_error_qjf_not_found, "CMlLatex::FindMath") != 0;
  std::size_t search = 0;
  std::size_t mathBegin = 0;
  std::size_t mathEnd = 0;
  int kind = 0;
  for (int piece = 1; piece <= n; ++piece) {
    std::size_t opening = 0;
    const latex_delimiter_row* found = next_math_opening(text, search, opening);
    if (found == nullptr) return ReportConverterError(context, cml_error_qjf_not_found, "CMlLatex::FindMath") != 0;
    mathBegin = opening + found->opening.size();
    std::size_t closing = text.find(found->closing, std::max(mathBegin, opening + 1));
    int balance = closing == std::string::npos ? 0 : brace_balance(text, mathBegin, closing);
    while (closing != std::string::npos && balance != 0) {
      const std::size_t next = text.find(found->closing, closing + 1);
      if (next != std::string::npos) balance += brace_balance(text, closing, next);
      closing = next;
    }
    if (closing == std::string::npos) {
      return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::FindMath") != 0;
    }
    mathEnd = closing;
    kind = found->kind;
    search = closing + found->closing.size();
    if (piecesFound != nullptr) *piecesFound = piece;
  }
  if (countOnly) return true;
  math = text.substr(mathBegin, mathEnd - mathBegin);
  if (stripComments) strip_comments(math);
  mathKind = kind;
  return true;
}

bool CMlLatex::ReadLatex(const std::string& utf8, bool& handToTex, std::string& tex) {
  handToTex = false;
  tex.clear();
  joinedRuns.clear();
  if (!StartTree()) return ReportConverterError(context, cml_error_qjf_version, "CMlLatex::ReadLatex") != 0;
  if (!fill_fresh_styles(context, *preference, params, styles)) return false;
  if (utf8.size() > max_latex_length) {
    return ReportConverterError(context, cml_error_illegal_latex, "CMlLatex::ReadLatex") != 0;
  }
  // The text comes as UTF-8, as every outside text does; the tree holds the engine's 8-bit text, and
  // wide text for a character beyond it.
  const std::string text = ReaderTextKeepingWide(utf8);
  ShareSettings();

  const int piece = params.readerOption < 1 ? 1 : params.readerOption;
  std::string math;
  int kind = 0;
  if (!FindMath(text, math, kind, piece, true, false)) {
    if (piece != 1 || !FindMath("$" + text + "$", math, kind, 1, true, false)) return false;
  }
  // "$$" math is display math like "\[": read here rather than handed to the weaker TeX dialect.
  displayMode = kind == 0 ? 1 : kind;
  root->attribute = styles[2];
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
  // The group style says nothing of its own: characters and symbols take the defaults of their class
  // unless a command sets a style.
  CMlAttribute style;
  if (!ReadGroup(math, style, root.get(), 2, false, true)) return false;
  // An empty formula is the empty equation, one empty box, as the MathML reader makes it.
  if (root->GetChildCount() == 0) root->AppendChild(std::make_unique<CMlBox>());
  preference.AddColor(0xFFFFFF, params.platform);
  return true;
}

bool CMlLatex::GetQjfData(const std::string& text, std::string& translator, std::string& qjf, std::string& tex,
                          bool& isTex, std::string& texMath) {
  isTex = false;
  texMath.clear();
  const int piece = params.readerOption < 1 ? 1 : params.readerOption;
  std::string math;
  int kind = 0;
  if (!FindMath(text, math, kind, piece, false, false)) {
    if (piece != 1 || !FindMath("$" + text + "$", math, kind, 1, false, false)) return false;
  }
  translator = comment_value(math, "%Translator ");
  qjf = comment_value(math, "%Velmorant ");
  tex = comment_value(math, "%TeX ");
  return true;
}

bool CMlLatex::CountEquations(const std::string& text, std::uint16_t& count, bool retry) {
  std::string unused;
  int kind = 0;
  int found = 0;
  FindMath(text, unused, kind, 0xFFFF, true, true, &found);
  if (found == 0 && retry && FindMath("$" + text + "$", unused, kind, 1, true, true)) found = 1;
  count = static_cast<std::uint16_t>(found);
  return true;
}
