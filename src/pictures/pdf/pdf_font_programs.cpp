#include "pictures/pdf/pdf_font_programs.h"

#include <hpdf_font.h>
#include <hpdf_fontdef.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "core/recent_values.h"

namespace {

// The programs of a few faces and glyph sets: a subset of a large face is a few hundred KB.
constexpr std::size_t kept_programs = 16;

// The program deflated as the library deflates streams: one zlib stream at the default level.
std::shared_ptr<const std::string> deflate_program(const std::string& program) {
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return nullptr;
  auto out = std::make_shared<std::string>(deflateBound(&stream, static_cast<uLong>(program.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(program.data()));
  stream.avail_in = static_cast<uInt>(program.size());
  stream.next_out = reinterpret_cast<Bytef*>(out->data());
  stream.avail_out = static_cast<uInt>(out->size());
  const int status = deflate(&stream, Z_FINISH);
  out->resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) return nullptr;
  return out;
}

// The deflated program, from the cache when a picture before embedded the same one.
std::shared_ptr<const std::string> cached_deflate(std::string program) {
  static recent_values<std::string, std::string> kept(kept_programs);
  return kept.find_or_make(program, [&program] { return deflate_program(program); });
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

HPDF_STATUS before_write_with_cached_program(HPDF_Dict font) {
  const HPDF_STATUS status = library_before_write(font);
  if (status != HPDF_OK) return status;
  const auto* const attr = static_cast<const HPDF_FontAttr_Rec*>(font->attr);
  const HPDF_Dict descriptor = attr->fontdef->descriptor;
  if (descriptor == nullptr) return HPDF_OK;
  auto* const program = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(descriptor, "FontFile2", HPDF_OCLASS_DICT));
  // A descriptor shared with a font written before carries its deflated program already; a
  // program the library does not deflate is left to it.
  if (program == nullptr || program->stream == nullptr || program->filter != HPDF_STREAM_FILTER_FLATE_DECODE ||
      program->write_fn != nullptr) {
    return HPDF_OK;
  }
  std::string bytes;
  if (!read_stream(program->stream, bytes) || bytes.empty()) return HPDF_OK;
  const std::shared_ptr<const std::string> deflated = cached_deflate(std::move(bytes));
  if (deflated == nullptr) return HPDF_OK;
  HPDF_MemStream_FreeData(program->stream);
  const HPDF_STATUS written = HPDF_Stream_Write(program->stream, reinterpret_cast<const HPDF_BYTE*>(deflated->data()),
                                                static_cast<HPDF_UINT>(deflated->size()));
  if (written != HPDF_OK) return written;
  program->filter = HPDF_STREAM_FILTER_NONE;
  program->write_fn = write_flate_filter;
  return HPDF_OK;
}

}  // namespace

void pdf_embed_cached_program(HPDF_Font font) {
  if (font == nullptr || font->before_write_fn == before_write_with_cached_program) return;
  const auto* const attr = static_cast<const HPDF_FontAttr_Rec*>(font->attr);
  if (attr == nullptr || attr->type != HPDF_FONT_TRUETYPE) return;
  static std::once_flag found;
  std::call_once(found, [font] { library_before_write = font->before_write_fn; });
  if (font->before_write_fn != library_before_write) return;
  font->before_write_fn = before_write_with_cached_program;
}
