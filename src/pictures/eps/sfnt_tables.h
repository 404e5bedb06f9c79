#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A TrueType font's tables by tag, as a font made anew is written from them.
using sfnt_tables = std::vector<std::pair<std::string, std::string>>;

// Big-endian appends.
void sfnt_put16(std::string& out, std::uint32_t value);
void sfnt_put32(std::string& out, std::uint32_t value);

// The sum of the bytes as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t sfnt_checksum(std::string_view bytes);

// The font of the tables, sorted by tag as the directory wants them, each on a four-byte
// boundary with its checksum; `starts` (when given) receives where each table's bytes begin, in
// the sorted order. The head table's checksum adjustment is written as the table holds it.
std::string sfnt_bytes(sfnt_tables tables, std::vector<std::size_t>* starts = nullptr);
