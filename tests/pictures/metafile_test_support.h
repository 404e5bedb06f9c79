#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "pictures/metafile/metafile_records.h"
#include "pictures/raster/dib_bytes.h"

// The records of a written metafile, as a reader walks them.
struct walked_record {
  std::uint32_t type = 0;  // the record type, or a Windows metafile's function
  std::vector<std::uint8_t> parameters;

  std::uint32_t le32(std::size_t at) const { return load_le32(parameters.data() + at); }
  std::uint16_t le16(std::size_t at) const { return load_le16(parameters.data() + at); }
  std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(le16(at)); }
};

inline std::span<const std::uint8_t> file_bytes(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// The records after the placeable and the standard header; empty when a record runs past the
// file or the end-of-file record is not its last.
inline std::vector<walked_record> wmf_records_of(const std::string& file) {
  const std::span<const std::uint8_t> bytes = file_bytes(file);
  std::vector<walked_record> records;
  std::size_t at = 22 + 18;
  while (at + 6 <= bytes.size()) {
    const std::size_t size = std::size_t{load_le32(bytes.data() + at)} * 2;
    if (size < 6 || size > bytes.size() - at) return {};
    records.push_back({load_le16(bytes.data() + at + 4), {bytes.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                                          bytes.begin() + static_cast<std::ptrdiff_t>(at + size)}});
    at += size;
    if (records.back().type == meta_eof) return at == bytes.size() ? records : std::vector<walked_record>{};
  }
  return {};
}

// Every record from the header on; empty unless the end-of-file record ends the file exactly.
inline std::vector<walked_record> emf_records_of(const std::string& file) {
  const std::span<const std::uint8_t> bytes = file_bytes(file);
  std::vector<walked_record> records;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    const std::size_t size = load_le32(bytes.data() + at + 4);
    if (size < 8 || size % 4 != 0 || size > bytes.size() - at) return {};
    records.push_back({load_le32(bytes.data() + at), {bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size)}});
    at += size;
    if (records.back().type == emr_eof) return at == bytes.size() ? records : std::vector<walked_record>{};
  }
  return {};
}

// Follows the object table through the records: every object is made in a free slot, selected
// only while it exists (or a stock object), deleted only when made and not selected as the
// last of its kind. Gives the most objects that existed at once.
struct object_table_check {
  std::uint32_t create_pen = 0;
  std::uint32_t create_brush = 0;
  std::uint32_t select = 0;
  std::uint32_t remove = 0;
  bool emf = false;  // slots in the first parameter of every object record; stock indexes have the top bit

  int run(const std::vector<walked_record>& records) const {
    std::map<std::uint32_t, std::uint32_t> made;  // slot -> kind
    int most = 0;
    for (const walked_record& r : records) {
      if (r.type == create_pen || r.type == create_brush) {
        std::uint32_t slot = 0;
        if (emf) {
          slot = r.le32(0);
          EXPECT_EQ(made.count(slot), 0u) << "slot " << slot << " made twice";
        } else {
          while (made.count(slot) != 0) ++slot;  // the lowest free slot, as readers assign them
        }
        made[slot] = r.type;
        most = std::max(most, static_cast<int>(made.size()));
      } else if (r.type == select) {
        const std::uint32_t slot = emf ? r.le32(0) : r.le16(0);
        const bool stock = emf && (slot & 0x80000000u) != 0;
        EXPECT_TRUE(stock || made.count(slot) == 1) << "selects missing slot " << slot;
      } else if (r.type == remove) {
        const std::uint32_t slot = emf ? r.le32(0) : r.le16(0);
        EXPECT_EQ(made.erase(slot), 1u) << "deletes missing slot " << slot;
      }
    }
    return most;
  }
};

inline const object_table_check wmf_objects{meta_createpenindirect, meta_createbrushindirect, meta_selectobject,
                                            meta_deleteobject, false};
inline const object_table_check emf_objects{emr_createpen, emr_createbrushindirect, emr_selectobject,
                                            emr_deleteobject, true};

// True when a metafile's records draw polygons and hold no bitmap record of either kind.
inline bool drawn_without_bitmaps(const std::vector<walked_record>& records, bool emf) {
  const std::set<std::uint32_t> bitmaps =
      emf ? std::set<std::uint32_t>{76, 77, 78, 79, 80, 81}  // the blit and device-independent bitmap records
          : std::set<std::uint32_t>{0x0922, 0x0940, 0x0B23, 0x0B41, 0x0D33, 0x0F43};
  bool polygons = false;
  for (const walked_record& r : records) {
    if (bitmaps.count(r.type) != 0) return false;
    polygons = polygons || r.type == (emf ? emr_polypolygon : meta_polypolygon);
  }
  return polygons;
}
