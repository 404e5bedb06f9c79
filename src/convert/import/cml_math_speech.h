#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "convert/tree/cml_attribute.h"
#include "convert/tree/cml_import_reader.h"

class CMlBox;
class CMlTemplate;

// One recognised word group of spoken math.
struct MathSpeechToken {
  int kind = -1;
  int value = 0;
  std::string text;
  CMlAttribute style;
};

// The spoken-math reader: reads the wording of the speech writers (UTF-8 text) back into the conversion tree.
// ImportParams::readerOption is the from-file flag: 0 (paste) admits letters, digits, blanks and ", . ?" only.
class CMlMathSpeech : public CMlImportReader {
 public:
  explicit CMlMathSpeech(const ImportParams* params);

  // The header, settings and content blocks; false when the tree is empty or writes no content.
  bool OutputQjf(std::string& out) const;

  bool ReadMathSpeech(const std::string& text);
  bool GetToken(const std::string& text, std::size_t& position, MathSpeechToken& token) const;

 private:
  // How a part ended: at one of its stop phrases (index), at a pause, at the end of the line, or in error.
  enum class PartEnd { phrase, pause, line, error };
  struct Stop {
    PartEnd end = PartEnd::line;
    std::size_t phrase = 0;
  };

  bool ReadTop(const std::string& text, const CMlAttribute& style);
  bool ReadLine(const std::string& line, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadElement(const std::string& text, std::size_t& position, const CMlAttribute& style, CMlTemplate* parent);
  // Reads elements into the parent until a stop phrase, a pause (when pauses end the part) or the line end.
  Stop ReadPart(const std::string& text, std::size_t& position, std::initializer_list<std::string_view> phrases,
                bool pauseEnds, bool skipPauses, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadFence(const std::string& text, std::size_t& position, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadFraction(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                    const CMlAttribute& style, CMlTemplate* parent);
  bool ReadRoot(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                const CMlAttribute& style, CMlTemplate* parent);
  bool ReadSubSuper(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                    const CMlAttribute& style, CMlTemplate* parent);
  bool ReadUnderOver(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                     const CMlAttribute& style, CMlTemplate* parent);
  bool ReadScript(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                  const CMlAttribute& style, CMlTemplate* parent);
  bool ReadTable(const std::string& text, std::size_t& position, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadThrough(const std::string& text, std::size_t& position, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadModifier(const MathSpeechToken& token, const CMlAttribute& style, CMlTemplate* parent);
  bool ReadLargeOperator(const std::string& text, std::size_t& position, const MathSpeechToken& token,
                         const CMlAttribute& style, CMlTemplate* parent);
  bool ReadSlash(const std::string& text, std::size_t& position, const CMlAttribute& style, CMlTemplate* parent);
  // A decoration word under or over the node moved out of the parent; false when none stands there.
  bool ReadDecoration(const std::string& text, std::size_t& position, bool over, std::string_view endPhrase,
                      std::unique_ptr<CMlBase>& moved, const CMlAttribute& style, CMlTemplate* parent,
                      bool& failed);
  bool CreateCharacter(const std::string& text, const CMlAttribute& style, CMlTemplate* parent);
  bool CreateSymbol(int symbolId, const CMlAttribute& style, CMlTemplate* parent);

  std::array<CMlAttribute, 11> styles;
  int depth = 0;
};
