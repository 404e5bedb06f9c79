/*
 * Walks the text of a Word binary document and writes the equation objects it can read as numbered
 * files, with their pictures beside them when asked. Run opens the compound file, copies the fixed
 * header and picks the table stream; Parse then loads the piece table and the character bin table,
 * which the walk depends on. WalkText maps characters to file offsets, refreshes props at run
 * boundaries and hands special characters to OnSpecialChar. There n, the number of the current
 * equation, and pending, set while that equation waits for its picture anchor, tie an equation
 * file to its picture.
 */
#include "convert/word/doc_equation_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "convert/entry/cml_convert.h"
#include "convert/word/doc_picture_extractor.h"
#include "convert/word/word_class_ids.h"
#include "convert/word/word_import_settings.h"
#include "convert/word/word_import_status.h"
#include "convert/word/word_output_files.h"

namespace {

// The header offsets used below all lie within this size, the furthest being the four bytes at
// 0x1A6, so Run's one length check covers every later read of fib.
constexpr std::size_t fib_size = 898;
// Run turns down a stream whose first word is this value, or whose second word is below min_nfib,
// before it looks for a table stream.
constexpr std::uint16_t wident_refused = 0x37FE;
constexpr std::uint16_t min_nfib = 105;
constexpr std::uint16_t flag_complex = 0x0004;
constexpr std::uint16_t flag_which_table = 0x0200;
constexpr std::size_t fkp_size = 512;
constexpr std::size_t picf_size = 68;
constexpr std::uint16_t char_picture_anchor = 0x01;
constexpr std::uint16_t char_field_separator = 0x14;

// The character sprms whose operands the reader keeps.
constexpr std::uint16_t sprm_c_f_spec = 0x0855;
constexpr std::uint16_t sprm_c_f_obj = 0x0856;
constexpr std::uint16_t sprm_c_f_data = 0x0806;
constexpr std::uint16_t sprm_c_f_ole2 = 0x080A;
constexpr std::uint16_t sprm_c_pic_location = 0x6A03;
constexpr std::uint16_t sprm_c_obj_location = 0x680E;
constexpr std::uint16_t sprm_c_istd = 0x4A30;
// The two sprms whose variable operand has a size other than one leading byte.
constexpr std::uint16_t sprm_t_def_table = 0xD608;
constexpr std::uint16_t sprm_p_chg_tabs = 0xC615;

// Operand bytes by the sprm's spra field (its top three bits); 0 marks a variable operand that
// begins with its size.
constexpr std::array<std::size_t, 8> operand_size_by_spra = {
    1,  // 0: toggle
    1,  // 1
    2,  // 2
    4,  // 3
    2,  // 4
    2,  // 5
    0,  // 6: variable
    3,  // 7
};

// The stream names the reader looks up.
constexpr std::u16string_view word_document_name = u"WordDocument";
constexpr std::u16string_view table0_name = u"0Table";
constexpr std::u16string_view table1_name = u"1Table";
constexpr std::u16string_view data_name = u"Data";

// Little-endian: bytes 34 12 give 0x1234. There is no bounds check, so the caller must know that
// at + 1 lies inside the vector.
std::uint16_t u16_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Each byte is widened to unsigned 32 bits before its shift, so a high top byte is not shifted
// into the sign bit of an int.
std::uint32_t u32_at(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Moves over a sprm's operand.
void skip_operand(std::uint16_t sprm, CByteStream& cursor) {
  // The top three bits index the table: 0x4A30 >> 13 is 2, a two-byte operand, and 0x6A03 >> 13 is
  // 3, a four-byte one.
  const std::size_t fixed = operand_size_by_spra[sprm >> 13];
  if (fixed != 0) {
    cursor.Skip(fixed);
  } else if (sprm == sprm_t_def_table) {
    // This size is two bytes long and counts one more than the bytes that follow it, so 11 means
    // 10 bytes to skip. Zero is handled apart because subtracting 1 would wrap.
    const std::uint16_t size = cursor.ReadU16();
    cursor.Skip(size == 0 ? 0 : size - 1u);
  } else {
    const std::uint8_t size = cursor.ReadU8();
    // A tab change of size 255 is longer than its byte says; outside character runs, so its
    // operand is taken as the rest of the list.
    if (sprm == sprm_p_chg_tabs && size == 255) {
      cursor.Seek(0, 2);
      return;
    }
    cursor.Skip(size);
  }
}

}  // namespace

// Both folders get their trailing separator here, so later code can append file names directly.
// status is kept by reference and outputs as a plain pointer, so both must outlive the reader.
CDocEquationReader::CDocEquationReader(std::string sourcePath, const std::string& outputFolder,
                                       const std::string& pictureFolder, std::string namePrefix, int wantPictures,
                                       int renameExisting, short compactFormat, short platform,
                                       CWordImportStatus& status, std::vector<std::string>* outputs)
    : sourcePath(std::move(sourcePath)),
      outputFolder(FolderWithSeparator(outputFolder)),
      pictureFolder(FolderWithSeparator(pictureFolder)),
      namePrefix(std::move(namePrefix)),
      wantPictures(wantPictures),
      renameExisting(renameExisting),
      compactFormat(compactFormat),
      platform(platform),
      status(status),
      outputs(outputs) {}

CDocEquationReader::~CDocEquationReader() = default;

// Returns true only when at least one equation object was recognised. The order of the checks
// decides which code is reported: a document without its table stream gets the format error even
// if it is also flagged complex.
bool CDocEquationReader::Run() {
  if (!MakeFolderPath(outputFolder) || (wantPictures == 1 && !MakeFolderPath(pictureFolder))) {
    status.code = word_error_create_folder;
    return false;
  }
  file = std::make_unique<CCompoundFileReader>(sourcePath, status.code);
  if (!file->IsOpen()) return false;
  // This pointer leads into the entries owned by file, so file must stay in place for as long as
  // the walk uses wordDocument.
  wordDocument = file->FindEntry(word_document_name);
  // The FIB's fields lie within its first 898 bytes; a shorter stream is no Word document.
  if (wordDocument == nullptr || !wordDocument->hasData || wordDocument->data.size() < fib_size) {
    status.code = word_error_format;
    return false;
  }
  fib.assign(wordDocument->data.begin(), wordDocument->data.begin() + fib_size);
  if (u16_at(fib, 0x00) == wident_refused || u16_at(fib, 0x02) < min_nfib) return false;
  word.emplace(wordDocument->data.data(), wordDocument->data.size());
  const std::uint16_t flags = u16_at(fib, 0x0A);
  // One header flag bit chooses between the two table streams. Offsets taken from the header are
  // meaningful only in the chosen one, so the other is not tried as a fallback.
  const CCompoundEntry* const tableEntry =
      (flags & flag_which_table) != 0 ? file->FindLastEntry(table1_name) : file->FindEntry(table0_name);
  if (tableEntry == nullptr || !tableEntry->hasData) {
    status.code = word_error_format;
    return false;
  }
  table.emplace(tableEntry->data.data(), tableEntry->data.size());
  // A missing Data stream is no error at this point, because only ExtractPicture reads it and
  // equations can be written without it.
  const CCompoundEntry* const dataEntry = file->FindEntry(data_name);
  if (dataEntry != nullptr && dataEntry->hasData) data.emplace(dataEntry->data.data(), dataEntry->data.size());
  if ((flags & flag_complex) != 0) {
    status.code = word_error_complex;
    return false;
  }
  if (!Parse()) return false;
  // An equation without a picture anchor behind it still counts.
  if (pending) ++n;
  // n starts at 1 and moves on once for each recognised equation, so 1 here means that none was
  // found. One equation, with or without an anchor, leaves n at 2.
  if (n == 1) {
    status.code = word_error_no_equation;
    return false;
  }
  return true;
}

// The readers below report damage by throwing, and this is where exceptions become status codes.
// bad_alloc must be caught first, since it is itself a std::exception. Files written before the
// exception stay on disk.
bool CDocEquationReader::Parse() {
  try {
    ReadClx();
    ReadChpxBinTable();
    WalkText();
    return true;
  } catch (const std::bad_alloc&) {
    status.code = word_error_memory;
  } catch (const std::exception&) {
    status.code = word_error_format;
  }
  return false;
}

// Walks the entries of the CLX, which differ in the width of their length field. A property entry
// takes 3 + cbGrpprl bytes (type, two-byte length, body), so a body of 10 adds 13 to counted; a
// piece table entry takes 5 + lcb.
void CDocEquationReader::ReadClx() {
  const std::uint32_t fcClx = u32_at(&fib[0x1A2]);
  const std::uint32_t lcbClx = u32_at(&fib[0x1A6]);
  table->Seek(fcClx, 0);
  std::uint64_t counted = 0;
  while (counted < lcbClx) {
    const std::uint8_t clxt = table->ReadU8();
    if (clxt == 1) {
      const std::uint16_t cbGrpprl = table->ReadU16();
      table->Skip(cbGrpprl);
      counted += 3u + cbGrpprl;
    } else if (clxt == 2) {
      const std::uint32_t lcb = table->ReadU32();
      const std::size_t start = table->Tell();
      ReadPieceTable(lcb);
      // ReadPieceTable may return early or stop before the end of its entry, so the position is
      // set again from the entry's start.
      table->Seek(static_cast<std::int64_t>(start), 0);
      table->Skip(lcb);
      counted += 5u + lcb;
    } else {
      // The length of an unknown entry cannot be told, so the next one could not be found.
      throw std::runtime_error("unknown CLX entry");
    }
  }
}

// Replaces any table read earlier. A length too small for one piece, or larger than what is left,
// leaves both vectors empty, and WalkText then has nothing to walk.
void CDocEquationReader::ReadPieceTable(std::uint32_t lcb) {
  cps.clear();
  pieces.clear();
  if (lcb < 4 + 12 || lcb > table->Left()) return;
  // count pieces take count + 1 character positions of 4 bytes and count descriptors of 8, hence
  // 12 * count + 4. A length of 28 gives 2 pieces and 3 positions, with piece i covering cps[i] up
  // to but not including cps[i + 1].
  const std::size_t count = (lcb - 4) / 12;
  for (std::size_t i = 0; i <= count; ++i) cps.push_back(table->ReadU32());
  for (std::size_t i = 0; i < count; ++i) {
    table->Skip(2);  // the two flag bytes
    Piece piece;
    piece.fc = table->ReadU32();
    piece.prm = table->ReadU16();
    pieces.push_back(piece);
  }
}

// Loads count + 1 file offsets followed by count page numbers, so 20 bytes describe 2 ranges. A
// table too short for one range leaves binPages empty; FindRun then returns false and no character
// counts as special.
void CDocEquationReader::ReadChpxBinTable() {
  const std::uint32_t fc = u32_at(&fib[0xFA]);
  const std::uint32_t lcb = u32_at(&fib[0xFE]);
  binOffsets.clear();
  binPages.clear();
  if (lcb < 4 + 8) return;
  if (lcb > table->Size()) throw std::out_of_range("character bin table past its stream");
  const std::size_t count = (lcb - 4) / 8;
  table->Seek(fc, 0);
  for (std::size_t i = 0; i <= count; ++i) binOffsets.push_back(table->ReadU32());
  for (std::size_t i = 0; i < count; ++i) binPages.push_back(table->ReadU32() & 0x3FFFFF);
}

// Bit 30 marks text stored one byte per character, whose offset is kept doubled. 0x40000800 shifts
// to 0x20000400, and the mask clears the moved flag to give 0x400. Without the flag the value is
// already the offset.
std::uint32_t CDocEquationReader::DecodeFc(std::uint32_t value, bool& compressed) {
  compressed = (value & 0x40000000) != 0;
  return compressed ? (value >> 1) & 0x5FFFFFFF : value;
}

// Needs at least one piece. A position outside all pieces is measured from the last one. In a
// piece that starts at position 100 and offset 0x800, position 105 maps to 0x80A with two-byte
// characters and to 0x805 with one-byte ones.
std::uint32_t CDocEquationReader::CpToFc(std::uint32_t cp) const {
  std::size_t i = pieces.size() - 1;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (cps[k] <= cp && cp < cps[k + 1]) {
      i = k;
      break;
    }
  }
  bool compressed = false;
  const std::uint32_t start = DecodeFc(pieces[i].fc, compressed);
  const std::uint32_t offset = cp - cps[i];
  return start + (compressed ? offset : 2 * offset);
}

