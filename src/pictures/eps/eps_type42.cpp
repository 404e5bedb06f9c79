/*
 * Turns the bytes of a TrueType font into PostScript font resources. Both entry points load a
 * truetype_font, look up a glyph per code, pass the set of glyph ids to sfnts(), and write the
 * dictionary text around the subset it returns. read() must succeed before the other methods are
 * used, because it fills the tables, glyph count and offset format they work from. The tables stay
 * views into the caller's bytes, which must outlive the font object. Reads out of bounds set flags
 * in font_bytes, tested at a few points instead of after every read.
 */
#include "pictures/eps/eps_type42.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/eps_glyph_names.h"
#include "pictures/eps/font_bytes.h"
#include "pictures/eps/sfnt_tables.h"
#include "pictures/eps/truetype_cmap.h"
#include "platform/cp1252.h"

namespace {

// A Type 42 interpreter takes strings of at most 65535 bytes; each gets one pad byte.
constexpr std::size_t max_string_bytes = 65532;
constexpr std::size_t hex_bytes_per_line = 40;
// Bounds the rounds in which components of composite glyphs are followed, so deep nesting cannot
// prolong the search.
constexpr int max_composite_depth = 16;

// The tables a Type 42 font needs for drawing; the hinting programs go with the outlines that
// call them.
constexpr std::array<std::string_view, 9> kept_tables = {"cvt ", "fpgm", "glyf", "head", "hhea",
                                                         "hmtx", "loca", "maxp", "prep"};
// The kept tables missing here, "cvt ", "fpgm" and "prep", are optional: a font without hinting is
// still accepted.
constexpr std::array<std::string_view, 6> required_tables = {"glyf", "head", "hhea", "hmtx", "loca", "maxp"};

struct table_entry {
  std::string tag;
  std::string_view data;
};

void append_hex(std::string& out, std::string_view bytes) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The break comes before the byte, index 0 included, so the digits start on a line of their
    // own: 85 bytes give breaks before bytes 0, 40 and 80.
    if (i % hex_bytes_per_line == 0) out += '\r';
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
}

// The fallback name holds the code in decimal, so code 129 without a glyph name becomes "c129".
std::string code_glyph_name(std::uint32_t code) {
  if (const char* const name = unicode_glyph_name(platform::cp1252_to_unicode(static_cast<int>(code & 0xFF)))) {
    return name;
  }
  return "c" + std::to_string(code & 0xFF);
}

// A TrueType font's tables, read once, and the subset of its glyphs a picture carries.
class truetype_font {
 public:
  // False when the bytes are not a TrueType font with outlines and a Unicode cmap.
  bool read(std::string_view sfnt, int index) {
    font_bytes font{sfnt};
    std::size_t start = 0;
    // A collection holds its face count at byte 8 and one 32-bit offset per face from byte 12, so
    // face 2 is found through the offset at byte 20. For a single font the index is ignored.
    if (font.slice(0, 4) == "ttcf") {
      if (index < 0 || static_cast<std::uint32_t>(index) >= font.u32(8)) return false;
      start = font.u32(12 + 4 * static_cast<std::size_t>(index));
    }
    const std::uint32_t version = font.u32(start);
    if (version != 0x00010000 && version != 0x74727565) return false;  // TrueType outlines only
    std::string_view cmap;
    const std::uint16_t table_count = font.u16(start + 4);
    for (std::uint16_t i = 0; i < table_count && !font.bad; ++i) {
      // Directory records are 16 bytes long and follow a 12-byte header: with start 0, record 2 is
      // at byte 44. The table offset inside a record counts from the start of the file, even in a
      // collection, so start is not added to it.
      const std::size_t record = start + 12 + 16u * i;
      const std::string tag(font.slice(record, 4));
      const std::string_view data = font.slice(font.u32(record + 8), font.u32(record + 12));
      if (tag == "cmap") cmap = data;
      if (std::find(kept_tables.begin(), kept_tables.end(), tag) != kept_tables.end()) tables_.push_back({tag, data});
    }
    // An absent table and an empty one look the same here, and either makes the font unusable.
    for (const std::string_view tag : required_tables) {
      if (table(tag).empty()) return false;
    }
    if (font.bad || cmap.empty()) return false;
    unicode_ = truetype_cmap(cmap);
    // Each view has its own bad flag, so damage met later in loca or glyf is still visible to
    // sfnts().
    head_ = font_bytes{table("head")};
    loca_ = font_bytes{table("loca")};
    glyf_ = font_bytes{table("glyf")};
    font_bytes maxp{table("maxp")};
    long_offsets_ = head_.u16(50) != 0;
    units_per_em_ = head_.u16(18);
    glyph_count_ = maxp.u16(4);
    // A positive em size keeps the division in bounding_box() defined, and a positive glyph count
    // guarantees that glyph 0, the fallback, exists.
    return !head_.bad && !maxp.bad && units_per_em_ > 0 && glyph_count_ > 0;
  }

