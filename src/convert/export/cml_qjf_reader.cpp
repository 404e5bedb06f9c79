#include "convert/export/cml_qjf_reader.h"

#include <algorithm>
#include <cstdlib>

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

// The text without its line ends. Every byte is written and the end moves on past the kept ones,
// which keeps the loop free of branches.
void strip_line_ends(std::string_view text, std::string& out) {
  out.resize(text.size());
  char* const data = out.data();
  std::size_t kept = 0;
  for (const char c : text) {
    data[kept] = c;
    kept += c != '\r' && c != '\n' ? 1 : 0;
  }
  out.resize(kept);
}

// The group of the kind after the first occurrence of the key; "" when there is none.
std::string_view group_after(std::string_view text, std::string_view key, int kind) {
  std::size_t position = text.find(key);
  if (position == std::string_view::npos) return {};
  position += key.size();
  return CMlQjfReader::GroupView(text, position, kind);
}

}  // namespace

CMlQjfReader::CMlQjfReader(const CMlQjfReaderForm& form, short warningComment)
    : form(form), warningComment(warningComment) {}

CMlQjfReader::~CMlQjfReader() = default;

bool CMlQjfReader::ReadQjf(const std::string& ownText) {
  strip_line_ends(ownText, text);
  context.preference = nullptr;
  equation.reset();
  preference.reset();
  information.reset();
  information = std::make_unique<CMlInformation>();
  preference = std::make_unique<CMlPreference>();
  equation = std::make_unique<CMlTopEquation>();
  // The text writers size their output by the preferences; the MathML writer does not.
  context.preference = form.textTarget ? preference.get() : nullptr;
  ClearMatrixLines();
  if (!IndexGroups(max_brace_depth)) return Fail(cml_error_illegal_qjf, "ReadContent");
  const IndexedText indexed(*this);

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
  if (!ReadSettings(settings)) return false;

  const std::string_view content = group_after(text, "\\CONTENT", 2);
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
  root.fontIndex = -1;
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

bool CMlQjfReader::ReadContent(std::string_view content, CMlTemplate* parent) {
  return ReadNested(Tokenize(content), parent);
}

bool CMlQjfReader::ReadToken(std::string_view token, CMlTemplate* parent) { return ReadNested({&token, 1}, parent); }

bool CMlQjfReader::ReadNested(std::span<const std::string_view> tokens, CMlTemplate* parent) {
  if (depth >= max_content_depth) return Fail(cml_error_illegal_qjf, "ReadContent");
  ++depth;
  const bool ok = ReadTokens(tokens, parent);
  --depth;
  return ok;
}

bool CMlQjfReader::ReadTokens(std::span<const std::string_view> tokens, CMlTemplate* parent) {
  int mathStyle = 0;
  bool ok = true;
  // The parts of token `index` and its template id (-1 for any other token); false for a template
  // without parameters. The lookahead past a base parses the token the loop comes to next, so the
  // last parse is kept.
  std::size_t parsedIndex = tokens.size();
  CMlCommandInfo parsedInfo;
  int parsedId = -1;
  auto parse = [&](std::size_t index, CMlCommandInfo& info, int& id) {
    if (index != parsedIndex) {
      if (!GetCommandInfo(tokens[index], parsedInfo)) return false;
      parsedId = -1;
      if (parsedInfo.name == "\\T") {
        if (parsedInfo.parameters.empty()) return Fail(cml_error_illegal_qjf, "ReadContent");
        // The id is the first field, the number the parameters begin with.
        parsedId = ToInt(parsedInfo.parameters);
      }
      parsedIndex = index;
    }
    info = parsedInfo;
    id = parsedId;
    return true;
  };
  auto is_post = [](int id) { return template_id_in(id, template_subscript_superscript, template_superscript); };
  auto is_pre = [](int id) { return template_id_in(id, template_lsubscript_lsuperscript, template_lsuperscript); };

  for (std::size_t i = 0; ok && i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    if (token == "&") {
      ReadAlign(parent);
      continue;
    }
    if (token == "#" || token == "|") continue;
    CMlCommandInfo info;
    int id = -1;
    if (!parse(i, info, id)) return false;

    std::string preScripts;
    std::string postScripts;
    std::string_view base;
    std::size_t next = i + 1;
    if (is_pre(id)) {
      preScripts = token;
      bool haveBase = false;
      for (; next < tokens.size(); ++next) {
        CMlCommandInfo ahead;
        int aheadId = -1;
        if (!parse(next, ahead, aheadId)) return false;
        if (is_pre(aheadId) && !haveBase) {
          preScripts += tokens[next];
        } else if (is_post(aheadId)) {
          postScripts += tokens[next];
          haveBase = true;
        } else if (!haveBase) {
          base = tokens[next];
          haveBase = true;
        } else {
          break;
        }
      }
    } else {
      for (; next < tokens.size(); ++next) {
        CMlCommandInfo ahead;
        int aheadId = -1;
        if (!parse(next, ahead, aheadId)) return false;
        if (!is_post(aheadId)) break;
        postScripts += tokens[next];
      }
      if (!postScripts.empty()) base = token;
    }
    if (!preScripts.empty() || !postScripts.empty()) {
      ok = ReadMultiScript(base, preScripts, postScripts, parent);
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
    } else if (form.textTarget || !ReadLoneSign(info, parent)) {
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
  const std::vector<std::string_view> fields = SplitParameters(info.parameters);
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

bool CMlQjfReader::ReadMultiScript(std::string_view base, const std::string& preScripts,
                                   const std::string& postScripts, CMlTemplate* parent) {
  const std::vector<std::string_view> baseTokens = Tokenize(base);
  const std::vector<std::string_view> preTokens = Tokenize(preScripts);
  const std::vector<std::string_view> postTokens = Tokenize(postScripts);
  auto* node = parent->AppendChild(std::make_unique<CMlMultiScript>(static_cast<int>(preTokens.size()),
                                                                    static_cast<int>(postTokens.size())));
  if (!baseTokens.empty()) ReadTemplateStyle(baseTokens.back(), {}, node->attribute);
  if (!ReadContent(base, node->GetBase())) return false;
  // Each pair: its kind, then its boxes from the script template's body.
  auto read_pair = [&](std::string_view token, int index, bool pre) {
    CMlCommandInfo info;
    if (!GetCommandInfo(token, info)) return false;
    const int id = ToInt(info.parameters);
    const std::vector<std::string_view> boxes = Tokenize(info.body);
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