// An offset outside all ranges gets the last page. binPages must not be empty, which FindRun
// checks before calling.
std::uint32_t CDocEquationReader::FindChpxPage(std::uint32_t fc) const {
  for (std::size_t i = 0; i < binPages.size(); ++i) {
    if (binOffsets[i] <= fc && fc < binOffsets[i + 1]) return binPages[i];
  }
  return binPages.back();
}

// Keeps one decoded page, so neighbouring runs on the same page cost no second decode. The last of
// the 512 bytes holds the run count; offsets are stored from the front, followed by one byte per
// run that locates its properties.
void CDocEquationReader::ReadChpxPage(std::uint32_t pn) {
  if (page && page->pn == pn) return;
  const std::vector<std::uint8_t>& stream = wordDocument->data;
  const std::size_t at = std::size_t{pn} * fkp_size;
  if (at + fkp_size > stream.size()) throw std::out_of_range("character page past the stream");
  const std::uint8_t* const bytes = stream.data() + at;
  const std::size_t crun = bytes[fkp_size - 1];
  // crun + 1 offsets and crun offset bytes must fit before the count byte.
  if (crun == 0 || 4 * (crun + 1) + crun > fkp_size - 1) throw std::out_of_range("character page run count");
  ChpxPage read;
  read.pn = pn;
  for (std::size_t i = 0; i <= crun; ++i) read.offsets.push_back(u32_at(bytes + 4 * i));
  for (std::size_t i = 0; i < crun; ++i) {
    // The byte counts two-byte units from the page's start: 240 points to byte 480, where a length
    // byte precedes the properties. Zero means that the run has none.
    const std::size_t offsetByte = bytes[4 * (crun + 1) + i];
    std::vector<std::uint8_t> grpprl;
    if (offsetByte != 0) {
      const std::size_t chpx = 2 * offsetByte;
      if (chpx >= fkp_size - 1 || chpx + 1 + bytes[chpx] > fkp_size - 1) {
        throw std::out_of_range("character properties past their page");
      }
      grpprl.assign(bytes + chpx + 1, bytes + chpx + 1 + bytes[chpx]);
    }
    read.grpprls.push_back(std::move(grpprl));
  }
  // Stored only after the whole page has passed its checks, so an exception above leaves the
  // earlier page intact.
  page = std::move(read);
}