  // The glyph of a character; 0 when there is none.
  std::uint16_t glyph(std::uint32_t unicode) const {
    // A damaged cmap may name a glyph beyond maxp's count; it is treated as missing so that later
    // loca reads stay within the font's glyphs.
    const std::uint16_t gid = unicode_.glyph(unicode);
    return gid < glyph_count_ ? gid : 0;
  }

  // "/FontBBox [...]" in em units.
  std::string bounding_box() {
    std::string out = "/FontBBox [";
    for (int i = 0; i < 4; ++i) {
      if (i > 0) out += ' ';
      // The four values are signed 16-bit numbers, so the cast must come before the division: the
      // bytes of -512 at 2048 units per em give -0.25.
      append_fixed(out, static_cast<std::int16_t>(head_.u16(36 + 2 * static_cast<std::size_t>(i))) / units_per_em_);
    }
    return out + "]";
  }

  // The sfnts array of a font that keeps every glyph id but carries only the outlines of `wanted`
  // and of the glyphs composite ones among them are made of; nothing on a damaged table.
  std::optional<std::string> sfnts(std::set<std::uint32_t> wanted) {
    // Glyph 0 is what .notdef draws in both kinds of resource, so it stays even if no code asks
    // for it.
    wanted.insert(0);
    std::vector<std::uint32_t> pending(wanted.begin(), wanted.end());
    for (int depth = 0; depth < max_composite_depth && !pending.empty(); ++depth) {
      std::vector<std::uint32_t> next;
      for (const std::uint32_t gid : pending) {
        font_bytes g{glyph_data(gid)};
        // A glyph header is 10 bytes and starts with the contour count; a negative count marks a
        // composite glyph. Simple and empty glyphs refer to no others and are passed over.
        if (g.bytes.size() < 10 || static_cast<std::int16_t>(g.u16(0)) >= 0) continue;
        std::size_t at = 10;
        // Flag 0x20 says that another component follows; starting with it set gets the loop to the
        // first one.
        for (std::uint16_t flags = 0x20; (flags & 0x20) != 0 && !g.bad;) {
          flags = g.u16(at);
          const std::uint16_t component = g.u16(at + 2);
          // A component is flags and glyph id (4 bytes), two arguments as words or bytes, then an
          // optional scale of 2, 4 or 8 bytes. Flags 0x29 mean word arguments, one scale and more
          // to come: 4 + 4 + 2 = 10 bytes.
          at += 4 + ((flags & 0x1) != 0 ? 4 : 2);
          at += (flags & 0x8) != 0 ? 2 : (flags & 0x40) != 0 ? 4 : (flags & 0x80) != 0 ? 8 : 0;
          // Queuing a glyph only when it is new to the set ends the walk even if composites refer
          // to each other in a circle.
          if (!g.bad && component < glyph_count_ && wanted.insert(component).second) next.push_back(component);
        }
      }
      pending = std::move(next);
    }
    // Every glyph id stays, the glyphs not kept become empty, and loca is long.
    std::string new_glyf;
    std::string new_loca;
    std::vector<std::size_t> glyph_starts;
    for (std::uint32_t gid = 0; gid < glyph_count_; ++gid) {
      // The offset is written before the test for a wanted glyph, so a dropped glyph starts where
      // the next one does and has length zero. If glyph 0 takes 50 bytes, padded to 52, and glyph
      // 1 is dropped, both glyph 1 and glyph 2 start at 52.
      sfnt_put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
      glyph_starts.push_back(new_glyf.size());
      if (wanted.count(gid) == 0) continue;
      new_glyf += glyph_data(gid);
      while (new_glyf.size() % 4 != 0) new_glyf += '\0';
    }
    // loca has one entry more than there are glyphs; the last one closes the final glyph.
    sfnt_put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
    // Tested after both loops, since following components and copying outlines both go through
    // glyph_data(), which sets these flags.
    if (glyf_.bad || loca_.bad) return std::nullopt;
    std::string new_head(table("head"));
    std::fill(new_head.begin() + 8, new_head.begin() + 12, '\0');  // checkSumAdjustment
    // Offset 50 holds the loca format, and 1 selects the 32-bit offsets written above. The bytes
    // exist because read() has already read a 16-bit value there.
    new_head[50] = 0;
    new_head[51] = 1;
    sfnt_tables out_tables;
    for (const table_entry& t : tables_) {
      out_tables.emplace_back(t.tag, t.tag == "glyf"   ? new_glyf
                                     : t.tag == "loca" ? new_loca
                                     : t.tag == "head" ? new_head
                                                       : std::string(t.data));
    }
    // The table directory of an sfnt is ordered by tag. Sorting before the bytes are made also
    // keeps starts[i] in step with out_tables[i].
    std::sort(out_tables.begin(), out_tables.end());

    // The new font's bytes, with the places a string of sfnts may end: table and glyph borders.
    std::vector<std::size_t> starts;
    const std::string bytes = sfnt_bytes(out_tables, &starts);
    std::vector<std::size_t> borders;
    for (std::size_t i = 0; i < out_tables.size(); ++i) {
      // The borders are gathered in ascending order, which both the search for the furthest one
      // and upper_bound below rely on. Duplicates, such as those of empty glyphs, do no harm.
      borders.push_back(starts[i]);
      if (out_tables[i].first == "glyf") {
        for (const std::size_t g : glyph_starts) borders.push_back(starts[i] + g);
      }
    }
    borders.push_back(bytes.size());

    std::string out = "[";
    std::size_t from = 0;
    // With borders 0, 40000, 65000 and 90000 at the end, the first string covers 0 to 65000 and
    // the second 65000 to 90000.
    while (from < bytes.size()) {
      // The furthest border that keeps the string short enough; a longer piece goes whole.
      std::size_t to = from;
      for (const std::size_t b : borders) {
        if (b > from && b - from <= max_string_bytes) to = b;
      }
      // The search cannot come up empty: the last border is the total size, which is greater than
      // from while the loop runs.
      if (to == from) to = *std::upper_bound(borders.begin(), borders.end(), from);
      out += "\r<";
      append_hex(out, std::string_view(bytes).substr(from, to - from));
      out += "00>";
      from = to;
    }
    return out + "\r]";
  }

