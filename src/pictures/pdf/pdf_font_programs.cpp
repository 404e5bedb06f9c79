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
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/recent_values.h"
#include "pictures/equation_data/picture_data_file.h"

namespace {

// The font files read last, by bytes: the program's own faces are tens of KB each, a face of
// double-byte text several MB; a larger file is kept alone until another is read.
constexpr std::size_t kept_file_bytes = 64u << 20;
// The deflated programs kept for each face, by bytes: a subset of one of the program's faces is
// a few KB, one of a large face a few hundred KB, so a batch or a session that goes through
// hundreds of equations in turn still finds theirs.
constexpr std::size_t kept_program_bytes = 8u << 20;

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

// A font file's bytes and the programs made from them.
struct font_source {
  std::string bytes;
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

// The program deflated as the library deflates streams: one zlib stream at the default level.
bool deflate_program(const std::string& program, std::string& deflated) {
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  deflated.assign(deflateBound(&stream, static_cast<uLong>(program.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(program.data()));
  stream.avail_in = static_cast<uInt>(program.size());
  stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
  stream.avail_out = static_cast<uInt>(deflated.size());
  const int status = deflate(&stream, Z_FINISH);
  deflated.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END;
}

// The library's own step before a TrueType font is written, which makes its descriptor and
// program; the same function for every TrueType font.
HPDF_Dict_BeforeWriteFunc library_before_write = nullptr;

// The filter entry the library writes for a deflated stream, after the stream's other entries.
HPDF_STATUS write_flate_filter(HPDF_Dict, HPDF_Stream stream) {
  return HPDF_Stream_WriteStr(stream, "/Filter [ /FlateDecode ]\012");
}

// The whole of a stream the library wrote into memory.
bool read_stream(HPDF_Stream stream, std::string& bytes) {
  bytes.resize(HPDF_Stream_Size(stream));
  if (HPDF_Stream_Seek(stream, 0, HPDF_SEEK_SET) != HPDF_OK) return false;
  HPDF_UINT size = static_cast<HPDF_UINT>(bytes.size());
  if (!bytes.empty() && HPDF_Stream_Read(stream, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size) != HPDF_OK) {
    return false;
  }
  return size == bytes.size();
}

// Replaces the program stream's bytes by their deflated form, written as the library writes it.
HPDF_STATUS put_deflated(HPDF_Dict program, const font_program& kept) {
  HPDF_MemStream_FreeData(program->stream);
  const HPDF_STATUS written =
      HPDF_Stream_Write(program->stream, reinterpret_cast<const HPDF_BYTE*>(kept.deflated.data()),
                        static_cast<HPDF_UINT>(kept.deflated.size()));
  if (written != HPDF_OK) return written;
  program->filter = HPDF_STREAM_FILTER_NONE;
  program->write_fn = write_flate_filter;
  return HPDF_OK;
}

// The program the library made for the descriptor, deflated; null when it is not a deflated
// program in memory, which is then left to the library.
std::shared_ptr<const font_program> made_program(HPDF_Dict descriptor, HPDF_UINT length1) {
  auto* const program = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(descriptor, "FontFile2", HPDF_OCLASS_DICT));
  if (program == nullptr || program->stream == nullptr || program->filter != HPDF_STREAM_FILTER_FLATE_DECODE ||
      program->write_fn != nullptr) {
    return nullptr;
  }
  std::string bytes;
  if (!read_stream(program->stream, bytes) || bytes.empty()) return nullptr;
  auto made = std::make_shared<font_program>();
  made->length1 = length1;
  if (!deflate_program(bytes, made->deflated) || put_deflated(program, *made) != HPDF_OK) return nullptr;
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
  return put_deflated(program, kept);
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

}  // namespace

const char* pdf_load_truetype(HPDF_Doc doc, const pdf_font_file& file) {
  std::shared_ptr<const font_source> source = source_of(file.file);
  if (source == nullptr) return nullptr;
  const auto index = static_cast<HPDF_UINT>(file.index);
  auto reader = std::make_unique<font_reader>(font_reader{std::move(source), index});
  const HPDF_Stream stream =
      HPDF_CallbackReader_New(doc->mmgr, read_source, seek_source, tell_source, source_size, reader.get());
  if (stream == nullptr) return raised(doc);
  stream->free_fn = free_reader;
  reader.release();
  // The library frees the stream with the face, or at once when the face does not load.
  const bool collection = file.file.extension() == ".ttc";
  const HPDF_FontDef def = collection ? HPDF_TTFontDef_Load2(doc->mmgr, stream, index, HPDF_TRUE)
                                      : HPDF_TTFontDef_Load(doc->mmgr, stream, HPDF_TRUE);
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
        const bool saved = HPDF_TTFontDef_SaveFontData(def, stream) == HPDF_OK && read_stream(stream, bytes);
        HPDF_Stream_Free(stream);
        auto made = std::make_shared<font_program>();
        made->length1 = face->length1;
        if (!saved || bytes.empty() || !deflate_program(bytes, made->deflated)) return nullptr;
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
