#include "convert/export/cml_qjf_reader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/export/cml_qjf_template_table.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_report.h"
#include "model/tree/template_ids.h"

namespace {

// Deeper nesting than any editor can make; it bounds the recursion of readers and writers.
constexpr int max_content_depth = 200;
// A level of content takes at most a template's and a box's braces; deeper braces are refused
// before any group is read.
constexpr int max_brace_depth = 4 * max_content_depth;

// The mathStyle values of "\MSH" with the parameters 3, 4 and 5.
int hint_math_style(int parameter) { return parameter >= 3 && parameter <= 5 ? parameter + 1 : -1; }

// The text without its line ends. Sixteen bytes are stored at a time, and a line end among them
// stores the bytes after it again one place back: what a store writes past the next line end is
// overwritten by the store after it. A store reads up to 32 bytes ahead; the rest goes a byte at a
// time, each byte written and the end moved on past the kept ones. `data` has room for the text;
// gives the kept length.
std::size_t strip_line_ends(std::string_view text, char* const data) {
  std::size_t kept = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 32 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    auto lineEnds =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(data + kept), block);
    unsigned start = 0;
    while (lineEnds != 0) {
      const auto end = static_cast<unsigned>(std::countr_zero(lineEnds));
      kept += end - start;
      start = end + 1;
      lineEnds &= lineEnds - 1;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(data + kept),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + start)));
    }
    kept += 16 - start;
  }
#endif
  for (; i < text.size(); ++i) {
    const char c = text[i];
    data[kept] = c;
    kept += c != '\r' && c != '\n' ? 1 : 0;
  }
  return kept;
}

// The group of the kind after the first occurrence of the key; "" when there is none.
std::string_view group_after(std::string_view text, std::string_view key, int kind) {
  std::size_t position = text.find(key);
  if (position == std::string_view::npos) return {};
  position += key.size();
  return CMlQjfReader::GroupView(text, position, kind);
}

// The first occurrence of the content key, given the settings block [blockStart, blockEnd) and
// where it holds the key. The key holds no brace, so no occurrence runs into the block from the
// brace before it or out of it past the brace after it.
std::size_t find_content_key(std::string_view text, std::string_view content_key, std::size_t blockStart,
                             std::size_t blockEnd, std::size_t keyInBlock) {
  const std::size_t before = text.substr(0, blockStart).find(content_key);
  if (before != std::string_view::npos) return before;
  if (keyInBlock != std::string_view::npos) return blockStart + keyInBlock;
  return text.find(content_key, blockEnd);
}

}  // namespace

CMlQjfReader::CMlQjfReader(const CMlQjfReaderForm& form, short warningComment)
    : form(form), warningComment(warningComment) {}

CMlQjfReader::~CMlQjfReader() = default;

bool CMlQjfReader::ReadQjf(const std::string& ownText) {
  // The bytes are written before they are read, so they are not cleared first.
  textBytes = std::make_unique_for_overwrite<char[]>(ownText.size());
  text = std::string_view(textBytes.get(), strip_line_ends(ownText, textBytes.get()));
  context.preference = nullptr;
  equation.reset();
  preference = CMlSharedPreference();
  information.reset();
  groupEnds.clear();
  information = std::make_unique<CMlInformation>();
  equation = std::make_unique<CMlTopEquation>();
  ClearMatrixLines();
  if (!BracesWithin(text, max_brace_depth)) return Fail(cml_error_illegal_qjf, "ReadContent");

  const std::string_view creator = group_after(text, "\\CREATOR", 1);
  if (creator.empty()) return Fail(cml_error_illegal_qjf, "ReadQjf");
  const std::size_t lastBlank = creator.rfind(' ');
  const std::size_t blankBefore = lastBlank == std::string::npos || lastBlank == 0
                                      ? std::string::npos
                                      : creator.rfind(' ', lastBlank - 1);
  if (blankBefore == std::string::npos) return Fail(cml_error_illegal_qjf, "ReadQjf");
  const std::string_view platformWord = creator.substr(blankBefore + 1, lastBlank - blankBefore - 1);
  const std::string versionWord(creator.substr(lastBlank + 1));
  if (platformWord == "Win") {
    platform = platform_windows;
  } else if (platformWord == "Mac") {
    platform = platform_mac;
  } else {
    return Fail(cml_error_qjf_version, form.textTarget ? "ReadQjf" : "ReadQjf 1");
  }
  if (!information->SetVersionFromText(platform, versionWord)) {
    return Fail(cml_error_qjf_version, form.textTarget ? "ReadQjf" : "ReadQjf 2");
  }
  version = information->GetVersion();
  if (version == 0) return Fail(cml_error_qjf_version, form.textTarget ? "ReadQjf" : "ReadQjf 3");

  const std::string_view settings = group_after(text, "\\SETTING", 2);
  if (settings.empty()) return Fail(cml_error_illegal_qjf, "ReadQjf");
  std::size_t contentKeyInBlock = std::string_view::npos;
  if (!ReadSettings(settings, contentKeyInBlock)) return false;
  // The text writers size their output by the preferences; the MathML writer does not.
  if (form.textTarget) context.preference = &preference;

  const std::size_t blockStart = static_cast<std::size_t>(settings.data() - text.data());
  std::size_t position =
      find_content_key(text, content_key, blockStart, blockStart + settings.size(), contentKeyInBlock);
  if (position == std::string_view::npos) return Fail(cml_error_illegal_qjf, "ReadQjf");
  IndexGroups(position);
  const IndexedText indexed(*this);
  position += content_key.size();
  const std::string_view content = GroupView(text, position, 2);
  if (content.empty()) return Fail(cml_error_illegal_qjf, "ReadQjf");
  PrepareContent();

  double size0 = 0;
  std::string unit0;
  int rgb0 = 0;
  if (!MakeBaseStyles(size0, unit0, rgb0)) return false;

  CMlAttribute root;
  root.explicitStyle = true;
  root.size = size0;
  if (!form.textTarget) root.sizeUnit = unit0;
  root.color = rgb0;
  root.colorId = 0;
  root.styleBits = 0;
  root.SetFontIndex(-1);
  equation->attribute = root;

  depth = 0;
  if (!ReadContent(content, equation.get())) return false;

  double size1 = 0;
  double size2 = 0;
  std::string unit1;
  std::string unit2;
  if (!preference->GetFontSize(context, 1, size1, unit1) || !preference->GetFontSize(context, 2, size2, unit2)) {
    return false;
  }
  if (!form.textTarget) {
    int level = 1;
    equation->PropagateScriptLevel(level, size1, unit1, size2, unit2);
  }
  return true;
}

