#include "pictures/pdf/pdf_font_programs.h"

#include <hpdf_conf.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_fontdef.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/recent_values.h"
#include "pictures/equation_data/picture_data_file.h"
#include "pictures/pdf/pdf_streams.h"
#include "pictures/pdf/pdf_trimmed_program.h"

namespace {

// The font files read last, by bytes: the program's own faces are tens of KB each, a face of
// double-byte text several MB; a larger file is kept alone until another is read.
constexpr std::size_t kept_file_bytes = 64u << 20;
// The faces kept parsed for each file, by bytes: the tables the library reads of a face are its
// glyphs' offsets and metrics and its character map, a few hundred KB for a face of tens of
// thousands of glyphs, which the library would read again two bytes at a time for every picture.
constexpr std::size_t kept_face_bytes = 8u << 20;
// The deflated programs kept for each face, by bytes: a subset of one of the program's faces is
// a few KB, one of a large face a few hundred KB, so a batch or a session that goes through
// hundreds of equations in turn still finds theirs.
constexpr std::size_t kept_program_bytes = 8u << 20;

// Programs are deflated as the library deflates streams, at zlib's default level: they are kept,
// so the level costs a face and glyph set once a process.
constexpr int program_level = Z_DEFAULT_COMPRESSION;

// A program as the picture carries it: deflated, with its inflated length.
struct font_program {
  std::string deflated;
  HPDF_UINT length1 = 0;
};

// The face of a collection, the subset tag the program's names carry and the glyphs its subset
// holds (one flag a glyph); the hash of the flags first, so that most keys differ at once.
struct program_key {
  std::size_t hash = 0;
  HPDF_UINT index = 0;
  std::string tag;
  std::vector<HPDF_BYTE> glyphs;
  bool operator==(const program_key&) const = default;
};

program_key key_of(HPDF_UINT index, const HPDF_TTFontDefAttr_Rec& face) {
  program_key key{0, index, std::string(face.tag_name, HPDF_TTF_FONT_TAG_LEN),
                  std::vector<HPDF_BYTE>(face.glyph_tbl.flgs, face.glyph_tbl.flgs + face.num_glyphs)};
  key.hash = std::hash<std::string_view>()(
      std::string_view(reinterpret_cast<const char*>(key.glyphs.data()), key.glyphs.size()));
  return key;
}

std::size_t program_weight(const program_key& key, const font_program& program) {
  return key.glyphs.size() + program.deflated.size();
}

// A face as the library parses it from its file, before a document uses it: the definition's
// values and the tables it reads, copied into each document that loads the face again. The
// pointers of `def` and `attr` are null; the tables stand beside them.
struct parsed_face {
  HPDF_FontDef_Rec def{};
  HPDF_TTFontDefAttr_Rec attr{};
  std::vector<HPDF_TTFTable> tables;
  std::vector<HPDF_UINT16> end_count;
  std::vector<HPDF_UINT16> start_count;
  std::vector<HPDF_INT16> id_delta;
  std::vector<HPDF_UINT16> id_range_offset;
  std::vector<HPDF_UINT16> glyph_ids;
  std::vector<HPDF_TTF_LongHorMetric> metrics;  // one a glyph
  std::vector<HPDF_UINT32> offsets;             // one a glyph, and the end
  std::vector<HPDF_BYTE> flags;                 // one a glyph: the glyphs every subset holds
  std::vector<HPDF_TTF_NameRecord> names;
};

template <typename T>
std::size_t bytes_of(const std::vector<T>& v) {
  return v.size() * sizeof(T);
}

std::size_t face_weight(const HPDF_UINT&, const parsed_face& face) {
  return sizeof face + bytes_of(face.tables) + bytes_of(face.end_count) + bytes_of(face.start_count) +
         bytes_of(face.id_delta) + bytes_of(face.id_range_offset) + bytes_of(face.glyph_ids) +
         bytes_of(face.metrics) + bytes_of(face.offsets) + bytes_of(face.flags) + bytes_of(face.names);
}

// A font file's bytes, and the faces parsed and programs made from them.
struct font_source {
  std::string bytes;
  mutable recent_values<HPDF_UINT, parsed_face> faces{kept_face_bytes, face_weight};
  mutable recent_values<program_key, font_program> programs{kept_program_bytes, program_weight};
};

struct font_file_key {
  std::string file;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  bool operator==(const font_file_key&) const = default;
};

// The file's bytes, read once while the file stays as it was; null when it cannot be read or is
// too large for the library's offsets.
std::shared_ptr<const font_source> source_of(const std::filesystem::path& file) {
  std::error_code error;
  font_file_key key{file.string(), std::filesystem::file_size(file, error), {}};
  if (error || key.size > static_cast<std::uintmax_t>(std::numeric_limits<HPDF_INT32>::max())) return nullptr;
  key.written = std::filesystem::last_write_time(file, error);
  if (error) return nullptr;
  static recent_values<font_file_key, font_source> kept(
      kept_file_bytes, [](const font_file_key&, const font_source& source) { return source.bytes.size(); });
  return kept.find_or_make(key, [&file]() -> std::shared_ptr<const font_source> {
    std::optional<std::string> bytes = read_picture_file(file);
    if (!bytes) return nullptr;
    auto source = std::make_shared<font_source>();
    source->bytes = std::move(*bytes);
    return source;
  });
}

// The library's stream over a font file in memory; the stream owns its reader.
struct font_reader {
  std::shared_ptr<const font_source> source;
  HPDF_UINT index = 0;
  std::size_t position = 0;
};

font_reader& reader_of(HPDF_Stream stream) { return *static_cast<font_reader*>(stream->attr); }

// As the library reads a file: a read past the end gives what there is and the end-of-stream status.
HPDF_STATUS read_source(HPDF_Stream stream, HPDF_BYTE* to, HPDF_UINT* size) {
  font_reader& reader = reader_of(stream);
  const std::string& bytes = reader.source->bytes;
  const std::size_t left = reader.position < bytes.size() ? bytes.size() - reader.position : 0;
  const std::size_t count = std::min<std::size_t>(*size, left);
  const char* const from = bytes.data() + reader.position;
  // The library reads a font's tables two and four bytes at a time: a loop is cheaper there than
  // a call.
  if (count <= 8) {
    for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<HPDF_BYTE>(from[i]);
  } else {
    std::memcpy(to, from, count);
  }
  reader.position += count;
  if (count == *size) return HPDF_OK;
  *size = static_cast<HPDF_UINT>(count);
  return HPDF_STREAM_EOF;
}

HPDF_STATUS seek_source(HPDF_Stream stream, HPDF_INT offset, HPDF_WhenceMode mode) {
  font_reader& reader = reader_of(stream);
  const auto base = static_cast<std::int64_t>(mode == HPDF_SEEK_SET   ? 0
                                              : mode == HPDF_SEEK_CUR ? reader.position
                                                                      : reader.source->bytes.size());
  const std::int64_t position = base + offset;
  if (position < 0) return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
  reader.position = static_cast<std::size_t>(position);
  return HPDF_OK;
}

HPDF_INT32 tell_source(HPDF_Stream stream) { return static_cast<HPDF_INT32>(reader_of(stream).position); }

HPDF_UINT32 source_size(HPDF_Stream stream) { return static_cast<HPDF_UINT32>(reader_of(stream).source->bytes.size()); }

void free_reader(HPDF_Stream stream) {
  delete &reader_of(stream);
  stream->attr = nullptr;
}

// A stream of the document over the face's file in memory; null with the library's error.
HPDF_Stream reader_stream(HPDF_Doc doc, std::shared_ptr<const font_source> source, HPDF_UINT index) {
  auto reader = std::make_unique<font_reader>(font_reader{std::move(source), index});
  const HPDF_Stream stream =
      HPDF_CallbackReader_New(doc->mmgr, read_source, seek_source, tell_source, source_size, reader.get());
  if (stream == nullptr) return nullptr;
  stream->free_fn = free_reader;
  reader.release();
  return stream;
}

template <typename T>
std::vector<T> table_copy(const T* from, std::size_t count) {
  return from == nullptr ? std::vector<T>() : std::vector<T>(from, from + count);
}

// The face the library has just parsed, before a document marks glyphs of it; null when the
// definition holds more than the tables a parse makes.
std::shared_ptr<const parsed_face> parsed(HPDF_FontDef def) {
  const auto* const attr = static_cast<const HPDF_TTFontDefAttr_Rec*>(def->attr);
  if (attr->char_set != nullptr || attr->h_metric == nullptr || attr->glyph_tbl.offsets == nullptr ||
      attr->glyph_tbl.flgs == nullptr || def->descriptor != nullptr || def->data != nullptr) {
    return nullptr;
  }
  const std::size_t glyphs = attr->num_glyphs;
  const std::size_t segments = attr->cmap.seg_count_x2 / 2u;
  auto face = std::make_shared<parsed_face>();
  face->tables = table_copy(attr->offset_tbl.table, attr->offset_tbl.num_tables);
  face->end_count = table_copy(attr->cmap.end_count, segments);
  face->start_count = table_copy(attr->cmap.start_count, segments);
  face->id_delta = table_copy(attr->cmap.id_delta, segments);
  face->id_range_offset = table_copy(attr->cmap.id_range_offset, segments);
  face->glyph_ids = table_copy(attr->cmap.glyph_id_array, attr->cmap.glyph_id_array_count);
  face->metrics = table_copy(attr->h_metric, glyphs);
  face->offsets = table_copy(attr->glyph_tbl.offsets, glyphs + 1);
  face->flags = table_copy(attr->glyph_tbl.flgs, glyphs);
  face->names = table_copy(attr->name_tbl.name_records, attr->name_tbl.count);
  face->def = *def;
  face->def.mmgr = nullptr;
  face->def.error = nullptr;
  face->def.attr = nullptr;
  face->attr = *attr;
  face->attr.offset_tbl.table = nullptr;
  face->attr.cmap.end_count = nullptr;
  face->attr.cmap.start_count = nullptr;
  face->attr.cmap.id_delta = nullptr;
  face->attr.cmap.id_range_offset = nullptr;
  face->attr.cmap.glyph_id_array = nullptr;
  face->attr.h_metric = nullptr;
  face->attr.glyph_tbl.offsets = nullptr;
  face->attr.glyph_tbl.flgs = nullptr;
  face->attr.name_tbl.name_records = nullptr;
  face->attr.stream = nullptr;
  return face;
}

// Copies a table into memory of the document's, which the definition frees.
template <typename T>
bool put_table(HPDF_MMgr mmgr, const std::vector<T>& from, T*& to) {
  if (from.empty()) return true;
  to = static_cast<T*>(HPDF_GetMem(mmgr, static_cast<HPDF_UINT>(bytes_of(from))));
  if (to == nullptr) return false;
  std::memcpy(to, from.data(), bytes_of(from));
  return true;
}

// A definition of the parsed face in the document, as the library's parse of the file would
// make it, reading glyphs from the stream; null with the library's error. The definition owns
// the stream, which is freed on failure.
HPDF_FontDef copied_face(HPDF_Doc doc, const parsed_face& face, HPDF_Stream stream) {
  if (stream == nullptr) return nullptr;
  const HPDF_FontDef def = HPDF_TTFontDef_New(doc->mmgr);
  if (def == nullptr) {
    HPDF_Stream_Free(stream);
    return nullptr;
  }
  const HPDF_FontDef_Rec made = *def;
  *def = face.def;
  def->sig_bytes = made.sig_bytes;
  def->mmgr = made.mmgr;
  def->error = made.error;
  def->type = made.type;
  def->clean_fn = made.clean_fn;
  def->free_fn = made.free_fn;
  def->init_fn = made.init_fn;
  def->attr = made.attr;
  auto* const attr = static_cast<HPDF_TTFontDefAttr>(def->attr);
  *attr = face.attr;
  attr->stream = stream;
  const HPDF_MMgr mmgr = doc->mmgr;
  const bool copied =
      put_table(mmgr, face.tables, attr->offset_tbl.table) && put_table(mmgr, face.end_count, attr->cmap.end_count) &&
      put_table(mmgr, face.start_count, attr->cmap.start_count) && put_table(mmgr, face.id_delta, attr->cmap.id_delta) &&
      put_table(mmgr, face.id_range_offset, attr->cmap.id_range_offset) &&
      put_table(mmgr, face.glyph_ids, attr->cmap.glyph_id_array) && put_table(mmgr, face.metrics, attr->h_metric) &&
      put_table(mmgr, face.offsets, attr->glyph_tbl.offsets) && put_table(mmgr, face.flags, attr->glyph_tbl.flgs) &&
      put_table(mmgr, face.names, attr->name_tbl.name_records);
  if (copied) return def;
  HPDF_FontDef_Free(def);
  return nullptr;
}

// Raises the error the library recorded in the document, as its own loading does.
const char* raised(HPDF_Doc doc) {
  HPDF_RaiseError(&doc->error, HPDF_Error_GetCode(&doc->error), HPDF_Error_GetDetailCode(&doc->error));
  return nullptr;
}

// The next subset tag of the document: HPDFAA, HPDFAB, ..., as the library names embedded subsets.
void next_tag(HPDF_Doc doc) {
  HPDF_BYTE* const tag = doc->ttfont_tag;
  if (tag[0] == 0) {
    std::memcpy(tag, "HPDFAA", 6);
    return;
  }
  for (int i = 5; i >= 0; --i) {
    if (++tag[i] <= 'Z') return;
    tag[i] = 'A';
  }
}

// The library's own step before a TrueType font is written, which makes its descriptor and
// program; the same function for every TrueType font.
HPDF_Dict_BeforeWriteFunc library_before_write = nullptr;

// The program the library made for the descriptor, deflated; null when it is not a deflated
// program in memory, which is then left to the library.
std::shared_ptr<const font_program> made_program(HPDF_Dict descriptor, HPDF_UINT length1) {
  auto* const program = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(descriptor, "FontFile2", HPDF_OCLASS_DICT));
  if (program == nullptr || program->stream == nullptr || program->filter != HPDF_STREAM_FILTER_FLATE_DECODE ||
      program->write_fn != nullptr) {
    return nullptr;
  }
  std::string bytes;
  if (!pdf_stream_bytes(program->stream, bytes) || bytes.empty()) return nullptr;
  auto made = std::make_shared<font_program>();
  made->length1 = length1;
  if (!pdf_deflate(bytes, program_level, made->deflated) || pdf_put_deflated(program, made->deflated) != HPDF_OK) {
    return nullptr;
  }
  return made;
}

