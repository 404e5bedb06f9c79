/*
 * Finds the font face for a family and style, or for a PostScript name, by reading the naming
 * tables of font files. Each lookup goes through first_face, which tries the file own_ names and
 * then the files candidates picks from fontconfig's answer; faces_of loads a file and
 * read_font_faces parses its bytes. Name answers, candidate lists and parsed files are kept in the
 * object, failures included, so a font file changed after its first use is not read again.
 */
#include "pictures/eps/cepsf_fontname.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/fontconfig_fonts.h"

namespace {

// The faces a collection contributes, and the name records read from one naming table.
constexpr std::uint32_t max_collection_faces = 10;
constexpr std::uint16_t max_name_records = 100;
// Font files larger than this are not read: no naming table needs it.
constexpr std::uintmax_t max_font_file = 64u << 20;
// The kinds of font file the catalogue reads, in the order it takes them.
constexpr std::array<std::string_view, 3> kinds = {"ttf", "ttc", "otf"};

// Ranks a record's language, higher being better. The mask keeps the primary language of a Windows
// language id, so 0x0409 and 0x0809 both become 9 and rank 1. A rank of -1 keeps the record from
// being chosen by best().
int language_rank(std::uint16_t language) {
  switch (language & 0x3FF) {
    case 0: return 2;
    case 9: return 1;
    case 0x43: return 0;
    default: return -1;
  }
}

// Big-endian reads that answer false past the end of the bytes.
class font_bytes {
 public:
  // Holds a view, so the bytes must outlive the reader.
  explicit font_bytes(std::string_view bytes) : bytes_(bytes) {}

  // Compares the bytes left instead of computing at + 2, which could wrap for a huge offset. With
  // 10 bytes, a read at 8 succeeds and one at 9 fails, leaving out unchanged.
  bool u16(std::size_t at, std::uint16_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return false;
    out = static_cast<std::uint16_t>(byte(at) << 8 | byte(at + 1));
    return true;
  }
  bool u32(std::size_t at, std::uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    out = static_cast<std::uint32_t>(byte(at)) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    return true;
  }
  // An empty result means out of range or a length of zero; read_face treats both as nothing
  // there.
  std::string_view span(std::size_t at, std::size_t length) const {
    if (at > bytes_.size() || bytes_.size() - at < length) return {};
    return bytes_.substr(at, length);
  }
  bool starts_collection() const { return bytes_.size() >= 5 && bytes_.substr(0, 4) == "ttcf" && bytes_[4] == 0; }