// Finds the run that holds cp and leaves its page loaded for GetRunProperties, which must be
// called before another page is read. The bounds returned are file offsets, not character
// positions.
bool CDocEquationReader::FindRun(std::uint32_t cp, std::uint32_t& runStart, std::uint32_t& runEnd) {
  if (binPages.empty()) return false;
  const std::uint32_t fc = CpToFc(cp);
  std::uint32_t pn = FindChpxPage(fc);
  ReadChpxPage(pn);
  // Pages follow each other in the stream; never more steps than the bin table has entries.
  for (std::size_t steps = 0; page->offsets.back() <= fc && steps < binPages.size(); ++steps) {
    // At the exact end of the last range there is no further page to look for, so the last run of
    // this page serves.
    if (page->offsets.back() == fc && fc == binOffsets.back()) break;
    ReadChpxPage(++pn);
  }
  const std::vector<std::uint32_t>& offsets = page->offsets;
  std::size_t run = offsets.size() - 2;
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    if (offsets[i] <= fc && fc < offsets[i + 1]) {
      run = i;
      break;
    }
  }
  runStart = offsets[run];
  runEnd = offsets[run + 1];
  return true;
}

// Starts from default properties so that nothing carries over from the previous run. Offset 0 only
// begins a run, so the search for an end starts at 1, and the run ending at offsets[i] is number i
// - 1.
void CDocEquationReader::GetRunProperties(std::uint32_t runEnd) {
  props = DocCharProps{};
  for (std::size_t i = 1; i < page->offsets.size(); ++i) {
    if (page->offsets[i] == runEnd) {
      ApplyCharSprms(page->grpprls[i - 1]);
      return;
    }
  }
  throw std::out_of_range("run end on no run of its page");
}