// The program entry the library makes in the descriptor, with kept bytes: the stream object,
// its lengths, then the library's filter entry.
HPDF_STATUS add_kept_program(HPDF_MMgr mmgr, HPDF_Xref xref, HPDF_Error error, HPDF_Dict descriptor,
                             const font_program& kept) {
  const HPDF_Dict program = HPDF_DictStream_New(mmgr, xref);
  if (program == nullptr) return HPDF_Error_GetCode(error);
  HPDF_STATUS status = HPDF_Dict_Add(descriptor, "FontFile2", program);
  status += HPDF_Dict_AddNumber(program, "Length1", static_cast<HPDF_INT32>(kept.length1));
  status += HPDF_Dict_AddNumber(program, "Length2", 0);
  status += HPDF_Dict_AddNumber(program, "Length3", 0);
  if (status != HPDF_OK) return HPDF_Error_GetCode(error);
  return pdf_put_deflated(program, kept.deflated);
}

HPDF_STATUS add_kept_program(HPDF_Font font, HPDF_Dict descriptor, const font_program& kept) {
  const auto* const attr = static_cast<const HPDF_FontAttr_Rec*>(font->attr);
  return add_kept_program(font->mmgr, attr->xref, font->error, descriptor, kept);
}

bool has_program(HPDF_FontDef def) {
  return def->descriptor != nullptr && HPDF_Dict_GetItem(def->descriptor, "FontFile2", HPDF_OCLASS_DICT) != nullptr;
}