 private:
  std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  std::string_view bytes_;
};

bool equal_tag_ignoring_case(std::string_view tag, std::string_view wanted) {
  return tag.size() == wanted.size() &&
         std::equal(tag.begin(), tag.end(), wanted.begin(), [](char a, char b) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

// UTF-16 big-endian text in the 8-bit code page; characters it lacks become "?".
std::string from_utf16be(std::string_view text) {
  std::string out;
  // Stops before an odd last byte, which cannot form a unit.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int unit = static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
    const int code = platform::unicode_to_cp1252(unit);
    // Codes 128 to 159 are kept only when the code page gives them another Unicode value: 0x80
    // stands for U+20AC and stays, while one that maps to itself counts as unassigned and becomes
    // "?".
    out.push_back(code < 256 && (code < 128 || code >= 160 || platform::cp1252_to_unicode(code) != code)
                      ? static_cast<char>(code)
                      : '?');
  }
  return out;
}

// Walks the table directory at the given position to the naming table and gathers family (1),
// subfamily (2) and PostScript (6) names. Table offsets count from the start of the file, even
// inside a collection, so name_offset is used without adding at. Null when the directory is cut
// short, has no naming table or yields no names.
std::unique_ptr<cepsf_fontinfo> read_face(const font_bytes& file, std::size_t at) {
  std::uint16_t tables = 0;
  if (!file.u16(at + 4, tables)) return nullptr;
  std::uint32_t name_offset = 0;
  bool found = false;
  for (std::uint16_t i = 0; i < tables && !found; ++i) {
    // A 12-byte header precedes the 16-byte records, so for a face at 0 record 2 starts at 44.
    const std::size_t record = at + 12 + 16u * i;
    const std::string_view tag = file.span(record, 4);
    if (tag.empty()) return nullptr;
    if (equal_tag_ignoring_case(tag, "name")) found = file.u32(record + 8, name_offset);
  }
  if (!found) return nullptr;
  std::uint16_t count = 0;
  std::uint16_t storage = 0;
  if (!file.u16(name_offset + 2, count) || !file.u16(name_offset + 4, storage)) return nullptr;
  auto face = std::make_unique<cepsf_fontinfo>();
  for (std::uint16_t i = 0; i < std::min(count, max_name_records); ++i) {
    const std::size_t record = name_offset + 6 + 12u * i;
    std::uint16_t platform_id = 0, encoding = 0, language = 0, name_id = 0, length = 0, offset = 0;
    if (!file.u16(record, platform_id) || !file.u16(record + 2, encoding) || !file.u16(record + 4, language) ||
        !file.u16(record + 6, name_id) || !file.u16(record + 8, length) || !file.u16(record + 10, offset)) {
      // A table cut short still gives the names read before the cut.
      break;
    }
    if ((platform_id != 3 && platform_id != 1) || (name_id != 1 && name_id != 2 && name_id != 6)) continue;
    // Strings are placed relative to the storage area, itself relative to the table: table 1000,
    // storage 78 and offset 20 give 1098.
    const std::string_view raw = file.span(std::size_t{name_offset} + storage + offset, length);
    std::string text;
    // Encoding 0 is read as single bytes up to the first zero byte and 1 as UTF-16; any other
    // leaves the text empty, and the record is passed over.
    if (encoding == 0) {
      text.assign(raw.substr(0, raw.find('\0')));
    } else if (encoding == 1) {
      text = from_utf16be(raw);
    }
    if (!text.empty()) face->set_name(language, name_id, std::move(text));
  }
  if (face->empty()) return nullptr;
  return face;
}

}  // namespace

// Matches the family in any language, not just that of best(), and is case-sensitive.
bool cepsf_fontinfo::has_family(std::string_view family) const {
  return std::any_of(records_.begin(), records_.end(), [family](const epsf_fontinfo_t& r) { return r.family == family; });
}

// The strict comparison lets the first record win among equal ranks. Null when there are no
// records or all of them rank -1; first_face skips such faces.
const epsf_fontinfo_t* cepsf_fontinfo::best() const {
  const epsf_fontinfo_t* best = nullptr;
  int best_rank = -1;
  for (const epsf_fontinfo_t& r : records_) {
    const int rank = language_rank(r.language);
    if (rank > best_rank) {
      best = &r;
      best_rank = rank;
    }
  }
  return best;
}

// Adds 1 for bold and 2 for italic, so "Bold Italic" gives 3 and "Regular" gives 0. A face without
// a best record also gives 0.
int cepsf_fontinfo::style() const {
  const epsf_fontinfo_t* const record = best();
  if (record == nullptr) return 0;
  std::string sub = record->subfamily;
  for (char& c : sub) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return (sub.find("italic") != std::string::npos ? 2 : 0) + (sub.find("bold") != std::string::npos ? 1 : 0);
}

// Finds or creates the record of a language, so that names from separate table entries end up
// together.
epsf_fontinfo_t& cepsf_fontinfo::record(std::uint16_t language) {
  for (epsf_fontinfo_t& r : records_) {
    if (r.language == language) return r;
  }
  records_.push_back(epsf_fontinfo_t{{}, {}, {}, language});
  return records_.back();
}

// A later name for the same language and id replaces the earlier one.
void cepsf_fontinfo::set_name(std::uint16_t language, std::uint16_t name_id, std::string text) {
  switch (name_id) {
    case 1: record(language).family = std::move(text); break;
    case 2: record(language).subfamily = std::move(text); break;
    case 6: record(language).postscript = std::move(text); break;
    default: break;
  }
}

// Expects kind as a lower-case extension without its dot. Unreadable faces are left out, so a
// face's place in the result can differ from its number in the collection, which index keeps.
std::vector<std::unique_ptr<cepsf_fontinfo>> read_font_faces(std::string_view bytes, std::string_view kind) {
  std::vector<std::unique_ptr<cepsf_fontinfo>> faces;
  const font_bytes file(bytes);
  const auto keep = [&faces](std::unique_ptr<cepsf_fontinfo> face) {
    if (face != nullptr) faces.push_back(std::move(face));
  };
  if (kind == "ttc") {
    std::uint32_t count = 0;
    if (!file.starts_collection() || !file.u32(8, count)) return faces;
    for (std::uint32_t i = 0; i < std::min(count, max_collection_faces); ++i) {
      std::uint32_t offset = 0;
      // Face offsets follow a 12-byte header, four bytes each: the third is read at 20.
      if (!file.u32(12 + 4u * i, offset)) break;
      std::unique_ptr<cepsf_fontinfo> face = read_face(file, offset);
      if (face != nullptr) face->index = static_cast<int>(i);
      keep(std::move(face));
    }
    return faces;
  }
  if (kind == "otf" && file.starts_collection()) return faces;
  keep(read_face(file, 0));
  return faces;
}

// own_ is built from folders_, not from the parameter, which has been moved from by then; folders_
// must therefore be declared before own_ in the class.
cepsf_fontname::cepsf_fontname(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)), own_(folders_.empty() ? std::filesystem::path() : folders_.front()) {
  // Appending an empty name leaves a trailing separator, so the prefix test in candidates accepts
  // /fonts/a.ttf for /fonts/ but not /fonts2/a.ttf.
  for (std::filesystem::path& folder : folders_) folder = (folder / "").lexically_normal();
}

cepsf_fontname::~cepsf_fontname() = default;

