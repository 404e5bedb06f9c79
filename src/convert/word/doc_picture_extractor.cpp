/*
 * Reads the drawing records behind a picture in a Word document and writes an EMF, WMF or PICT
 * found there to a file. Extract first runs ReadRecords, which leaves the picture's bytes,
 * compression and type in members, and then WritePicture, which picks the extension from that
 * type. All the readers share one cursor, so each must consume its part exactly for the next
 * header to be read in the right place. Bitmaps are recognised but produce no file.
 */
#include "convert/word/doc_picture_extractor.h"

#include <zlib.h>

#include <array>

#include "convert/word/word_import_status.h"
#include "convert/word/word_output_files.h"

namespace {

constexpr std::uint16_t record_shape_container = 0xF004;
constexpr std::uint16_t record_blip_store_entry = 0xF007;
constexpr std::uint16_t blip_first = 0xF018;
constexpr std::uint16_t blip_emf = 0xF01A;
constexpr std::uint16_t blip_wmf = 0xF01B;
constexpr std::uint16_t blip_pict = 0xF01C;
constexpr std::uint16_t blip_jpeg = 0xF01D;
constexpr std::uint16_t blip_dib = 0xF01F;
constexpr std::uint8_t compression_deflate = 0;
constexpr std::size_t uid_size = 16;
// A PICT file begins with a 512-byte header that the inflated record data lacks, so WriteMetafile
// puts this many zero bytes in front.
constexpr std::size_t pict_header_size = 512;

// A shape container's child records: how many bytes each consumes after its header (-1: recLen).
struct shape_child {
  std::uint16_t recType;
  int consumed;
};

constexpr std::array shape_children = {
    shape_child{0xF009, 16},  // OfficeArtFSPGR
    shape_child{0xF00A, 8},   // OfficeArtFSP: spid, flags
    shape_child{0xF00B, -1},  // OfficeArtFOPT: properties, not used
    shape_child{0xF00C, 0},
    shape_child{0xF00D, 4},   // OfficeArtClientTextbox
    shape_child{0xF00E, 4},
    shape_child{0xF00F, 4},
    shape_child{0xF010, 4},   // OfficeArtClientAnchor
    shape_child{0xF011, -1},  // OfficeArtClientData
    shape_child{0xF11D, 0},
    shape_child{0xF11F, 0},
};

// recInstance of a blip with one UID; any other value means a second UID follows.
std::uint16_t single_uid_instance(std::uint16_t recType) {
  switch (recType) {
    case 0xF01A: return 0x3D4;
    case 0xF01B: return 0x216;
    case 0xF01C: return 0x542;
    case 0xF01D: return 0x46A;
    case 0xF01E: return 0x6E0;
    default: return 0x7A8;
  }
}

}  // namespace