// Operand sizes come from each sprm's spra bits, so a sprm the reader does not know never
// misaligns the ones after it. A list whose last operand runs past its end stops there.
void CDocEquationReader::ApplyCharSprms(const std::vector<std::uint8_t>& grpprl) {
  CByteStream cursor(grpprl.data(), grpprl.size());
  try {
    // A single byte left over cannot hold a sprm and is ignored.
    while (cursor.Tell() + 2 <= cursor.Size()) {
      const std::uint16_t sprm = cursor.ReadU16();
      switch (sprm) {
        case sprm_c_f_spec: props.fSpec = cursor.ReadU8(); break;
        case sprm_c_f_obj: props.fObj = cursor.ReadU8(); break;
        case sprm_c_f_data: props.fData = cursor.ReadU8(); break;
        case sprm_c_f_ole2: props.fOle2 = cursor.ReadU8(); break;
        // A picture location also marks the run as special, so WalkText examines its characters
        // even if the list has no sprm_c_f_spec.
        case sprm_c_pic_location:
          props.location = cursor.ReadU32();
          props.fSpec = 1;
          break;
        case sprm_c_obj_location: props.location = cursor.ReadU32(); break;
        case sprm_c_istd: props.istd = cursor.ReadU16(); break;
        default: skip_operand(sprm, cursor); break;
      }
    }
  } catch (const std::out_of_range&) {
    // The properties read so far stand.
  }
}

