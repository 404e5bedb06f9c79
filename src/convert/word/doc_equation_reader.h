#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/word/byte_stream.h"
#include "convert/word/compound_file_reader.h"

class CWordImportStatus;

// Takes the equations out of a Word binary document: walks every character of the text through
// the piece table and the character runs, and at each embedded object's field separator reads its
// storage in the ObjectPool; equation objects become numbered equation files, and on request the
// picture Word shows for each (at the picture anchor that follows) is written beside.
class CDocEquationReader {
 public:
  CDocEquationReader(std::string sourcePath, const std::string& outputFolder, const std::string& pictureFolder,
                     std::string namePrefix, int wantPictures, int renameExisting, short compactFormat,
                     short platform, CWordImportStatus& status, std::vector<std::string>* outputs);
  ~CDocEquationReader();
  CDocEquationReader(const CDocEquationReader&) = delete;
  CDocEquationReader& operator=(const CDocEquationReader&) = delete;

  bool Run();

 private:
  struct DocCharProps {
    std::uint8_t fSpec = 0;
    std::uint8_t fObj = 0;
    std::uint8_t fData = 0;
    std::uint8_t fOle2 = 0;
    std::uint32_t location = 0;
    std::uint16_t istd = 4095;
  };
  struct Piece {
    std::uint32_t fc = 0;
    std::uint16_t prm = 0;
  };
  struct ChpxPage {
    std::uint32_t pn = 0;
    std::vector<std::uint32_t> offsets;          // crun + 1 file offsets
    std::vector<std::vector<std::uint8_t>> grpprls;  // per run; empty when it has no CHPX
  };

  bool Parse();
  void ReadClx();
  void ReadPieceTable(std::uint32_t lcb);
  void ReadChpxBinTable();
  static std::uint32_t DecodeFc(std::uint32_t value, bool& compressed);
  std::uint32_t CpToFc(std::uint32_t cp) const;
  std::uint32_t FindChpxPage(std::uint32_t fc) const;
  void ReadChpxPage(std::uint32_t pn);
  bool FindRun(std::uint32_t cp, std::uint32_t& runStart, std::uint32_t& runEnd);
  void GetRunProperties(std::uint32_t runEnd);
  void ApplyCharSprms(const std::vector<std::uint8_t>& grpprl);
  void WalkText();
  bool OnSpecialChar(std::uint16_t character);
  bool ExtractObject(std::uint32_t location);
  bool ExtractPicture(std::uint32_t location);

  std::string sourcePath;
  std::string outputFolder;
  std::string pictureFolder;
  std::string namePrefix;
  int wantPictures;
  int renameExisting;
  short compactFormat;
  short platform;
  CWordImportStatus& status;
  std::vector<std::string>* outputs;

  int n = 1;
  bool pending = false;
  std::unique_ptr<CCompoundFileReader> file;
  const CCompoundEntry* wordDocument = nullptr;
  std::optional<CByteStream> word;
  std::optional<CByteStream> table;
  std::optional<CByteStream> data;
  std::vector<std::uint8_t> fib;
  std::vector<std::uint32_t> cps;
  std::vector<Piece> pieces;
  std::vector<std::uint32_t> binOffsets;
  std::vector<std::uint32_t> binPages;
  std::optional<ChpxPage> page;
  DocCharProps props;
};
