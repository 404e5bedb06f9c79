#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/word/byte_stream.h"

class CWordImportStatus;

// Writes the metafile a Word binary document draws in place of an embedded object: walks the
// drawing records (a shape container, then a blip store entry) of the picture data behind a PICF
// and writes an EMF, WMF or PICT blip; bitmap blips are read and not written. A record that runs
// past the data throws std::out_of_range out of Extract.
class CDocPictureExtractor {
 public:
  CDocPictureExtractor(const std::uint8_t* data, std::size_t size, int renameFlag, CWordImportStatus& status);

  // false on a write failure (codes 3, 5, 17); written tells whether a file was written.
  bool Extract(const std::string& basePath, bool& written);

  // A compressed blip that inflates beyond this is refused.
  static constexpr std::size_t max_inflated_size = std::size_t{64} << 20;

 private:
  struct RecordHeader {
    std::uint16_t recVer = 0;
    std::uint16_t recInstance = 0;
    std::uint16_t recType = 0;
    std::uint32_t recLen = 0;
  };

  RecordHeader ReadHeader();
  bool ReadRecords();
  void ReadShapeContainer(const RecordHeader& header);
  bool ReadBlipStoreEntry();
  void ReadMetafileBlip(const RecordHeader& header);
  void ReadBitmapBlip(const RecordHeader& header);
  bool WritePicture(bool& written);
  bool WriteMetafile(const std::string& extension, bool& written);

  CByteStream cursor;
  int renameFlag;
  CWordImportStatus& status;
  std::string basePath;
  std::uint16_t blipType = 0;
  std::uint8_t compression = 0;
  std::vector<std::uint8_t> blipData;
};

// Inflates a zlib stream (RFC 1950) into out, at most limit bytes; false on a damaged stream, a
// dictionary request, a stream that does not end, or more output than limit.
bool InflateBlock(const std::uint8_t* source, std::size_t sourceSize, std::vector<std::uint8_t>& out,
                  std::size_t limit);
