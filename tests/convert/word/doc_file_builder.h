#pragma once

// Builds small Word binary documents for the .doc import tests: one 8-bit piece of text, one
// character page whose runs carry the given sprms, an ObjectPool with equation objects and a Data
// stream with the pictures, inside a compound file. Also the OfficeArt picture data a PICF leads.

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/word/compound_file_builder.h"

namespace doc_test {

inline void add_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void add_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  add_u16(out, v & 0xFFFF);
  add_u16(out, v >> 16);
}

// Picture data behind a PICF: a shape container, then a blip store entry with one blip.
inline std::vector<std::uint8_t> picture_data(std::uint16_t blipType, std::uint8_t compression,
                                              const std::vector<std::uint8_t>& blip) {
  std::vector<std::uint8_t> out;
  // OfficeArtSpContainer with an OfficeArtFSP and an OfficeArtFOPT of one property.
  add_u16(out, 0x000F); add_u16(out, 0xF004); add_u32(out, 8 + 8 + 8 + 6);
  add_u16(out, 0x0002); add_u16(out, 0xF00A); add_u32(out, 8); add_u32(out, 1025); add_u32(out, 0x0A00);
  add_u16(out, 0x0013); add_u16(out, 0xF00B); add_u32(out, 6); add_u16(out, 0x0104); add_u32(out, 1);
  const bool bitmap = blipType >= 0xF01D;
  const std::uint32_t instance = blipType == 0xF01B   ? 0x216
                                 : blipType == 0xF01C ? 0x542
                                 : blipType == 0xF01A ? 0x3D4
                                                      : 0x6E0;
  const auto blipLength = static_cast<std::uint32_t>(16 + (bitmap ? 1 : 34) + blip.size());
  // OfficeArtFBSE: btWin32, btMacOS, rgbUid, tag, size, cRef, foDelay, unused1, cbName, unused2/3.
  add_u16(out, 0x0002 | 0x0030); add_u16(out, 0xF007); add_u32(out, 36 + 8 + blipLength);
  out.push_back(3); out.push_back(4);
  out.insert(out.end(), 16, 0xAB);
  add_u16(out, 0xFF); add_u32(out, 0); add_u32(out, 1); add_u32(out, 0);
  out.insert(out.end(), 4, 0);
  add_u16(out, instance << 4); add_u16(out, blipType); add_u32(out, blipLength);
  out.insert(out.end(), 16, 0xCD);
  if (bitmap) {
    out.push_back(0xFF);
  } else {
    // cbSize, rcBounds, ptSize, cbSave, compression, filter
    add_u32(out, static_cast<std::uint32_t>(blip.size()));
    add_u32(out, 0); add_u32(out, 0); add_u32(out, 100); add_u32(out, 100);
    add_u32(out, 1000); add_u32(out, 1000);
    add_u32(out, static_cast<std::uint32_t>(blip.size()));
    out.push_back(compression); out.push_back(0xFE);
  }
  out.insert(out.end(), blip.begin(), blip.end());
  return out;
}

inline std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
  out.resize(size);
  return out;
}

// Character sprms.
inline std::vector<std::uint8_t> sprm1(std::uint16_t sprm, std::uint8_t value) {
  std::vector<std::uint8_t> out;
  add_u16(out, sprm);
  out.push_back(value);
  return out;
}
inline std::vector<std::uint8_t> sprm4(std::uint16_t sprm, std::uint32_t value) {
  std::vector<std::uint8_t> out;
  add_u16(out, sprm);
  add_u32(out, value);
  return out;
}
inline std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
inline const std::vector<std::uint8_t> special = sprm1(0x0855, 1);
inline std::vector<std::uint8_t> object_separator(std::uint32_t storage) {
  return join({special, sprm1(0x080A, 1), sprm4(0x680E, storage)});
}
inline std::vector<std::uint8_t> picture_anchor(std::uint32_t dataOffset) { return sprm4(0x6A03, dataOffset); }

// Class identifiers as stored.
inline constexpr std::array<std::uint8_t, 16> mathtype_class = {0x03, 0xCE, 0x02, 0, 0, 0, 0, 0,
                                                                0xC0, 0,    0,    0, 0, 0, 0, 0x46};
inline constexpr std::array<std::uint8_t, 16> chart_class = {0x00, 0x08, 0x02, 0, 0, 0, 0, 0,
                                                             0xC0, 0,    0,    0, 0, 0, 0, 0x46};

struct run {
  std::string text;
  std::vector<std::uint8_t> grpprl;  // empty: no properties
};

