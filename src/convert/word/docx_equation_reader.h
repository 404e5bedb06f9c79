#pragma once

#include <memory>
#include <string>
#include <vector>

#include "convert/tree/cml_xml_document.h"

class CWordImportStatus;

// One thing the document walk found, in document order.
struct WordEquationItem {
  int kind = 0;  // 0 MathType OLE object, 1 picture, 2 Office Math
  std::string progId;
  std::string oleRelationshipId;
  std::string imageRelationshipId;
  std::string omml;
};

// The relationships of the main part: id to the package member it names.
class CRelationshipTable {
 public:
  explicit CRelationshipTable(CWordImportStatus& status) : status(status) {}

  bool Load(const std::string& text);
  // The member name of the relationship's target, resolved against "word/" (an absolute target
  // against the package root); false for an unknown id, an external target, or a target that
  // leaves the package.
  bool FindTarget(const std::string& id, std::string& member) const;

 private:
  CWordImportStatus& status;
  std::unique_ptr<CMlXMLDocument> document;
  CMlXMLNodeList relationships;
};

// Takes the equations out of an Office Open XML document: MathType objects ("w:object" with the
// ProgID "Equation.DSMT4"), DrawingML pictures and Office Math, each as a numbered equation file,
// and on request the pictures copied out of the package. Output names come from the prefix and the
// counter only; a picture's extension is kept only when it is a plain word of letters and digits.
class CDocxEquationReader {
 public:
  CDocxEquationReader(std::string sourcePath, const std::string& outputFolder, const std::string& pictureFolder,
                      std::string namePrefix, int wantPictures, int renameExisting, short compactFormat,
                      short platform, std::string dtdPath, CWordImportStatus& status,
                      std::vector<std::string>* outputs);

  bool Run();
  bool ParseDocument(const std::string& text);
  // The Office Math equation as equation file n; false only when the file cannot be written.
  bool ConvertOfficeMath(const std::string& omml);
  const std::vector<WordEquationItem>& Items() const { return items; }

  // Deeper documents are refused as damaged.
  static constexpr std::size_t max_depth = 256;

 private:
  void CollectItems(const CMlXMLNode& parent, std::size_t depth);
  void ReadObject(const CMlXMLNode& element);
  void ReadBlipFill(const CMlXMLNode& element);
  void ReadOfficeMath(const CMlXMLNode& element);
  bool ExtractMathType(const std::string& member);
  bool ExtractPicture(const std::string& member);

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
};
