#pragma once

#include <string>

// A whole own text around a content text: Windows 8.42, base size 12 pt, letters italic.
inline std::string qjf_document(const std::string& content, const std::string& settings = {},
                                const std::string& creator = "Velmorant Solo Win v8.42") {
  const std::string block = settings.empty() ? "\\st(0,Times New Roman, 0)\\st(2,Times New Roman, 2)"
                                               "\\st(3,Symbol, 2)\\st(6,Times New Roman, 0)"
                                               "\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)"
                                             : settings;
  return "\\INFORMATION{\\CREATOR(" + creator + ")}\r\n\\SETTING{" + block + "}\r\n\\CONTENT{" + content + "}\r\n";
}

// The same with the content in one row, as the editor writes every equation.
inline std::string qjf_row(const std::string& content, const std::string& settings = {}) {
  return qjf_document("\\B{" + content + "}", settings);
}
