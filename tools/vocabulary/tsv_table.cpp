// Build-time generator: turns a TSV data file into a C++ source holding it as a constant table.
//
// tsv_table INPUT.tsv OUTPUT.cpp HEADER ROW_TYPE FUNCTION COLUMN...
//   HEADER    the header that declares ROW_TYPE and FUNCTION ("convert/tree/cml_symbol_dictionary.h")
//   FUNCTION  the accessor to define: std::span<const ROW_TYPE> FUNCTION()
//   COLUMN    name:s (text) or name:i (integer, decimal or 0x hexadecimal), in the order of ROW_TYPE's members;
//             columns of the file not named are left out.
// The first line of the file names its columns. Any malformed line fails the build with its line number.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> cells;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

std::string text_literal(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool is_integer(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::strtol(text.c_str(), &end, hex ? 16 : 10);
  return *end == '\0';
}

int fail(const std::string& message) {
  std::cerr << "tsv_table: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) return fail("usage: tsv_table INPUT OUTPUT HEADER ROW_TYPE FUNCTION COLUMN...");
  const std::string input = argv[1];
  std::ifstream in(input);
  if (!in) return fail("cannot read " + input);

  std::string line;
  std::getline(in, line);
  const auto header = split_tabs(line);
  struct column {
    std::size_t index;
    bool text;
  };
  std::vector<column> columns;
  for (int a = 6; a < argc; ++a) {
    const std::string spec = argv[a];
    const auto colon = spec.rfind(':');
    if (colon == std::string::npos) return fail("column without type: " + spec);
    const auto name = spec.substr(0, colon);
    std::size_t index = 0;
    while (index < header.size() && header[index] != name) ++index;
    if (index == header.size()) return fail("no column " + name + " in " + input);
    columns.push_back({index, spec.substr(colon + 1) == "s"});
  }

  std::ostringstream body;
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    const auto cells = split_tabs(line);
    if (cells.size() != header.size())
      return fail(input + ":" + std::to_string(number) + ": " + std::to_string(cells.size()) + " cells, " +
                  std::to_string(header.size()) + " expected");
    body << "    {";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const auto& cell = cells[columns[c].index];
      if (!columns[c].text && !is_integer(cell))
        return fail(input + ":" + std::to_string(number) + ": not an integer: " + cell);
      body << (c ? ", " : "") << (columns[c].text ? text_literal(cell) : cell);
    }
    body << "},\n";
  }

  std::ofstream out(argv[2]);
  out << "// Generated from " << input.substr(input.rfind('/') + 1) << " by tools/vocabulary/tsv_table.cpp.\n"
      << "#include \"" << argv[3] << "\"\n\nnamespace {\n\nconstexpr " << argv[4] << " rows[] = {\n"
      << body.str() << "};\n\n}  // namespace\n\nstd::span<const " << argv[4] << "> " << argv[5]
      << "() { return rows; }\n";
  return out ? 0 : fail("cannot write " + std::string(argv[2]));
}