void CDocEquationReader::WalkText() {
  // Pieces partition the text, so a sound document walks each byte of its stream once; pieces
  // that overlap (a forged table) are stopped before the walk turns quadratic.
  std::uint64_t budget = 4 * std::uint64_t{wordDocument->data.size()} + fkp_size;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (cps[i + 1] < cps[i]) throw std::out_of_range("piece table out of order");
    bool compressed = false;
    std::uint32_t fc = DecodeFc(pieces[i].fc, compressed);
    const std::uint32_t step = compressed ? 1 : 2;
    word->Seek(fc, 0);
    // Each piece starts at its own file offset, so the run found for the previous piece cannot be
    // reused; an empty value forces a lookup at the first character.
    std::optional<std::uint32_t> runEnd;
    std::uint32_t runStart = 0;
    for (std::uint32_t cp = cps[i]; cp < cps[i + 1]; ++cp, fc += step) {
      if (budget-- == 0) throw std::out_of_range("text longer than its stream");
      if (!runEnd || fc == *runEnd) {
        std::uint32_t end = 0;
        if (FindRun(cp, runStart, end)) {
          runEnd = end;
          GetRunProperties(end);
        } else {
          props = DocCharProps{};
          // With no character table, this end keeps the lookup from being repeated for each
          // character.
          runEnd = 0xFFFFFFFF;
        }
      }
      if (props.fSpec == 0) {
        // The word cursor has to advance together with fc, even over characters that are not
        // examined, or the next special character would be read from the wrong place.
        word->Skip(step);
        continue;
      }
      const std::uint16_t character = compressed ? word->ReadU8() : word->ReadU16();
      if (!OnSpecialChar(character)) break;
    }
  }
}

// For two equations of which only the first has an anchor, the object uses number 1, its anchor
// writes picture 1 and moves n to 2, and the second object uses 2. Run then counts the second, as
// it is still pending.
bool CDocEquationReader::OnSpecialChar(std::uint16_t character) {
  if (character == char_picture_anchor) {
    if (!pending) return true;
    // The picture is written before n moves on, so it gets the same number as its equation file.
    if (wantPictures == 1 && !ExtractPicture(props.location)) return false;
    ++n;
    pending = false;
    return true;
  }
  if (character == char_field_separator && props.fOle2 == 1) {
    // The previous equation had no anchor before this object, so its number is closed here;
    // otherwise the new file would reuse it.
    if (pending) ++n;
    return ExtractObject(props.location);
  }
  return true;
}

