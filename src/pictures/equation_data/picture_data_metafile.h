#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Enhanced metafiles as far as the equation data in them goes: loading any metafile as an
// enhanced one, walking its records, and the scan for the comment that carries the packed
// equation data ("Velmorant", a 4-byte little-endian length m, m bytes).

// The records of an enhanced metafile; Windows metafiles are converted, their comment escapes
// becoming GDI comment records.
struct enhanced_metafile {
  std::vector<std::uint8_t> bytes;
};

// One record as enumeration hands it over: its type, and all its bytes, the 8-byte header included.
struct emf_record {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> bytes;
};

// The file as an enhanced metafile, a Windows metafile or a placeable Windows metafile; nothing
// for any other file or one larger than metafile_max_size.
std::optional<enhanced_metafile> load_metafile(const std::filesystem::path& path);
inline constexpr std::uintmax_t metafile_max_size = 64u << 20;

// An enhanced metafile: its header record with the signature " EMF" at offset 40.
bool is_enhanced_metafile(std::span<const std::uint8_t> file);

// The extents in 0.01 mm that a placeable metafile's header gives its picture: the signed 16-bit
// bounding box scaled by 2540 over the units per inch (integer division). Nothing for a header
// that is not placeable or has no units per inch.
struct metafile_extents {
  int x = 0;
  int y = 0;
};
std::optional<metafile_extents> placeable_metafile_extents(std::span<const std::uint8_t> file);

// Calls `visit` for each record in order while it answers non-zero; stops at the end-of-file
// record or at a record whose size does not fit the file. False when a visit answered 0.
using emf_record_visitor = int (*)(const emf_record& record, void* context);
bool enum_enh_metafile(const enhanced_metafile& metafile, emf_record_visitor visit, void* context);

// What emf_comment_scan found: the block "Velmorant" + length + packed data of the last record
// that holds a complete one.
struct emf_comment_context {
  int size = 0;
  std::vector<std::uint8_t> block;
};

// The visitor of enum_enh_metafile over an emf_comment_context: looks for the block in comment
// records (type 70); stops the enumeration at a block that runs past its record.
int emf_comment_scan(const emf_record& record, void* context);

// The packed equation data of the block emf_comment_scan found; empty when it found none.
std::string_view metafile_packed_data(const emf_comment_context& found);