struct object {
  std::uint32_t storage;
  std::array<std::uint8_t, 16> class_id;
  std::vector<std::uint8_t> native;  // the whole native stream, its 28-byte header included
};

// The native stream of an object: 28 header bytes, then the payload.
inline std::vector<std::uint8_t> native_stream(const std::string& payload) {
  std::vector<std::uint8_t> out(28 + payload.size(), 0);
  out[0] = 28;
  std::copy(payload.begin(), payload.end(), out.begin() + 28);
  return out;
}

class document {
 public:
  std::vector<run> runs;
  std::vector<object> objects;
  std::vector<std::uint8_t> data;  // the Data stream
  bool with_data = true;
  bool complex = false;
  bool table1 = true;            // the flags select 1Table
  const char16_t* table_name = u"1Table";
  std::uint16_t nfib = 0x00C1;
  std::size_t word_document_size = 2560;  // cut to this size after the layout

  // Appends a PICF with its picture data to the Data stream; answers its offset.
  std::uint32_t add_picture(const std::vector<std::uint8_t>& pictureData) {
    const auto at = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> picf(68, 0);
    compound_test::put_u32(picf, 0, static_cast<std::uint32_t>(68 + pictureData.size()));
    compound_test::put_u16(picf, 4, 68);
    data.insert(data.end(), picf.begin(), picf.end());
    data.insert(data.end(), pictureData.begin(), pictureData.end());
    return at;
  }

  compound_test::builder layout;
  // Filled by build(): where the character page lies in WordDocument.
  static constexpr std::size_t text_at = 1024;
  static constexpr std::size_t page_at = 2048;

  std::vector<std::uint8_t> build() {
    using compound_test::put_u16;
    using compound_test::put_u32;
    std::string text;
    for (const run& r : runs) text += r.text;
    std::vector<std::uint8_t> word(2560, 0);
    put_u16(word, 0x00, 0xA5EC);
    put_u16(word, 0x02, nfib);
    put_u16(word, 0x0A, (complex ? 0x0004 : 0) | (table1 ? 0x0200 : 0));
    std::copy(text.begin(), text.end(), word.begin() + text_at);
    // The character page: run offsets, offset bytes, CHPXs from the end of the page down.
    std::vector<std::uint8_t> page(512, 0);
    const std::size_t crun = runs.size();
    std::size_t fc = text_at;
    std::size_t free = 511;
    for (std::size_t i = 0; i < crun; ++i) {
      put_u32(page, 4 * i, static_cast<std::uint32_t>(fc));
      fc += runs[i].text.size();
      if (runs[i].grpprl.empty()) continue;
      free = (free - 1 - runs[i].grpprl.size()) & ~std::size_t{1};
      page[free] = static_cast<std::uint8_t>(runs[i].grpprl.size());
      std::copy(runs[i].grpprl.begin(), runs[i].grpprl.end(), page.begin() + static_cast<std::ptrdiff_t>(free + 1));
      page[4 * (crun + 1) + i] = static_cast<std::uint8_t>(free / 2);
    }
    put_u32(page, 4 * crun, static_cast<std::uint32_t>(fc));
    page[511] = static_cast<std::uint8_t>(crun);
    std::copy(page.begin(), page.end(), word.begin() + page_at);
    // The table stream: the bin table at 0, the CLX at 16.
    std::vector<std::uint8_t> table(16 + 21, 0);
    put_u32(table, 0, text_at);
    put_u32(table, 4, static_cast<std::uint32_t>(fc));
    put_u32(table, 8, page_at / 512);
    table[16] = 2;
    put_u32(table, 17, 16);
    put_u32(table, 21, 0);
    put_u32(table, 25, static_cast<std::uint32_t>(text.size()));
    put_u32(table, 31, static_cast<std::uint32_t>(text_at * 2) | 0x40000000);
    put_u32(word, 0xFA, 0);
    put_u32(word, 0xFE, 12);
    put_u32(word, 0x1A2, 16);
    put_u32(word, 0x1A6, 21);

    word.resize(word_document_size);
    layout.stream(0, u"WordDocument", word);
    layout.stream(0, table_name, table);
    if (with_data) layout.stream(0, u"Data", data);
    const std::size_t pool = layout.storage(0, u"ObjectPool");
    for (const object& o : objects) {
      const std::string name = "_" + std::to_string(o.storage);
      const std::size_t storage = layout.storage(pool, std::u16string(name.begin(), name.end()), o.class_id);
      layout.stream(storage, u"\x01" u"CompObj", std::vector<std::uint8_t>(20, 1));
      layout.stream(storage, u"Equation Native", o.native);
    }
    return layout.build();
  }
};

}  // namespace doc_test
