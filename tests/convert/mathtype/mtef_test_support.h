#pragma once

// Helpers of the MTEF import tests: MTEF data from hex text, the content an import writes, the
// public fixtures' MTEF (taken from the "Equation Native" stream of their compound files), and
// reading a document back through the engine.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "convert/mathtype/mtef_import.h"
#include "convert/mathtype/mtef_own_equation.h"
#include "convert/word/compound_file_reader.h"
#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "model/tree/ceq_check.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceqn.h"

// Bytes from hex text; blanks between the digits are allowed.
inline std::vector<std::uint8_t> mtef_bytes(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (const char c : hex) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0) continue;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
      high = -1;
    }
  }
  return bytes;
}

// The whole document an import writes, or "!" and the failure's code and place.
inline std::string mtef_document(const std::vector<std::uint8_t>& data, bool is_text = false) {
  mystring out;
  mtef_failure failure;
  if (!mtef_import(data.data(), static_cast<int>(data.size()), is_text, out, &failure)) {
    return "!" + std::to_string(failure.code) + " " + failure.place;
  }
  return std::string(out.view());
}

// The content of the document: the text between "\CONTENT{" and the closing brace, without the
// line box (one without attributes) that the document puts around objects standing at the top level.
inline std::string mtef_content(const std::vector<std::uint8_t>& data) {
  const std::string document = mtef_document(data);
  if (document.starts_with("!")) return document;
  const std::size_t start = document.find("\\CONTENT{");
  if (start == std::string::npos || document.back() != '}') return "!no content";
  const std::size_t from = start + 9;
  const std::string content = document.substr(from, document.size() - 1 - from);
  if (content.starts_with("\\B{") && content != "\\B{}") return content.substr(3, content.size() - 4);
  return content;
}

// Version 1-3 and version-5 data around a content given as hex.
inline std::vector<std::uint8_t> mtef3_data(std::string_view content_hex) {
  return mtef_bytes("03 01 01 03 0a " + std::string(content_hex));
}
inline std::vector<std::uint8_t> mtef5_data(std::string_view content_hex) {
  // version, platform, product, version, subversion, "DSMT6", options
  return mtef_bytes("05 01 00 06 09 44534d543600 00 " + std::string(content_hex));
}

// "" when the document reads back through the engine into a sound tree; the fault otherwise.
inline std::string mtef_read_back(const std::string& document) {
  std::string copy = document;
  mybufferinputstream stream(copy.data(), static_cast<std::uint32_t>(copy.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return "the own-text reader refuses the document";
  return ceq_check(root.get());
}

// The public corpora beside the project, or where VELMORANT_CORPORA points.
inline std::filesystem::path mtef_corpora() {
  if (const char* given = std::getenv("VELMORANT_CORPORA")) return given;
  return std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / ".." / "shared" / "corpora";
}

inline std::vector<std::uint8_t> mtef_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The bytes of a stream of a compound file, found by name; empty when there is none.
inline std::vector<std::uint8_t> compound_file_stream(const std::vector<std::uint8_t>& file, std::u16string_view name) {
  int code = 0;
  const CCompoundFileReader reader(file, code);
  const CCompoundEntry* const entry = reader.IsOpen() ? reader.FindEntry(name) : nullptr;
  return entry == nullptr ? std::vector<std::uint8_t>() : entry->data;
}

// The MTEF of an equation object: its "Equation Native" stream after the 28-byte header.
inline std::vector<std::uint8_t> mtef_of_equation_object(const std::filesystem::path& path) {
  std::vector<std::uint8_t> stream = compound_file_stream(mtef_file_bytes(path), u"Equation Native");
  constexpr std::size_t header_size = 28;
  if (stream.size() <= header_size) return {};
  return std::vector<std::uint8_t>(stream.begin() + header_size, stream.end());
}