// Inflates a zlib stream in 64 KB steps and returns true only if the stream's end was reached. On
// failure out may hold the part produced so far, so callers must not use it.
bool InflateBlock(const std::uint8_t* source, std::size_t sourceSize, std::vector<std::uint8_t>& out,
                  std::size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = static_cast<uInt>(sourceSize);
  std::array<std::uint8_t, 65536> chunk{};
  int result = Z_OK;
  out.clear();
  while (result == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Tested before the bytes are appended, so out cannot grow past limit. With a limit of 100000,
    // a full chunk of 65536 and another 34464 bytes still fit; one byte more fails.
    if (out.size() + produced > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    // Input used up without the stream's end: a truncated stream.
    if (result == Z_OK && stream.avail_in == 0 && produced == 0) result = Z_DATA_ERROR;
    if (result == Z_BUF_ERROR) result = Z_DATA_ERROR;
  }
  // Reached on failure too, since the break above leaves only the loop; this releases zlib's
  // internal state.
  const bool ended = inflateEnd(&stream) == Z_OK;
  return result == Z_STREAM_END && ended;
}

CDocPictureExtractor::CDocPictureExtractor(const std::uint8_t* data, std::size_t size, int renameFlag,
                                           CWordImportStatus& status)
    : cursor(data, size), renameFlag(renameFlag), status(status) {}

// The result says whether the import may go on, and written says whether a file was made. Records
// that cannot be followed give true with written false, so the caller can report the picture and
// continue.
bool CDocPictureExtractor::Extract(const std::string& path, bool& written) {
  written = false;
  basePath = path;
  if (!ReadRecords()) return true;
  return WritePicture(written);
}

// Consumes 8 bytes. The first word packs two fields: 0x3D40 has version 0 in its low four bits and
// instance 0x3D4 in the upper twelve.
CDocPictureExtractor::RecordHeader CDocPictureExtractor::ReadHeader() {
  RecordHeader header;
  const std::uint16_t word = cursor.ReadU16();
  header.recVer = word & 0x000F;
  header.recInstance = static_cast<std::uint16_t>(word >> 4);
  header.recType = cursor.ReadU16();
  header.recLen = cursor.ReadU32();
  return header;
}

bool CDocPictureExtractor::ReadRecords() {
  while (cursor.Left() > 0) {
    const RecordHeader header = ReadHeader();
    if (header.recType == record_shape_container) {
      ReadShapeContainer(header);
    } else if (header.recType == record_blip_store_entry) {
      if (!ReadBlipStoreEntry()) return false;
    } else {
      // Any other record type at this level ends the attempt, even if a blip has been read before
      // it.
      return false;
    }
  }
  return true;
}

// recLen counts the bytes after the container's own header, including the 8-byte headers of its
// children. With 40, a 0xF009 child takes 8 + 16 and a 0xF00A child 8 + 8, which ends the loop.
void CDocPictureExtractor::ReadShapeContainer(const RecordHeader& header) {
  const std::size_t start = cursor.Tell();
  while (cursor.Tell() - start < header.recLen) {
    const RecordHeader child = ReadHeader();
    // A child type missing from the table keeps -1 and is passed over by its stated length.
    int consumed = -1;
    for (const shape_child& row : shape_children) {
      if (row.recType == child.recType) consumed = row.consumed;
    }
    cursor.Skip(consumed < 0 ? child.recLen : static_cast<std::size_t>(consumed));
  }
}

// The fixed fields take 36 bytes: 33 skipped at once, the name's length byte and two more. The
// name follows, and then the picture as a record with its own header.
bool CDocPictureExtractor::ReadBlipStoreEntry() {
  // btWin32, btMacOS, rgbUid, tag, size, cRef, foDelay, unused1
  cursor.Skip(2 + uid_size + 2 + 4 + 4 + 4 + 1);
  const std::uint8_t nameLength = cursor.ReadU8();
  cursor.Skip(2);
  cursor.Skip(nameLength);
  const RecordHeader blip = ReadHeader();
  if (blip.recType >= blip_emf && blip.recType <= blip_pict) {
    ReadMetafileBlip(blip);
  } else if (blip.recType >= blip_jpeg && blip.recType <= blip_dib) {
    ReadBitmapBlip(blip);
  }
  // Kept as a distance from blip_first, so EMF is 2, WMF 3 and PICT 4. A type below blip_first
  // wraps to a large value, which matches no case in WritePicture.
  blipType = static_cast<std::uint16_t>(blip.recType - blip_first);
  return true;
}

void CDocPictureExtractor::ReadMetafileBlip(const RecordHeader& header) {
  cursor.Skip(uid_size);
  // An EMF with instance 0x3D4 has one 16-byte UID. With any other instance a second one must be
  // skipped too, or the compression byte would be read from the wrong place.
  if (header.recInstance != single_uid_instance(header.recType)) cursor.Skip(uid_size);
  // cbSize, rcBounds, ptSize, cbSave
  cursor.Skip(4 + 16 + 8 + 4);
  compression = cursor.ReadU8();
  cursor.Skip(1);  // filter
  // Takes everything up to the end of the data, not just recLen bytes, so the loop in ReadRecords
  // ends after a metafile. Inflating stops at the stream's own end and ignores what follows.
  blipData.resize(cursor.Left());
  cursor.Read(blipData.data(), blipData.size());
}

void CDocPictureExtractor::ReadBitmapBlip(const RecordHeader& header) {
  cursor.Skip(uid_size);
  if (header.recInstance != single_uid_instance(header.recType)) cursor.Skip(uid_size);
  cursor.Skip(1);  // tag
  // Bitmaps are not written; their bytes are passed over.
  cursor.Seek(static_cast<std::int64_t>(header.recLen < cursor.Left() ? header.recLen : cursor.Left()), 1);
}

bool CDocPictureExtractor::WritePicture(bool& written) {
  switch (blipType + blip_first) {
    case blip_emf: return WriteMetafile(".emf", written);
    case blip_wmf: return WriteMetafile(".wmf", written);
    case blip_pict: return WriteMetafile(".pict", written);
    default: return true;
  }
}

// Returns false only if the output file cannot be put in place. Data that does not inflate returns
// true with written still false.
bool CDocPictureExtractor::WriteMetafile(const std::string& extension, bool& written) {
  std::vector<std::uint8_t> picture;
  if (compression == compression_deflate) {
    // A blip that does not inflate, or inflates beyond the cap, is not written.
    std::vector<std::uint8_t> inflated;
    if (!InflateBlock(blipData.data(), blipData.size(), inflated, max_inflated_size)) return true;
    if (extension == ".pict") picture.assign(pict_header_size, 0);
    picture.insert(picture.end(), inflated.begin(), inflated.end());
  } else {
    // Data with any other compression value is written as stored. The move empties blipData, so it
    // can be written only once.
    picture = std::move(blipData);
  }
  const std::string path = basePath + extension;
  status.AddOutputLine(path);
  // Any file already at this path has to be dealt with before the write below; a refusal stops the
  // import with its own code.
  if (!RenameExistingOutput(path, renameFlag, status)) {
    status.code = word_error_exists;
    return false;
  }
  status.AddOutputLine(path);
  if (!WriteOutputFile(path, picture.data(), picture.size(), status)) return false;
  written = true;
  return true;
}
