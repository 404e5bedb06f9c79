/*
 * Writes an equation as an SVG document and finds the data that such a document carries in a
 * comment. Export collects the equation's drawing items and hands them to the writer, while
 * reading searches for the comment marker without parsing the XML.
 */
#include "pictures/svg_export.h"

#include "model/ceqn.h"
#include "pictures/epsf_items.h"
#include "pictures/picture_items.h"

namespace {

constexpr std::string_view data_marker = "<!--QJFDATA";
constexpr std::string_view comment_end = "-->";

}  // namespace

bool svg_export(ceqn& equation, const svg_options& options, std::string_view data, std::string& out) {
  const export_layout layout(equation);
  eps_item_tree items;
  // An equation without a root goes to the writer with no items.
  if (equation.root() != nullptr && !items.collect(equation, equation.root(), myrect{})) return false;
  csvg_writer writer(equation, options);
  writer.write_document(items.items(), data, out);
  return true;
}

bool svg_read_equation_data(std::string_view document, std::string& data) {
  const std::size_t begin = document.find(data_marker);
  if (begin == std::string_view::npos) return false;
  const std::size_t from = begin + data_marker.size();
  const std::size_t end = document.find(comment_end, from);
  if (end == std::string_view::npos) return false;
  // Takes all between marker and comment end: "<!--QJFDATAabc-->" gives "abc".
  data.assign(document.substr(from, end - from));
  return true;
}
