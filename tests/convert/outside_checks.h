#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/temporary_folder.h"

// Checks of our output by the tools that read it: xmllint for MathML, pdflatex for LaTeX. Each answers the
// empty text when the output passes, else the tool's complaint.
namespace outside_checks {

inline bool has_tool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The document as the MathML output gives it: the escaped references the writers put into text nodes
// turned back.
inline std::string xmllint_errors(std::string xml) {
  for (std::size_t at = xml.find("&amp;#x"); at != std::string::npos; at = xml.find("&amp;#x", at + 1)) {
    xml.erase(at + 1, 4);
  }
  temporary_folder folder;
  const std::filesystem::path input = folder.path() / "out.xml";
  const std::filesystem::path errors = folder.path() / "errors.txt";
  write_file(input, xml);
  const std::string command = "xmllint --noout --nonet '" + input.string() + "' 2>'" + errors.string() + "'";
  if (std::system(command.c_str()) == 0) return {};
  return xml + "\n" + file_text(errors);
}

// Every formula in math mode (display environments as they stand) in one document with the AMS packages.
inline std::string pdflatex_errors(const std::vector<std::string>& formulas) {
  std::string document = "\\documentclass{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\begin{document}\n";
  for (const std::string& formula : formulas) {
    document += formula.starts_with("\\begin{align}") ? formula : "$" + formula + "$";
    document += "\n\n";
  }
  document += "\\end{document}\n";
  temporary_folder folder;
  write_file(folder.path() / "rows.tex", document);
  const std::string command = "cd '" + folder.path().string() +
                              "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape rows.tex "
                              ">/dev/null 2>&1";
  if (std::system(command.c_str()) == 0) return {};
  const std::string log = file_text(folder.path() / "rows.log");
  const std::size_t error = log.find("\n!");
  return document + "\n" + (error == std::string::npos ? log : log.substr(error, 600));
}

}  // namespace outside_checks
