#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/tree/cml_xml_document.h"

class CDocxPackage;
class CMlXSLTransformer;
class CWordImportStatus;

// One thing the document walk found, in document order.
struct WordEquationItem {
  int kind = 0;  // 0 MathType OLE object, 1 picture, 2 Office Math
  std::string progId;
  std::string oleRelationshipId;
  std::string imageRelationshipId;
  std::string omml;
  // The part that holds the item, whose relationships resolve its ids.
  std::size_t part = 0;
};

// The relationships of one part: id to the package member it names.
class CRelationshipTable {
 public:
  // folder: the folder of the part the relationships belong to ("word/"), which relative targets
  // start from.
  CRelationshipTable(CWordImportStatus& status, std::string folder) : status(status), folder(std::move(folder)) {}

  bool Load(const std::string& text);
  // The member name of the relationship's target, resolved against the part's folder (an absolute
  // target against the package root); false for an unknown id, an external target, or a target
  // that leaves the package.
  bool FindTarget(const std::string& id, std::string& member) const;
  // The same for the first relationship whose type ends in "/" + type ("footnotes").
  bool FindTargetOfType(const std::string& type, std::string& member) const;

 private:
  bool Resolve(const CMlXMLNode& relationship, std::string& member) const;

  CWordImportStatus& status;
  std::string folder;
  std::unique_ptr<CMlXMLDocument> document;
  std::unordered_map<std::string, CMlXMLNode> byId;
  std::vector<CMlXMLNode> all;
};

// Takes the equations out of an Office Open XML document: MathType objects ("w:object" with the
// ProgID "Equation.DSMT4"), DrawingML pictures and Office Math, each as a numbered equation file,
// and on request the pictures copied out of the package. The walk takes them in reading order:
// the main part, with each footnote, endnote and comment where its reference stands, and each
// header and footer where its section names it; of alternate content only the first choice.
// Output names come from the prefix and the counter only; a picture's extension is kept only when
// it is a plain word of letters and digits. A member is written once however often it is named,
// and everything written stays within a budget tied to the document's size.
class CDocxEquationReader {
 public:
  CDocxEquationReader(std::string sourcePath, const std::string& outputFolder, const std::string& pictureFolder,
                      std::string namePrefix, int wantPictures, int renameExisting, short compactFormat,
                      short platform, std::string dtdPath, CWordImportStatus& status,
                      std::vector<std::string>* outputs);
  ~CDocxEquationReader();

  bool Run();
  // The Office Math equation as equation file n; false only when the file cannot be written.
  bool ConvertOfficeMath(const std::string& omml);
  const std::vector<WordEquationItem>& Items() const { return items; }

  // Deeper documents are refused as damaged.
  static constexpr std::size_t max_depth = 256;
  // The bytes an import may write: output_budget_base + output_budget_factor × the document's size.
  static constexpr std::uint64_t output_budget_base = std::uint64_t{4} << 20;
  static constexpr std::uint64_t output_budget_factor = 32;

 private:
  // The footnotes, endnotes or comments of the document, read at their first reference.
  struct notes_part {
    notes_part(const char* relationshipType, const char* noteName)
        : relationshipType(relationshipType), noteName(noteName) {}

    const char* relationshipType;
    const char* noteName;
    bool read = false;
    std::unique_ptr<CMlXMLDocument> document;
    std::size_t part = 0;
    std::unordered_map<std::string, CMlXMLNode> notes;
  };

  bool CollectPart(const std::string& member, std::size_t depth);
  std::optional<std::size_t> LoadRelationships(const std::string& member);
  void CollectItems(const CMlXMLNode& parent, std::size_t depth, std::size_t part);
  void CollectAlternateContent(const CMlXMLNode& element, std::size_t depth, std::size_t part);
  void CollectNote(notes_part& notes, const std::string& id, std::size_t depth);
  void CollectReferencedPart(const std::string& id, std::size_t depth, std::size_t part);
  void ReadObject(const CMlXMLNode& element, std::size_t part);
  void ReadBlipFill(const CMlXMLNode& element, std::size_t part);
  void ReadOfficeMath(const CMlXMLNode& element, std::size_t part);
  bool ExtractMathType(const std::string& member);
  bool ExtractPicture(const std::string& member);
  // false, with code 18, when size more bytes would pass the budget; else counts them.
  bool TakeFromBudget(std::size_t size);
  bool WriteEquation(const std::string& content);

  std::string sourcePath;
  std::string outputFolder;
  std::string pictureFolder;
  std::string namePrefix;
  int wantPictures;
  int renameExisting;
  short compactFormat;
  short platform;
  std::string dtdPath;
  CWordImportStatus& status;
  std::vector<std::string>* outputs;

  int n = 1;
  std::vector<WordEquationItem> items;
  bool tooDeep = false;
  std::unique_ptr<CDocxPackage> package;
  // One table per part read, in the order read; the main part's first.
  std::vector<std::unique_ptr<CRelationshipTable>> relationships;
  notes_part footnotes{"footnotes", "w:footnote"};
  notes_part endnotes{"endnotes", "w:endnote"};
  notes_part comments{"comments", "w:comment"};
  std::set<std::string> partsRead;
  // Compiled at the first Office Math equation, for every one that follows.
  std::unique_ptr<CMlXSLTransformer> transformer;
  // What each object member converted to (none when its version is not supported), and the file
  // each picture member was written to.
  std::unordered_map<std::string, std::optional<std::string>> objects;
  std::unordered_map<std::string, std::string> pictures;
  std::uint64_t budget = output_budget_base;
  std::uint64_t written = 0;
};
