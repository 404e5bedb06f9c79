#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_information.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_top_equation.h"

class CMlBox;
class CMlTemplate;

// One "\HL" or "\VL" record of the matrix being read.
struct CMlLineRecord {
  int index = 0;
  int first = 0;
  int last = 0;
};

// What tells the reader forms apart: the class their reports name and whether the tree is read
// for a text target (LaTeX, AsciiMath, Wolfram Alpha, speech) or for MathML.
struct CMlQjfReaderForm {
  std::string_view className;
  bool textTarget = false;
  // Methods named by the reports of a template without parameters and of a matrix with too few.
  std::string_view parameterSizeMethod;
  std::string_view matrixSizeMethod;
};

// One own-text command as the tokenizer finds it: its whole text and its four parts, name, [..],
// (..) and {..} without brackets; views into the text it was found in. "&", "#" and "|" are their
// own name.
struct CMlCommandInfo {
  std::string_view text;
  std::string_view name;
  std::string_view style;
  std::string_view parameters;
  std::string_view body;
};

// A list whose storage is one of this thread's spare lists, given back when the list goes: reading
// takes a token list per group and a field list per command, and a thread reads many documents.
template <typename Item>
class CMlSpareList {
 public:
  CMlSpareList() {
    std::vector<std::vector<Item>>& spares = Spares();
    if (spares.empty()) return;
    items = std::move(spares.back());
    spares.pop_back();
  }
  CMlSpareList(CMlSpareList&& other) noexcept : items(std::move(other.items)) {}
  CMlSpareList& operator=(CMlSpareList&& other) noexcept {
    items.swap(other.items);
    return *this;
  }
  CMlSpareList(const CMlSpareList&) = delete;
  CMlSpareList& operator=(const CMlSpareList&) = delete;
  ~CMlSpareList() {
    std::vector<std::vector<Item>>& spares = Spares();
    if (items.capacity() == 0 || items.capacity() > max_spare_capacity || spares.size() >= max_spares) return;
    items.clear();
    spares.push_back(std::move(items));
  }

  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  const Item& operator[](std::size_t index) const { return items[index]; }
  const Item& back() const { return items.back(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  operator std::span<const Item>() const { return items; }

  std::vector<Item> items;

 private:
  // A thread keeps at most these: enough for the lists alive at once in a deeply nested equation,
  // little memory after a hostile one. Lists beyond them are freed as usual.
  static constexpr std::size_t max_spares = 64;
  static constexpr std::size_t max_spare_capacity = 256;
  static std::vector<std::vector<Item>>& Spares() {
    thread_local std::vector<std::vector<Item>> spares;
    return spares;
  }
};

using CMlTokenList = CMlSpareList<CMlCommandInfo>;
using CMlFieldList = CMlSpareList<std::string_view>;

// What a template reader receives.
struct CMlTemplateCall {
  int id = 0;
  const CMlFieldList* fields = nullptr;                   // the (..) group's fields
  std::string_view style;                                 // the [..] group
  std::string_view body;
  CMlTemplate* parent = nullptr;
};

// Reads an equation's own text into a conversion tree under a CMlTopEquation. The export readers
// are this reader with their own parameter record and output step; each reader is one conversion
// and owns its context.
class CMlQjfReader {
 public:
  CMlQjfReader(const CMlQjfReaderForm& form, short warningComment);
  virtual ~CMlQjfReader();
  CMlQjfReader(const CMlQjfReader&) = delete;
  CMlQjfReader& operator=(const CMlQjfReader&) = delete;

  // Reads a whole own text; true when the tree is complete. A second call starts again.
  bool ReadQjf(const std::string& ownText);

  CMlTopEquation* GetEquation() const { return equation.get(); }
  // Null until a settings block is read.
  const CMlPreference* GetPreference() const { return preference.get(); }
  const CMlConversionContext& Context() const { return context; }
  CMlInformation* GetInformation() const { return information.get(); }
  short GetPlatform() const { return platform; }
  short GetVersion() const { return version; }

  // Scanning (cml_qjf_tokenizer.cpp). Positions count bytes of the text.
  static void SkipLetters(std::string_view text, std::size_t& position);
  // The commands of a text with their parts, as views into it; each group is scanned once.
  static CMlTokenList Tokenize(std::string_view text);
  // kind 1 "(..)", 2 "{..}", any other "[..]". GroupView gives the inside of the group that starts at
  // the position (after blanks) and moves past it; "" and the position unchanged when none starts there.
  static std::string_view GroupView(std::string_view text, std::size_t& position, int kind);
  static CMlFieldList SplitParameters(std::string_view text);
  static void SplitParameterViews(std::string_view text, std::vector<std::string_view>& fields);
  // The number a field begins with, as atoi and atof read it, held within a sane range.
  static int ToInt(std::string_view field);
  static double ToDouble(std::string_view field);

  // Template readers (cml_qjf_templates.cpp), found through the template table.
  bool ReadFence(const CMlTemplateCall& call);
  bool ReadUpperLowerHorizontal(const CMlTemplateCall& call);
  bool ReadMid(const CMlTemplateCall& call);
  bool ReadFraction(const CMlTemplateCall& call);
  bool ReadRoot(const CMlTemplateCall& call);
  bool ReadScript(const CMlTemplateCall& call);
  bool ReadIntegral(const CMlTemplateCall& call);
  bool ReadSum(const CMlTemplateCall& call);
  bool ReadLongArrow(const CMlTemplateCall& call);
  bool ReadUnderOver(const CMlTemplateCall& call);
  bool ReadMatrix(const CMlTemplateCall& call);
  bool ReadAccent2(const CMlTemplateCall& call);
  bool ReadWide(const CMlTemplateCall& call);
  bool ReadNegate(const CMlTemplateCall& call);
  bool ReadTempBox(const CMlTemplateCall& call);
  bool ReadSlot(const CMlTemplateCall& call);
  bool ReadEquationLines(const CMlTemplateCall& call);
  bool ReadCenterArrow(const CMlTemplateCall& call);

 protected:
  std::string Method(std::string_view name) const;
  bool Fail(int code, std::string_view name) const;

  // The key of the content group.
  static constexpr std::string_view content_key = "\\CONTENT";

  // Called once the content group is found, before the base styles are made.
  virtual void PrepareContent() {}

  // Settings block (cml_qjf_settings.cpp): its records, shared with those of an equal block read
  // before; false for a malformed block. `contentKeyAt` is where the block holds the content key
  // first, npos when it holds none.
  bool ReadSettings(std::string_view settings, std::size_t& contentKeyAt);
  // The records as this reader's own, copied from the shared ones the first time, for a
  // conversion that changes them.
  CMlPreference& OwnPreference();
  // The base size, its unit and the colour of colour id 0, which the base styles take.
  bool MakeBaseStyles(double& size0, std::string& unit0, int& rgb0);

  // Content (cml_qjf_content.cpp).
  bool ReadContent(std::string_view content, CMlTemplate* parent);
  // One token of a list Tokenize made, which tokenized again would give itself.
  bool ReadToken(const CMlCommandInfo& token, CMlTemplate* parent);
  bool ReadNested(std::span<const CMlCommandInfo> tokens, CMlTemplate* parent);
  bool ReadTokens(std::span<const CMlCommandInfo> tokens, CMlTemplate* parent);
  bool ReadTemplate(const CMlCommandInfo& info, CMlTemplate* parent);
  // Scripts before and after a base (null when there is none) as one node.
  bool ReadMultiScript(const CMlCommandInfo* base, std::span<const CMlCommandInfo> preTokens,
                       std::span<const CMlCommandInfo> postTokens, CMlTemplate* parent);

  // Element readers (cml_qjf_elements.cpp).
  bool ReadStyleAttribute(std::string_view group, CMlAttribute& out) const;
  void ReadTemplateStyle(const CMlCommandInfo& token, std::string_view style, CMlAttribute& out) const;
  void ReadAlign(CMlTemplate* parent);
  bool ReadBox(std::string_view body, CMlTemplate* parent);
  bool ReadMultiBox(const CMlCommandInfo& info, CMlTemplate* parent);
  bool ReadAccent(const CMlCommandInfo& info, CMlTemplate* parent);
  bool ReadCharacter(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent);
  bool ReadWideCharacter(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent);
  bool ReadSymbol(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent);
  bool ReadUnicode(const CMlCommandInfo& info, int mathStyle, CMlTemplate* parent);
  // A large operator, integral sign, wide symbol, or stretchy delimiter or integral sign standing
  // alone in a row, appended as the leaves that write it; false, with nothing appended, for any
  // other command and for a sign without a character (the other stretchy symbols: arrows, braces,
  // lines).
  bool ReadLoneSign(const CMlCommandInfo& info, CMlTemplate* parent);
  bool ReadSpace(const CMlCommandInfo& info, CMlTemplate* parent);
  // Leaves out the bytes no target can show, each with a warning.
  void RemoveControlBytes(std::string& characters) const;
  // The group of the kind that starts at the position (after blanks), its inside, and the
  // position moved past it; the group's end comes from the index when the text lies in it.
  static std::string_view ScanGroup(std::string_view text, std::size_t& position, int kind, bool& found);
  // Finds where every group that opens in `text` from the position on ends, in one pass, so that
  // scanning skips a group in one step however deep it lies. A group's end depends only on the
  // text after it, so the groups of the content are indexed without the settings before them.
  void IndexGroups(std::size_t from);
  // False when unescaped braces nest deeper than the limit anywhere in the text.
  static bool BracesWithin(std::string_view text, int maxBraceDepth);
  // While one lives, the scanning functions find the ends of groups in `text` through the index.
  class IndexedText {
   public:
    explicit IndexedText(const CMlQjfReader& reader);
    ~IndexedText();
    IndexedText(const IndexedText&) = delete;
    IndexedText& operator=(const IndexedText&) = delete;

   private:
    const CMlQjfReader* previous;
  };

  // Matrix rules.
  bool SetMatrixLine(int lineKind, std::string_view lineText);
  void ClearMatrixLines();
  bool IsHLineCell(int row, int column) const;
  bool IsVLineCell(int row, int column) const;

  // The body's tokens when there are at least `needed`, else error 3 from `method`.
  bool BodyTokens(const CMlTemplateCall& call, std::size_t needed, std::string_view method, CMlTokenList& tokens) const;
  // Reads token `index` into the box when both exist; a template's optional slot stays empty.
  bool ReadSlotToken(const CMlTokenList& tokens, std::size_t index, CMlBox* box);
  // The symbol token's first field as a number; false on a wrong name or too few fields.
  bool ReadSymbolValue(const CMlCommandInfo& token, std::string_view names, std::size_t fieldsNeeded,
                       std::string_view method, CMlFieldList& fields) const;
  void SetTemplateStyle(const CMlTemplateCall& call, const CMlTokenList& tokens, CMlAttribute& out) const;
  void SetTemplateSizeLevel(const CMlTemplateCall& call, CMlAttribute& out) const;
  // The node a symbol token's fields make, appended, with the box its content goes into.
  using boxed_node = std::pair<CMlTemplate*, CMlBox*>;
  using boxed_node_maker = std::function<boxed_node(const CMlFieldList& fields)>;
  bool ReadBoxAndSymbol(const CMlTemplateCall& call, std::string_view names, std::size_t fieldsNeeded,
                        std::string_view method, const boxed_node_maker& append);

  // This conversion's own state and report; the derived readers link their records to it. Reports
  // come from const scanning steps too.
  mutable CMlConversionContext context;
  CMlQjfReaderForm form;
  short warningComment;
  std::vector<CMlLineRecord> hLines;
  std::vector<CMlLineRecord> vLines;
  std::unique_ptr<CMlInformation> information;
  // The settings records, shared with an equal block read before until this reader changes them.
  CMlSharedPreference preference;
  std::unique_ptr<CMlTopEquation> equation;
  std::unique_ptr<char[]> textBytes;
  std::string_view text;  // the own text without line ends, in `textBytes`
  // Per byte of `text` from `indexedFrom` on: for an unescaped opening bracket, its closing one,
  // both counted from `indexedFrom`.
  std::vector<std::uint32_t> groupEnds;
  std::size_t indexedFrom = 0;
  std::array<CMlAttribute, 11> styles;
  short platform = platform_windows;
  short version = 0;
  int depth = 0;  // nesting of ReadContent, capped against hostile input
};
