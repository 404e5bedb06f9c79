/*
 * Moves the whole content of a library stream out into a string, compresses bytes with zlib, and
 * puts compressed bytes back into a stream dictionary. The functions share no state, so the output
 * of one can be handed to the next: read, deflate, put. Memory streams are copied block by block;
 * other streams go through seek and read.
 */
#include "pictures/pdf/pdf_streams.h"

#include <hpdf_streams.h>
#include <zlib.h>

#include <algorithm>

namespace {

// The filter entry the library writes for a deflated stream, after the stream's other entries.
HPDF_STATUS write_flate_filter(HPDF_Dict, HPDF_Stream stream) {
  // The dictionary's own filter is set to none, so this hook is what tells a reader the bytes are
  // deflated.
  return HPDF_Stream_WriteStr(stream, "/Filter [ /FlateDecode ]\012");
}

bool memory_blocks(HPDF_Stream stream, std::string& bytes) {
  const auto* const blocks = static_cast<const HPDF_MemStreamAttr_Rec*>(stream->attr);
  if (blocks == nullptr || blocks->buf == nullptr) return false;
  const std::size_t size = HPDF_Stream_Size(stream);
  bytes.reserve(size);
  for (HPDF_UINT i = 0; i < blocks->buf->count && bytes.size() < size; ++i) {
    const auto* const block = static_cast<const char*>(HPDF_List_ItemAt(blocks->buf, i));
    if (block == nullptr) break;
    // The last block may be partly filled: with 4096-byte blocks and a size of 5000, the second
    // append takes 904 bytes.
    bytes.append(block, std::min<std::size_t>(blocks->buf_siz, size - bytes.size()));
  }
  return bytes.size() == size;
}

bool read_from_start(HPDF_Stream stream, std::string& bytes) {
  bytes.resize(HPDF_Stream_Size(stream));
  if (HPDF_Stream_Seek(stream, 0, HPDF_SEEK_SET) != HPDF_OK) return false;
  HPDF_UINT size = static_cast<HPDF_UINT>(bytes.size());
  // `size` goes in as the room available and comes back as the bytes read, hence the comparison
  // below. An empty stream skips the read and succeeds.
  if (!bytes.empty() && HPDF_Stream_Read(stream, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size) != HPDF_OK) {
    return false;
  }
  return size == bytes.size();
}

}  // namespace

bool pdf_stream_bytes(HPDF_Stream stream, std::string& bytes) {
  bytes.clear();
  if (stream == nullptr) return false;
  const bool read =
      stream->type == HPDF_STREAM_MEMORY ? memory_blocks(stream, bytes) : read_from_start(stream, bytes);
  if (!read) bytes.clear();
  return read;
}

bool pdf_deflate(std::string_view bytes, int level, std::string& deflated) {
  z_stream stream{};
  if (deflateInit(&stream, level) != Z_OK) return false;
  // With room for the worst case, a single `Z_FINISH` call can complete the stream; the resize
  // below trims the string to the bytes produced.
  deflated.assign(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
  stream.avail_out = static_cast<uInt>(deflated.size());
  const int status = deflate(&stream, Z_FINISH);
  deflated.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END;
}

HPDF_STATUS pdf_put_deflated(HPDF_Dict dict, std::string_view deflated) {
  // Writing appends, so the old content has to go first. If the write then fails, the old bytes
  // are already gone.
  HPDF_MemStream_FreeData(dict->stream);
  const HPDF_STATUS written = HPDF_Stream_Write(dict->stream, reinterpret_cast<const HPDF_BYTE*>(deflated.data()),
                                                static_cast<HPDF_UINT>(deflated.size()));
  if (written != HPDF_OK) return written;
  // Keeps the library from deflating the bytes a second time.
  dict->filter = HPDF_STREAM_FILTER_NONE;
  dict->write_fn = write_flate_filter;
  return HPDF_OK;
}