CMlPreference& CMlQjfReader::OwnPreference() { return preference.Own(); }

bool CMlQjfReader::ReadContent(std::string_view content, CMlTemplate* parent) {
  return ReadNested(Tokenize(content), parent);
}

bool CMlQjfReader::ReadToken(const CMlCommandInfo& token, CMlTemplate* parent) {
  return ReadNested({&token, 1}, parent);
}

bool CMlQjfReader::ReadNested(std::span<const CMlCommandInfo> tokens, CMlTemplate* parent) {
  if (depth >= max_content_depth) return Fail(cml_error_illegal_qjf, "ReadContent");
  ++depth;
  const bool ok = ReadTokens(tokens, parent);
  --depth;
  return ok;
}

bool CMlQjfReader::ReadTokens(std::span<const CMlCommandInfo> tokens, CMlTemplate* parent) {
  int mathStyle = 0;
  bool ok = true;
  // The template id of a token (-1 for any other token); false for a template without parameters.
  auto template_id = [&](const CMlCommandInfo& token, int& id) {
    id = -1;
    if (token.name != "\\T") return true;
    if (token.parameters.empty()) return Fail(cml_error_illegal_qjf, "ReadContent");
    // The id is the first field, the number the parameters begin with.
    id = ToInt(token.parameters);
    return true;
  };
  auto is_post = [](int id) { return template_id_in(id, template_subscript_superscript, template_superscript); };
  auto is_pre = [](int id) { return template_id_in(id, template_lsubscript_lsuperscript, template_lsuperscript); };

  for (std::size_t i = 0; ok && i < tokens.size(); ++i) {
    const CMlCommandInfo& info = tokens[i];
    if (info.text == "&") {
      ReadAlign(parent);
      continue;
    }
    if (info.text == "#" || info.text == "|") continue;
    int id = -1;
    if (!template_id(info, id)) return false;

    // Scripts before a base, the base, and scripts after it lie one after the other.
    std::size_t preCount = 0;
    std::size_t postCount = 0;
    const CMlCommandInfo* base = nullptr;
    std::size_t next = i + 1;
    if (is_pre(id)) {
      preCount = 1;
      bool haveBase = false;
      for (; next < tokens.size(); ++next) {
        int aheadId = -1;
        if (!template_id(tokens[next], aheadId)) return false;
        if (is_pre(aheadId) && !haveBase) {
          ++preCount;
        } else if (is_post(aheadId)) {
          ++postCount;
          haveBase = true;
        } else if (!haveBase) {
          base = &tokens[next];
          haveBase = true;
        } else {
          break;
        }
      }
    } else {
      // Scripts with nothing before them keep an empty base.
      if (is_post(id)) postCount = 1;
      for (; next < tokens.size(); ++next) {
        int aheadId = -1;
        if (!template_id(tokens[next], aheadId)) return false;
        if (!is_post(aheadId)) break;
        ++postCount;
      }
      if (postCount != 0 && !is_post(id)) base = &info;
    }
    if (preCount != 0 || postCount != 0) {
      const std::size_t postStart = next - postCount;
      ok = ReadMultiScript(base, tokens.subspan(i, preCount), tokens.subspan(postStart, postCount), parent);
      i = next - 1;
      continue;
    }

    const std::string_view name = info.name;
    if (name == "\\T") {
      ok = ReadTemplate(info, parent);
    } else if (name == "\\B") {
      ok = ReadBox(info.body, parent);
    } else if (name == "\\M") {
      ok = ReadMultiBox(info, parent);
    } else if (name == "\\A") {
      ok = ReadAccent(info, parent);
    } else if (name == "\\C") {
      ok = ReadCharacter(info, mathStyle, parent);
      if (ok) mathStyle = 0;
    } else if (name == "\\W") {
      ok = ReadWideCharacter(info, mathStyle, parent);
    } else if (name == "\\S") {
      ok = ReadSymbol(info, mathStyle, parent);
      if (ok) mathStyle = 0;
    } else if (name == "\\u") {
      ok = ReadUnicode(info, mathStyle, parent);
      if (ok) mathStyle = 0;
    } else if (name == "\\SP") {
      ok = ReadSpace(info, parent);
    } else if (name == "\\MS") {
      mathStyle = 1;
    } else if (name == "\\MSA") {
      mathStyle = 2;
    } else if (name == "\\MSD") {
      mathStyle = 3;
    } else if (name == "\\MSH") {
      const int hinted = hint_math_style(ToInt(info.parameters));
      if (hinted != -1) mathStyle = hinted;
    } else if (!ReadLoneSign(info, parent)) {
      static constexpr std::string_view message = "The QJF command is not supported. Ignored.";
      if (!form.textTarget && warningComment == 1) {
        parent->AppendChild(std::make_unique<CMlComment>(std::string(message) + " : " + std::string(name)));
      }
      AddConverterWarning(context, message, name);
    }
  }
  return ok;
}

