#pragma once

#include <string>

// The content block of a converter's own text, without its frame: "\B{\C(x)}" for "x".
inline std::string own_content(const std::string& qjf) {
  const std::string frame = "\\CONTENT\n{\n";
  const std::size_t start = qjf.find(frame);
  if (start == std::string::npos) return "(no content) " + qjf;
  const std::size_t end = qjf.rfind("\n}");
  if (end == std::string::npos || end < start + frame.size()) return "(no content end) " + qjf;
  return qjf.substr(start + frame.size(), end - start - frame.size());
}
