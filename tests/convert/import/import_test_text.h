#pragma once

#include <string>

#include "core/mystring.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"

// The content block of a converter's own text, without its frame: "\B{\C(x)}" for "x".
inline std::string own_content(const std::string& qjf) {
  const std::string frame = "\\CONTENT\n{\n";
  const std::size_t start = qjf.find(frame);
  if (start == std::string::npos) return "(no content) " + qjf;
  const std::size_t end = qjf.rfind("\n}");
  if (end == std::string::npos || end < start + frame.size()) return "(no content end) " + qjf;
  return qjf.substr(start + frame.size(), end - start - frame.size());
}

// The own text as the editor saves it after opening it; "" when it does not open.
inline std::string saved_document(const std::string& qjf) {
  const auto editor = load_document_text(qjf);
  if (editor == nullptr) return {};
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(*editor, text)) return {};
  return std::string(text.view());
}