bool CMlQjfReader::ReadTemplate(const CMlCommandInfo& info, CMlTemplate* parent) {
  const CMlFieldList fields = SplitParameters(info.parameters);
  if (fields.empty()) return Fail(cml_error_illegal_qjf, form.parameterSizeMethod);
  int id = ToInt(fields[0]);
  if (form.textTarget) id = text_target_template_id(id);
  const CMlTemplateCall call{id, &fields, info.style, info.body, parent};
  const template_reader reader = find_template_reader(id);
  if (reader == nullptr) {
    AddConverterWarning(context, "The QJF command is not supported. Ignored.",
                        Method("ReadTemplate - Unknown Template"));
    return true;
  }
  return (this->*reader)(call);
}

bool CMlQjfReader::ReadMultiScript(const CMlCommandInfo* base, std::span<const CMlCommandInfo> preTokens,
                                   std::span<const CMlCommandInfo> postTokens, CMlTemplate* parent) {
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(static_cast<int>(preTokens.size()),
                                                                    static_cast<int>(postTokens.size())));
  if (base != nullptr) {
    ReadTemplateStyle(*base, {}, node->attribute);
    if (!ReadToken(*base, node->GetBase())) return false;
  } else if (!ReadNested({}, node->GetBase())) {
    return false;
  }
  // Each pair: its kind, then its boxes from the script template's body.
  auto read_pair = [&](const CMlCommandInfo& token, int index, bool pre) {
    const int id = ToInt(token.parameters);
    const CMlTokenList boxes = Tokenize(token.body);
    CMlBox* const sub = pre ? node->GetPreSubscript(index) : node->GetPostSubscript(index);
    CMlBox* const sup = pre ? node->GetPreSuperscript(index) : node->GetPostSuperscript(index);
    if (pre) {
      node->SetPreScriptKind(index, id);
    } else {
      node->SetPostScriptKind(index, id);
    }
    const int both = pre ? template_lsubscript_lsuperscript : template_subscript_superscript;
    const int subOnly = pre ? template_lsubscript : template_subscript;
    if (id == both) return ReadSlotToken(boxes, 0, sub) && ReadSlotToken(boxes, 1, sup);
    return ReadSlotToken(boxes, 0, id == subOnly ? sub : sup);
  };
  for (std::size_t i = 0; i < preTokens.size(); ++i) {
    if (!read_pair(preTokens[i], static_cast<int>(i), true)) return false;
  }
  for (std::size_t i = 0; i < postTokens.size(); ++i) {
    if (!read_pair(postTokens[i], static_cast<int>(i), false)) return false;
  }
  return true;
}