 private:
  std::string_view table(std::string_view tag) const {
    for (const table_entry& t : tables_) {
      if (t.tag == tag) return t.data;
    }
    return {};
  }

  // The outline of a glyph lies between its own loca entry and the next. Short entries hold half
  // the offset, so 100 and 130 mean bytes 200 to 260. Descending entries count as an empty glyph,
  // without marking the font bad; not const because a read may set a flag.
  std::string_view glyph_data(std::uint32_t gid) {
    const std::uint32_t from = long_offsets_ ? loca_.u32(4 * gid) : 2u * loca_.u16(2 * gid);
    const std::uint32_t to = long_offsets_ ? loca_.u32(4 * gid + 4) : 2u * loca_.u16(2 * gid + 2);
    if (to < from) return {};
    return glyf_.slice(from, to - from);
  }

  std::vector<table_entry> tables_;
  truetype_cmap unicode_{std::string_view()};
  font_bytes head_;
  font_bytes loca_;
  font_bytes glyf_;
  bool long_offsets_ = false;
  // Kept as a double so that the bounding box divides into fractions.
  double units_per_em_ = 0;
  std::uint16_t glyph_count_ = 0;
};

// "dup <code> /<name> put" lines that fill a 256-entry Encoding array.
std::string encoding_entry(std::uint32_t code, std::string_view name) {
  return "dup " + std::to_string(code) + " /" + std::string(name) + " put\r";
}

}  // namespace

std::optional<std::string> eps_type42_font(std::string_view sfnt, int index, std::string_view name) {
  truetype_font font;
  if (!font.read(sfnt, index)) return std::nullopt;
  // The engine reaches a code at U+00xx in its own faces and at its Windows-1252 character in
  // the others.
  std::array<std::uint16_t, 256> code_glyph{};
  std::set<std::uint32_t> kept;
  // Codes below 32 are left at glyph 0 and so remain .notdef in the Encoding.
  for (std::uint32_t code = 32; code < 256; ++code) {
    std::uint16_t gid = font.glyph(code);
    // Matters for codes such as 0x80, which is the euro sign U+20AC in Windows-1252; for 0xA0 to
    // 0xFF the two lookups use the same character.
    if (gid == 0) gid = font.glyph(static_cast<std::uint32_t>(platform::cp1252_to_unicode(static_cast<int>(code))));
    code_glyph[code] = gid;
    kept.insert(gid);
  }
  const std::optional<std::string> sfnts = font.sfnts(kept);
  if (!sfnts) return std::nullopt;

  std::string out = "%%BeginResource: font ";
  out += name;
  out += "\r12 dict begin\r/FontName /";
  out += name;
  // The Encoding array stays on the operand stack while the "dup ... put" lines fill it, until
  // "readonly def" stores it; nothing may be written in between that disturbs the stack.
  out += " def\r/FontType 42 def\r/PaintType 0 def\r/FontMatrix [1 0 0 1 0 0] def\r" + font.bounding_box() +
         " def\r/Encoding 256 array\r0 1 255 {1 index exch /.notdef put} for\r";
  // Starts with .notdef, so the list's size is also the entry count that CharStrings declares.
  std::vector<std::pair<std::string, std::uint16_t>> names{{".notdef", 0}};
  for (std::uint32_t code = 32; code < 256; ++code) {
    if (code_glyph[code] == 0) continue;
    std::string glyph_name = code_glyph_name(code);
    // A glyph name can be a key of CharStrings once. A second code with the same name would
    // otherwise replace the first one's glyph, so it gets its "c<code>" name.
    const bool taken = std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.first == glyph_name; });
    if (taken) glyph_name = "c" + std::to_string(code);
    names.emplace_back(glyph_name, code_glyph[code]);
    out += encoding_entry(code, glyph_name);
  }
  out += "readonly def\r/CharStrings " + std::to_string(names.size()) + " dict dup begin\r";
  for (const auto& [glyph_name, gid] : names) out += "/" + glyph_name + " " + std::to_string(gid) + " def\r";
  out += "end readonly def\r/sfnts " + *sfnts + " def\rFontName currentdict end definefont pop\r%%EndResource\r";
  return out;
}