// The library reports no error when a font file ends before its tables do: it writes the font
// without its program, which viewers then draw in another face. The picture fails instead.
HPDF_STATUS unmade_program(HPDF_Font font) { return HPDF_SetError(font->error, HPDF_INVALID_FONTDEF_DATA, 0); }

HPDF_STATUS before_write_with_cached_program(HPDF_Dict font) {
  const auto* const attr = static_cast<const HPDF_FontAttr_Rec*>(font->attr);
  const HPDF_FontDef def = attr->fontdef;
  auto* const face = static_cast<HPDF_TTFontDefAttr>(def->attr);
  // A descriptor shared with a font written before carries its program already.
  if (def->descriptor != nullptr || !face->embedding || face->stream == nullptr ||
      face->stream->read_fn != read_source) {
    return library_before_write(font);
  }
  const font_reader& reader = reader_of(face->stream);
  const program_key key = key_of(reader.index, *face);
  bool made = false;
  HPDF_STATUS made_status = HPDF_OK;
  const std::shared_ptr<const font_program> kept =
      reader.source->programs.find_or_make(key, [&]() -> std::shared_ptr<const font_program> {
        made = true;
        made_status = library_before_write(font);
        if (made_status != HPDF_OK) return nullptr;
        if (!has_program(def)) {
          made_status = unmade_program(font);
          return nullptr;
        }
        return made_program(def->descriptor, face->length1);
      });
  if (made) return made_status;
  // The library makes the descriptor without the program, which is then added from the cache.
  face->embedding = HPDF_FALSE;
  const HPDF_STATUS status = library_before_write(font);
  face->embedding = HPDF_TRUE;
  if (status != HPDF_OK) return status;
  if (def->descriptor == nullptr) return unmade_program(font);
  return add_kept_program(font, def->descriptor, *kept);
}