// Problems within one object add a message and return true, so the walk goes on.
bool CDocEquationReader::ExtractObject(std::uint32_t location) {
  pending = false;
  // The storage is named after the decimal location: 1234 gives "_1234". These characters are all
  // ASCII, so copying them one by one to UTF-16 is enough.
  const std::string storage = "_" + std::to_string(location);
  const std::u16string storageName(storage.begin(), storage.end());
  const CCompoundEntry* const object = file->FindEntry(storageName);
  if (object == nullptr || object->Child() == compound_no_entry) {
    status.AddMessage(word_message_ole);
    return true;
  }
  int kind = 0;
  if (std::equal(mathtype_class_id.begin(), mathtype_class_id.end(), object->ClassId()) ||
      std::equal(equation3_class_id.begin(), equation3_class_id.end(), object->ClassId())) {
    kind = 2;
  } else if (std::equal(own_equation_class_id.begin(), own_equation_class_id.end(), object->ClassId())) {
    kind = 1;
  }
  if (kind == 0) return true;
  // Set before the native stream is looked up, so an equation that cannot be read still uses up
  // its number and its anchor is still matched to it.
  pending = true;
  // The native stream: down the first children, then to the end of the right siblings, which in
  // the directory's sorted tree is the longest name ("Equation Native"). Each step is bounded by
  // the number of entries, so a cyclic directory ends the walk.
  const std::size_t maxSteps = file->Entries().size();
  const CCompoundEntry* native = file->GetEntryById(object->Child());
  for (std::size_t steps = 0; native != nullptr && native->Child() != compound_no_entry; ++steps) {
    native = steps < maxSteps ? file->GetEntryById(native->Child()) : nullptr;
  }
  // An entry without any right sibling is not taken as the native stream; the object is reported
  // with a message instead.
  if (native != nullptr && native->RightSibling() == compound_no_entry) native = nullptr;
  for (std::size_t steps = 0; native != nullptr && native->RightSibling() != compound_no_entry; ++steps) {
    native = steps < maxSteps ? file->GetEntryById(native->RightSibling()) : nullptr;
  }
  if (native == nullptr) {
    status.AddMessage(word_message_ole);
    return true;
  }
  if (!native->hasData || native->data.size() < native_header_size) {
    status.AddMessage(word_message_mathtype);
    return true;
  }
  const std::uint8_t* const payload = native->data.data() + native_header_size;
  const std::size_t payloadSize = native->data.size() - native_header_size;
  std::string content;
  if (kind == 2) {
    const ImportParams params = word_mtef_import_params(compactFormat, platform);
    if (!ConvertMathTypeToQjf(payload, payloadSize, content, &params)) {
      status.AddMessage(word_message_mathtype);
      return true;
    }
  } else {
    // The payload of this kind is already in the output form and is copied without conversion.
    content.assign(reinterpret_cast<const char*>(payload), payloadSize);
  }
  return WriteEquationFile(outputFolder, namePrefix, n, content, status, outputs);
}

// Returns false only for a missing Data stream or when the extractor asks to stop; a picture that
// cannot be written gets a message. A Data stream that ends inside the fixed header throws, which
// Parse turns into the format error.
bool CDocEquationReader::ExtractPicture(std::uint32_t location) {
  if (!data) {
    status.code = word_error_format;
    return false;
  }
  data->Seek(location, 0);
  std::array<std::uint8_t, picf_size> picf{};
  if (data->Read(picf.data(), picf.size()) != picf.size()) throw std::out_of_range("PICF past the Data stream");
  const std::uint32_t lcb = u32_at(picf.data());
  const std::uint16_t cbHeader = static_cast<std::uint16_t>(picf[4] | picf[5] << 8);
  // The picture's length must cover its header and lie within the Data stream.
  if (lcb < cbHeader || lcb - cbHeader > data->Left()) {
    status.AddMessage(word_message_image);
    return true;
  }
  // The first length covers the header too: 1068 with a header of 68 leaves 1000 bytes. The test
  // above also keeps this subtraction from wrapping.
  std::vector<std::uint8_t> picture(lcb - cbHeader);
  data->Read(picture.data(), picture.size());
  CDocPictureExtractor extractor(picture.data(), picture.size(), renameExisting, status);
  bool written = false;
  // The path has no extension yet, because the extractor learns the picture's format only from its
  // records.
  if (!extractor.Extract(NumberedOutputPath(pictureFolder, namePrefix, n, ""), written)) return false;
  if (!written) status.AddMessage(word_message_image);
  return true;
}
