#pragma once

#include <string>
#include <string_view>

namespace platform {
class clipboard;
}

// Pulls an equation out of dropped or pasted data that carries an embedded object: the own text
// of the program's own objects, or the MathType equation data (MTEF) of a MathType or Equation 3
// object converted to own text. Every offset and length read from the data is checked against
// the data's size.
class CDataObjectTranslator {
 public:
  virtual ~CDataObjectTranslator() = default;

  // 1 when an equation text was put into out, 0 otherwise. The data object's blocks are read by
  // format name ("Object Descriptor", "Embedded Object", "Embed Source").
  int Translate(const platform::clipboard* data_object, std::string& out) const;
  // 1 and the text from "\INFORMATION" through the end of the group that follows "\CONTENT".
  int ExtractQjfText(std::string_view data, std::string& out) const;
  // 1 when MTEF data was found and converted to own text.
  int ExtractMtef(std::string_view data, std::string& out) const;
};

// The MTEF bytes inside an object's data, found as ExtractMtef finds them: the "Equation Native"
// stream of an object stored as a compound file, else from the first header pattern; empty when
// neither is found. A stream interrupted by a compound-file directory entry is joined only where the
// entry's size and the continuation lie inside the data.
std::string find_mtef_data(std::string_view data);