// The codes of the face's character map whose glyphs are in use, read as the library reads the
// map (format 4).
std::vector<pdf_glyph_code> codes_in_use(const HPDF_TTFontDefAttr_Rec& face) {
  std::vector<pdf_glyph_code> codes;
  const HPDF_TTF_CmapRange& map = face.cmap;
  const std::size_t segments = map.seg_count_x2 / 2u;
  for (std::size_t i = 0; i < segments; ++i) {
    for (std::uint32_t c = map.start_count[i]; c <= map.end_count[i] && c < 0xFFFF; ++c) {
      std::uint32_t glyph = c;
      if (map.id_range_offset[i] != 0) {
        const std::size_t index = map.id_range_offset[i] / 2u + (c - map.start_count[i]) - (segments - i);
        if (index >= map.glyph_id_array_count || map.glyph_id_array[index] == 0) continue;
        glyph = map.glyph_id_array[index];
      }
      glyph = (glyph + static_cast<std::uint16_t>(map.id_delta[i])) & 0xFFFFu;
      if (glyph != 0 && glyph < face.num_glyphs && face.glyph_tbl.flgs[glyph] != 0) {
        codes.push_back({static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(glyph)});
      }
    }
  }
  return codes;
}

}  // namespace

const char* pdf_load_truetype(HPDF_Doc doc, const pdf_font_file& file) {
  const std::shared_ptr<const font_source> source = source_of(file.file);
  if (source == nullptr) return nullptr;
  const auto index = static_cast<HPDF_UINT>(file.index);
  const bool collection = file.file.extension() == ".ttc";
  HPDF_FontDef def = nullptr;
  const std::shared_ptr<const parsed_face> face =
      source->faces.find_or_make(index, [&]() -> std::shared_ptr<const parsed_face> {
        const HPDF_Stream stream = reader_stream(doc, source, index);
        if (stream == nullptr) return nullptr;
        // The library frees the stream with the face, or at once when the face does not load.
        def = collection ? HPDF_TTFontDef_Load2(doc->mmgr, stream, index, HPDF_TRUE)
                         : HPDF_TTFontDef_Load(doc->mmgr, stream, HPDF_TRUE);
        return def == nullptr ? nullptr : parsed(def);
      });
  if (def == nullptr && face != nullptr) def = copied_face(doc, *face, reader_stream(doc, source, index));
  if (def == nullptr) return raised(doc);
  if (const HPDF_FontDef loaded = HPDF_Doc_FindFontDef(doc, def->base_font)) {
    HPDF_FontDef_Free(def);
    return loaded->base_font;
  }
  if (HPDF_Doc_RegisterFontDef(doc, def) != HPDF_OK) return raised(doc);
  next_tag(doc);
  HPDF_TTFontDef_SetTagName(def, reinterpret_cast<char*>(doc->ttfont_tag));
  return def->base_font;
}

