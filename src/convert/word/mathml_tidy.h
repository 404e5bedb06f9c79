#pragma once

#include <memory>
#include <string>

#include "convert/tree/cml_xml_document.h"

class CWordImportStatus;

// Repairs five shapes of the Office Math stylesheet's MathML: a function name written twice,
// square roots with several children, under/over and script elements with more children than
// MathML gives them, and identifiers whose text begins with two spaces and an ampersand.
class CMathMLTidy {
 public:
  CMathMLTidy(CWordImportStatus& status, short platform);

  // false with code 10 when the text does not parse.
  bool Load(const std::string& mathml);
  // The repaired MathML, UTF-8, without an XML declaration.
  bool Run(std::string& out);

  static bool IsFunctionName(const std::string& text);
  static bool ContainsFunctionName(const CMlXMLNode& node);

 private:
  void RemoveDuplicateFunctionNames(const CMlXMLNode& parent);
  void WrapSqrtContent(const CMlXMLNode& parent);
  void FixUnderOver(const CMlXMLNode& parent);
  void FixScripts(const CMlXMLNode& parent);
  void StripAmpersandPrefix(const CMlXMLNode& parent);
  // A new row named like the repaired element ("mrow" or "mml:mrow") holding its children
  // first..last (inclusive), placed before the child at index `before` or appended.
  void MoveIntoRow(const CMlXMLNode& element, std::size_t first, std::size_t last, bool append);

  CWordImportStatus& status;
  short platform;
  std::unique_ptr<CMlXMLDocument> document;
  CMlXMLElement root;
};
