#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "pictures/svg/svg_writer.h"

// Options without the XML declaration and without embedded outlines, so that glyphs stay "text"
// elements.
inline svg_options plain_options() {
  svg_options options;
  options.xml_header = false;
  options.embed_glyphs = false;
  return options;
}

// The elements a writer under test wrote, as the children of an element named `name`.
inline std::string test_fragment(const csvg_writer& writer, const std::string& name = "g") {
  if (writer.elements().empty()) return "<" + name + "/>";
  return "<" + name + ">" + writer.elements() + "</" + name + ">";
}

inline std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The numbers of path data "M x y L x y ...".
inline std::vector<double> numbers_of(const std::string& d) {
  std::vector<double> out;
  std::size_t at = 0;
  while (at < d.size()) {
    if (d[at] == 'M' || d[at] == 'L' || d[at] == ' ') {
      ++at;
      continue;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(d.data() + at, d.data() + d.size(), value);
    if (error != std::errc()) break;
    out.push_back(value);
    at = static_cast<std::size_t>(end - d.data());
  }
  return out;
}