std::optional<std::string> eps_wide_font(std::string_view sfnt, int index, std::string_view name,
                                         const std::map<std::uint16_t, char32_t>& characters) {
  truetype_font font;
  if (!font.read(sfnt, index) || characters.empty()) return std::nullopt;
  std::map<std::uint16_t, std::uint16_t> code_glyph;
  std::set<std::uint32_t> kept;
  std::set<std::uint32_t> leads;
  for (const auto& [code, character] : characters) {
    const std::uint16_t gid = font.glyph(static_cast<std::uint32_t>(character));
    // A character without a glyph keeps 0 here and is left out of the Encoding below, where
    // .notdef remains.
    code_glyph[code] = gid;
    kept.insert(gid);
    leads.insert(static_cast<std::uint32_t>(code >> 8));
  }
  const std::optional<std::string> sfnts = font.sfnts(kept);
  if (!sfnts) return std::nullopt;
  const std::string box = font.bounding_box();

  // One descendant Type 42 font per lead byte, over the one subset; the lead byte picks the
  // descendant and the trail byte the glyph (8/8 mapping).
  std::string out = "%%BeginResource: font ";
  out += name;
  // The font data is defined once under its own name, ahead of the descendants that refer to it,
  // so the outlines are not repeated per lead byte.
  out += "\r/BUZ0wsfnts " + *sfnts + " def\r/";
  out += name;
  out += "\r<< /FontType 0 /FMapType 2 /FontMatrix [1 0 0 1 0 0] " + box + "\r/Encoding [";
  std::map<std::uint32_t, int> descendant;
  // The set is walked in ascending order here and again for FDepVector, which makes the numbers
  // match the positions there: leads 0x81 and 0x83 become 0 and 1.
  for (const std::uint32_t lead : leads) descendant.emplace(lead, static_cast<int>(descendant.size()));
  for (std::uint32_t lead = 0; lead < 256; ++lead) {
    const auto found = descendant.find(lead);
    out += lead % 32 == 0 ? "\r" : " ";
    // Lead bytes without characters point at descendant 0, so the array has its full 256 entries.
    out += std::to_string(found == descendant.end() ? 0 : found->second);
  }
  out += "]\r/FDepVector [";
  for (const std::uint32_t lead : leads) {
    const std::string part = std::string(name) + "." + std::to_string(lead);
    out += "\r/" + part + " << /FontType 42 /FontName /" + part + " /PaintType 0 /FontMatrix [1 0 0 1 0 0] " + box +
           "\r/Encoding 256 array 0 1 255 {1 index exch /.notdef put} for\r";
    // Collected beside the Encoding lines and appended after them, because the array must be
    // complete before the next key is written.
    std::string char_strings = "/CharStrings << /.notdef 0";
    for (const auto& [code, gid] : code_glyph) {
      if (static_cast<std::uint32_t>(code >> 8) != lead || gid == 0) continue;
      const std::string glyph_name = "g" + std::to_string(gid);
      // Code 0x8140 belongs to the descendant ending in ".129" and fills entry 64. Names follow
      // the glyph id, so two codes sharing a glyph repeat a CharStrings key with the same value.
      out += encoding_entry(code & 0xFFu, glyph_name);
      char_strings += " /" + glyph_name + " " + std::to_string(gid);
    }
    // definefont leaves the font on the stack, inside the open bracket, where it becomes an
    // element of FDepVector.
    out += char_strings + " >>\r/sfnts BUZ0wsfnts >> definefont";
  }
  out += "\r] >> definefont pop\r%%EndResource\r";
  return out;
}