// Returns the first face that fits, or null. The face stays owned by the list faces_of caches.
// best() is tested before fits is called, so a predicate may dereference it.
const cepsf_fontinfo* cepsf_fontname::first_face(const std::optional<std::filesystem::path>& own, bool family,
                                                 std::string_view name,
                                                 const std::function<bool(const cepsf_fontinfo&)>& fits) {
  if (own) {
    for (const auto& info : faces_of(own->lexically_normal())) {
      if (info->best() != nullptr && fits(*info)) return info.get();
    }
  }
  // Reached only when the own file gave nothing, which spares starting fontconfig for fonts found
  // there.
  for (const std::filesystem::path& file : candidates(family, name)) {
    for (const auto& info : faces_of(file)) {
      if (info->best() != nullptr && fits(*info)) return info.get();
    }
  }
  return nullptr;
}

// Takes style in the bits cepsf_fontinfo::style gives. On false, out is unchanged.
bool cepsf_fontname::find_postscript_name(std::string_view face, int style, std::string& out) {
  // Asked for every glyph a picture draws: each face and style is looked up once.
  std::string key = std::to_string(style) + ' ';
  // The style leads because a number holds no space: the first space in "1 Sans 2" ends the style,
  // whatever the face name contains.
  key += face;
  auto known = names_.find(key);
  if (known == names_.end()) {
    const cepsf_fontinfo* const found =
        first_face(own_.find(face, (style & 1) != 0, (style & 2) != 0), true, face,
                   [&](const cepsf_fontinfo& info) { return info.has_family(face) && info.style() == style; });
    // A miss is stored as an empty optional, so a font that is not there is searched for only
    // once.
    known = names_.emplace(std::move(key), found == nullptr ? std::nullopt
                                                            : std::optional<std::string>(found->best()->postscript))
                .first;
  }
  if (!known->second) return false;
  out = *known->second;
  return true;
}

const cepsf_fontinfo* cepsf_fontname::find_postscript_face(std::string_view postscript) {
  // A face without a PostScript name holds an empty string, which an empty request would match.
  if (postscript.empty()) return nullptr;
  return first_face(own_.find_postscript(postscript), false, postscript,
                    [&](const cepsf_fontinfo& info) { return info.best()->postscript == postscript; });
}

// Created on first need, after the constructor has normalised folders_.
platform::fontconfig_fonts& cepsf_fontname::fontconfig() {
  if (fontconfig_ == nullptr) fontconfig_ = std::make_unique<platform::fontconfig_fonts>(folders_);
  return *fontconfig_;
}

// Lists the files fontconfig names for a family or PostScript name, limited to the known kinds and
// to folders_, best first.
const std::vector<std::filesystem::path>& cepsf_fontname::candidates(bool family, std::string_view name) {
  const auto [known, added] = candidates_.try_emplace(std::pair<bool, std::string>(family, name));
  std::vector<std::filesystem::path>& ordered = known->second;
  // An entry already present is final, even when empty.
  if (!added || folders_.empty()) return ordered;
  // kind and folder are positions in kinds and folders_, lower being preferred.
  struct ranked {
    std::size_t kind;
    std::size_t folder;
    std::filesystem::path file;
  };
  std::vector<ranked> files;
  const auto kind_word = family ? platform::font_name_kind::family : platform::font_name_kind::postscript;
  for (const std::string& listed : fontconfig().files_with_name(kind_word, name)) {
    std::filesystem::path file = std::filesystem::path(listed).lexically_normal();
    const std::string extension = file.extension().string();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](std::string_view k) {
      // The extension includes its dot, so ".ttf" has one character more than "ttf". Case must
      // match.
      return extension.size() == k.size() + 1 && extension.substr(1) == k;
    });
    if (kind == kinds.end()) continue;
    const std::string text = file.string();
    const auto folder = std::find_if(folders_.begin(), folders_.end(),
                                     [&](const std::filesystem::path& f) { return text.starts_with(f.string()); });
    if (folder == folders_.end()) continue;
    files.push_back(ranked{static_cast<std::size_t>(kind - kinds.begin()),
                           static_cast<std::size_t>(folder - folders_.begin()), std::move(file)});
  }
  // Kind outweighs folder, so a ttf in the last folder comes before an otf in the first. The path
  // settles ties, which makes the order independent of fontconfig's.
  std::sort(files.begin(), files.end(), [](const ranked& a, const ranked& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.folder != b.folder) return a.folder < b.folder;
    return a.file < b.file;
  });
  for (ranked& r : files) ordered.push_back(std::move(r.file));
  return ordered;
}

// Loads a file on first request. One that is missing, too large or unreadable leaves an empty list
// in the cache and is not tried again.
const cepsf_fontname::face_list& cepsf_fontname::faces_of(const std::filesystem::path& file) {
  const auto [at, added] = files_.try_emplace(file);
  face_list& faces = at->second;
  if (!added) return faces;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // Checked before the buffer is allocated; a file of exactly the limit is still read.
  if (error || size > max_font_file) return faces;
  std::ifstream in(file, std::ios::binary);
  if (!in) return faces;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return faces;
  // substr(1) drops the dot and throws on an empty string, so the path must have an extension.
  faces = read_font_faces(bytes, file.extension().string().substr(1));
  // The parser sees only bytes, so the path is filled in here.
  for (auto& face : faces) face->file = file;
  return faces;
}