void pdf_embed_cached_program(HPDF_Font font) {
  if (font == nullptr || font->before_write_fn == before_write_with_cached_program) return;
  const auto* const attr = static_cast<const HPDF_FontAttr_Rec*>(font->attr);
  if (attr == nullptr || attr->type != HPDF_FONT_TRUETYPE) return;
  static std::once_flag found;
  std::call_once(found, [font] { library_before_write = font->before_write_fn; });
  if (font->before_write_fn != library_before_write) return;
  font->before_write_fn = before_write_with_cached_program;
}

bool pdf_add_font_program(HPDF_Doc doc, HPDF_FontDef def, HPDF_Dict descriptor) {
  auto* const face = static_cast<HPDF_TTFontDefAttr>(def->attr);
  if (face->stream == nullptr || face->stream->read_fn != read_source) {
    HPDF_RaiseError(&doc->error, HPDF_INVALID_FONTDEF_DATA, 0);
    return false;
  }
  const font_reader& reader = reader_of(face->stream);
  const std::shared_ptr<const font_program> kept =
      reader.source->programs.find_or_make(key_of(reader.index, *face), [&]() -> std::shared_ptr<const font_program> {
        const HPDF_Stream stream = HPDF_MemStream_New(doc->mmgr, HPDF_STREAM_BUF_SIZ);
        if (stream == nullptr) return nullptr;
        std::string bytes;
        const bool saved = HPDF_TTFontDef_SaveFontData(def, stream) == HPDF_OK && pdf_stream_bytes(stream, bytes);
        HPDF_Stream_Free(stream);
        if (!saved || bytes.empty()) return nullptr;
        bytes = pdf_trimmed_program(bytes, std::span(face->glyph_tbl.flgs, face->num_glyphs), codes_in_use(*face));
        auto made = std::make_shared<font_program>();
        made->length1 = static_cast<HPDF_UINT>(bytes.size());
        if (!pdf_deflate(bytes, program_level, made->deflated)) return nullptr;
        return made;
      });
  if (kept == nullptr) {
    const HPDF_STATUS error = HPDF_Error_GetCode(&doc->error);
    HPDF_RaiseError(&doc->error, error != HPDF_OK ? error : HPDF_INVALID_FONTDEF_DATA, 0);
    return false;
  }
  if (add_kept_program(doc->mmgr, doc->xref, &doc->error, descriptor, *kept) == HPDF_OK) return true;
  raised(doc);
  return false;
}
