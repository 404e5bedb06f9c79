/*
 * Takes MathType objects, pictures and Office Math out of a .docx package and writes them as
 * numbered files. Run first walks the main part and the notes, headers and footers it refers to,
 * which only fills items, and then goes through items in order to convert and write. A part that
 * is read adds its CRelationshipTable to relationships, and an item carries the index of that
 * table because a relationship id has meaning only within its own part. The write steps share the
 * counter n, the status and the byte budget, so Run opens the package and sets the budget before
 * them.
 */
#include "convert/word/docx_equation_reader.h"

#include <utility>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_xml_tree.h"
#include "convert/tree/cml_xml_writer.h"
#include "convert/tree/cml_xslt_transformer.h"
#include "convert/word/compound_file_reader.h"
#include "convert/word/docx_package.h"
#include "convert/word/mathml_tidy.h"
#include "convert/word/omml_stylesheet.h"
#include "convert/word/word_class_ids.h"
#include "convert/word/word_import_settings.h"
#include "convert/word/word_import_status.h"
#include "convert/word/word_output_files.h"
#include "convert/word/word_xml.h"

namespace {

// The main part is looked up under this fixed name; a package without it fails in Run with
// word_error_unzip.
constexpr const char* main_part = "word/document.xml";
constexpr const char* mathtype_prog_id = "Equation.DSMT4";
constexpr const char* xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
// Besides m and w, the prefixes Word also writes inside its equations (hyperlinks, drawings,
// alternate content), so that an equation serialised without its document's declarations parses.
constexpr const char* omml_wrapper_start =
    "<w:document xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\">";
// Must close the element that omml_wrapper_start opens, or no wrapped equation would parse.
constexpr const char* omml_wrapper_end = "</w:document>";
// Counted without the dot.
constexpr std::size_t max_extension_length = 8;
constexpr const char* unknown_extension = ".bin";

// Tests explicit ASCII ranges, so the answer does not depend on the locale and a byte of a
// multi-byte UTF-8 character is refused. Empty text is refused too, which turns a name ending in a
// dot into ".bin".
bool is_plain_word(const std::string& text) {
  if (text.empty() || text.size() > max_extension_length) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter) return false;
  }
  return true;
}

// The extension of the member's last path segment, or ".bin" when it is not a plain word: the
// member name comes from the document, and only the program names files.
std::string picture_extension(const std::string& member) {
  // Cutting at the last slash first keeps a dot in a folder name from counting:
  // "word/media/image1.png" gives ".png", while "word/a.b/image" gives ".bin".
  const std::size_t slash = member.find_last_of('/');
  const std::string last = slash == std::string::npos ? member : member.substr(slash + 1);
  const std::size_t dot = last.find_last_of('.');
  // The test for a missing dot has to come first: npos + 1 wraps to 0, so the whole name would be
  // tested as an extension and the substr below would throw.
  if (dot == std::string::npos || !is_plain_word(last.substr(dot + 1))) return unknown_extension;
  return last.substr(dot);
}

// Joins a relationship target to its base folder, resolving "." and ".."; false when the result
// would leave the package.
bool resolve_member(const std::string& base, const std::string& target, std::string& member) {
  std::vector<std::string> segments;
  // A leading slash means the package root, so base is left out. With base "word/", the target
  // "../media/./image1.png" becomes "word/../media/./image1.png": "word" is pushed and popped
  // again, "." is dropped, and the result is "media/image1.png".
  std::string path = target.starts_with("/") ? target.substr(1) : base + target;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") {
      // Nothing is left to go up from, so the target points above the package root: "../../x" from
      // "word/" fails at its second "..".
      if (segments.empty()) return false;
      segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (segments.empty()) return false;
  member.clear();
  for (const std::string& segment : segments) member += (member.empty() ? "" : "/") + segment;
  return true;
}

// The relationships part of a part: "word/document.xml" has "word/_rels/document.xml.rels".
std::string relationships_member(const std::string& member) {
  // The folder part keeps its slash; a member at the package root, such as "a.xml", gives
  // "_rels/a.xml.rels".
  const std::size_t slash = member.find_last_of('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return member.substr(0, name) + "_rels/" + member.substr(name) + ".rels";
}

// Keeps the trailing slash, since resolve_member appends the target directly to the base. A member
// at the package root gives an empty base.
std::string folder_of(const std::string& member) {
  const std::size_t slash = member.find_last_of('/');
  return slash == std::string::npos ? std::string() : member.substr(0, slash + 1);
}

}  // namespace

bool CRelationshipTable::Load(const std::string& text) {
  // Held as a member because the nodes kept in byId and all are taken from it.
  document = std::make_unique<CMlXMLDocument>();
  if (!document->CreateByXML(text)) {
    status.code = word_error_xml;
    return false;
  }
  const CMlXMLNodeList children = document->GetRootElement().GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode node = children.Item(i);
    if (node.GetNodeType() != xml_element_node || node.GetNodeName() != "Relationship") continue;
    all.push_back(node);
    // emplace keeps the first relationship when an Id occurs twice, while all holds both.
    byId.emplace(node.GetAttribute("Id"), node);
  }
  return true;
}

bool CRelationshipTable::Resolve(const CMlXMLNode& relationship, std::string& member) const {
  // An external target is an address outside the package, not a member name, so it must not be
  // joined to the folder.
  if (relationship.GetAttribute("TargetMode") == "External") return false;
  return resolve_member(folder, relationship.GetAttribute("Target"), member);
}

bool CRelationshipTable::FindTarget(const std::string& id, std::string& member) const {
  // An item whose id attribute was absent arrives with an empty id, which must not match a
  // relationship stored under an empty Id.
  if (id.empty()) return false;
  const auto found = byId.find(id);
  return found != byId.end() && Resolve(found->second, member);
}

bool CRelationshipTable::FindTargetOfType(const std::string& type, std::string& member) const {
  // Comparing only the end accepts both the transitional and the strict namespace of the type. The
  // slash stops a longer last word that merely ends in the same letters from matching.
  const std::string ending = "/" + type;
  for (const CMlXMLNode& relationship : all) {
    // The first relationship of the type decides: if its target does not resolve, later ones are
    // not tried.
    if (relationship.GetAttribute("Type").ends_with(ending)) return Resolve(relationship, member);
  }
  return false;
}

// The parameters hide the members of the same names in the initialisers. status is kept by
// reference and outputs as a plain pointer, so what they refer to must outlive the reader.
CDocxEquationReader::CDocxEquationReader(std::string sourcePath, const std::string& outputFolder,
                                         const std::string& pictureFolder, std::string namePrefix,
                                         int wantPictures, int renameExisting, short compactFormat, short platform,
                                         std::string dtdPath, CWordImportStatus& status,
                                         std::vector<std::string>* outputs)
    : sourcePath(std::move(sourcePath)),
      outputFolder(FolderWithSeparator(outputFolder)),
      pictureFolder(FolderWithSeparator(pictureFolder)),
      namePrefix(std::move(namePrefix)),
      wantPictures(wantPictures),
      renameExisting(renameExisting),
      compactFormat(compactFormat),
      platform(platform),
      dtdPath(std::move(dtdPath)),
      status(status),
      outputs(outputs) {}

// Defined here because the header only declares CDocxPackage and CMlXSLTransformer, and unique_ptr
// needs the complete types to delete them.
CDocxEquationReader::~CDocxEquationReader() = default;

bool CDocxEquationReader::Run() {
  if (!MakeFolderPath(outputFolder) || (wantPictures == 1 && !MakeFolderPath(pictureFolder))) {
    status.code = word_error_create_folder;
    return false;
  }
  package = std::make_unique<CDocxPackage>(sourcePath);
  std::string text;
  if (!package->IsOpen() || !package->ReadText(main_part, text)) {
    status.code = word_error_unzip;
    return false;
  }
  // Ties the output to the size of the package: a file of 1 MiB may write 4 + 32 = 36 MiB.
  budget = output_budget_base + output_budget_factor * package->FileSize();
  items.clear();
  CMlXMLDocument document;
  if (!document.CreateByXML(text)) {
    status.code = word_error_xml;
    return false;
  }
  std::string relationshipsText;
  // The main part must have a relationships part; for the other parts a missing one is accepted in
  // LoadRelationships.
  if (!package->ReadText(relationships_member(main_part), relationshipsText)) {
    status.code = word_error_unzip;
    return false;
  }
  relationships.push_back(std::make_unique<CRelationshipTable>(status, folder_of(main_part)));
  if (!relationships.back()->Load(relationshipsText)) return false;
  // Entered before the walk, so a relationship that leads back to the main part does not have it
  // walked again.
  partsRead.insert(main_part);
  tooDeep = false;
  CollectItems(document.GetRootElement(), 0, 0);
  // Checked before the first item is written, so a document that is nested too deeply leaves no
  // equation files behind.
  if (tooDeep) {
    status.code = word_error_xml;
    return false;
  }
  for (const WordEquationItem& item : items) {
    const CRelationshipTable& table = *relationships[item.part];
    std::string member;
    if (item.kind == 0) {
      // An object whose relationship is missing is passed over; the import goes on.
      if (!table.FindTarget(item.oleRelationshipId, member)) {
        status.AddMessage(word_message_ole);
      } else if (!ExtractMathType(member)) {
        return false;
      }
    }
    if (item.kind == 2 && !ConvertOfficeMath(item.omml)) return false;
    // A MathType object and its preview picture share one number, as n moves on only after both.
    if (wantPictures == 1 && item.kind != 2) {
      if (!table.FindTarget(item.imageRelationshipId, member)) {
        status.AddMessage(word_message_image);
      } else if (!ExtractPicture(member)) {
        return false;
      }
    }
    // Counts items that were passed over too, so a number is the item's place in the walk: if the
    // second of three items fails to convert, the files are numbered 1 and 3.
    ++n;
  }
  // n starts at 1 and rises once per item, so 1 here means that the walk found nothing. Items that
  // were found but passed over do not lead to this error.
  if (n == 1) {
    status.code = word_error_no_equation;
    return false;
  }
  return true;
}

std::optional<std::size_t> CDocxEquationReader::LoadRelationships(const std::string& member) {
  auto table = std::make_unique<CRelationshipTable>(status, folder_of(member));
  std::string text;
  // A part without relationships names nothing else.
  if (package->ReadText(relationships_member(member), text)) {
    const int before = status.code;
    if (!table->Load(text)) {
      // Load has set word_error_xml, but a damaged secondary part costs only that part, so the
      // earlier code is put back and the caller adds a message instead.
      status.code = before;
      return std::nullopt;
    }
  }
  relationships.push_back(std::move(table));
  return relationships.size() - 1;
}

// A header or footer, read once whatever number of sections names it.
void CDocxEquationReader::CollectReferencedPart(const std::string& id, std::size_t depth, std::size_t part) {
  std::string member;
  // The insert doubles as the test for a part already read, which also ends a cycle of parts that
  // name each other.
  if (!relationships[part]->FindTarget(id, member) || !partsRead.insert(member).second) return;
  std::string text;
  CMlXMLDocument document;
  std::optional<std::size_t> table;
  if (package->ReadText(member, text) && document.CreateByXML(text)) table = LoadRelationships(member);
  if (!table) {
    status.AddMessage(word_message_part);
    return;
  }
  // The document may go when this returns, as the items copy their ids and markup as strings.
  // Passing depth + 1 makes nesting across parts count towards the same max_depth.
  CollectItems(document.GetRootElement(), depth + 1, *table);
}

// A note is read once, at its first reference; the part that holds the notes at the first
// reference to any of them.
void CDocxEquationReader::CollectNote(notes_part& notes, const std::string& id, std::size_t depth) {
  if (!notes.read) {
    // Set before the part is tried, so a notes part that cannot be read is reported once and later
    // references find an empty map.
    notes.read = true;
    std::string member;
    std::string text;
    notes.document = std::make_unique<CMlXMLDocument>();
    std::optional<std::size_t> table;
    // The notes parts are looked up in table 0, the main part's, even when the reference stands in
    // another part.
    if (relationships[0]->FindTargetOfType(notes.relationshipType, member) && partsRead.insert(member).second &&
        package->ReadText(member, text) && notes.document->CreateByXML(text)) {
      table = LoadRelationships(member);
    }
    if (!table) {
      status.AddMessage(word_message_part);
      return;
    }
    notes.part = *table;
    const CMlXMLNodeList children = notes.document->GetRootElement().GetChildNodes();
    for (std::size_t i = 0; i < children.GetLength(); ++i) {
      const CMlXMLNode child = children.Item(i);
      if (child.GetNodeType() == xml_element_node && child.GetNodeName() == notes.noteName) {
        notes.notes.emplace(child.GetAttribute("w:id"), child);
      }
    }
  }
  const auto found = notes.notes.find(id);
  if (found == notes.notes.end()) return;
  // Copied out because the erase destroys the map's entry. Erasing before the walk makes a second
  // reference find nothing, and keeps a note that refers to itself from recursing.
  const CMlXMLNode note = found->second;
  notes.notes.erase(found);
  CollectItems(note, depth + 1, notes.part);
}

// The branches are alternative forms of the same content, so walking more than one could list an
// equation or picture twice. The fallback is walked only when there is no choice at all.
void CDocxEquationReader::CollectAlternateContent(const CMlXMLNode& element, std::size_t depth, std::size_t part) {
  CMlXMLElement taken = FirstChildNamed(element, "mc:Choice");
  if (taken.IsEmpty()) taken = FirstChildNamed(element, "mc:Fallback");
  if (!taken.IsEmpty()) CollectItems(taken, depth + 1, part);
}

void CDocxEquationReader::CollectItems(const CMlXMLNode& parent, std::size_t depth, std::size_t part) {
  if (depth > max_depth) {
    tooDeep = true;
    return;
  }
  const CMlXMLNodeList children = parent.GetChildNodes();
  // Testing tooDeep here makes every level of the recursion stop as soon as one has gone past the
  // limit.
  for (std::size_t i = 0; i < children.GetLength() && !tooDeep; ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    const std::string name = child.GetNodeName();
    // Elements matched here are not walked further, so a picture inside an object or an equation
    // does not become an item of its own. Others, such as paragraphs, tables and m:oMathPara, are
    // only passed through.
    if (name == "w:object") {
      ReadObject(child, part);
    } else if (name == "pic:blipFill") {
      ReadBlipFill(child, part);
    } else if (name == "m:oMath") {
      ReadOfficeMath(child, part);
    } else if (name == "mc:AlternateContent") {
      CollectAlternateContent(child, depth, part);
    } else if (name == "w:footnoteReference") {
      CollectNote(footnotes, child.GetAttribute("w:id"), depth);
    } else if (name == "w:endnoteReference") {
      CollectNote(endnotes, child.GetAttribute("w:id"), depth);
    } else if (name == "w:commentReference") {
      CollectNote(comments, child.GetAttribute("w:id"), depth);
    } else if (name == "w:headerReference" || name == "w:footerReference") {
      CollectReferencedPart(child.GetAttribute("r:id"), depth, part);
    } else {
      CollectItems(child, depth + 1, part);
    }
  }
}

void CDocxEquationReader::ReadObject(const CMlXMLNode& element, std::size_t part) {
  WordEquationItem item;
  item.part = part;
  const CMlXMLNodeList children = element.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    if (child.GetNodeName() == "v:shape") {
      item.imageRelationshipId = FirstChildNamed(child, "v:imagedata").GetAttribute("r:id");
    } else if (child.GetNodeName() == "o:OLEObject") {
      item.progId = child.GetAttribute("ProgID");
      item.oleRelationshipId = child.GetAttribute("r:id");
    }
  }
  // An object with another ProgID is dropped together with its preview picture.
  if (item.progId == mathtype_prog_id) items.push_back(std::move(item));
}

void CDocxEquationReader::ReadBlipFill(const CMlXMLNode& element, std::size_t part) {
  WordEquationItem item;
  item.kind = 1;
  item.part = part;
  item.imageRelationshipId = FirstChildNamed(element, "a:blip").GetAttribute("r:embed");
  items.push_back(std::move(item));
}

void CDocxEquationReader::ReadOfficeMath(const CMlXMLNode& element, std::size_t part) {
  WordEquationItem item;
  item.kind = 2;
  item.part = part;
  CMlXMLWriter writer;
  // Serialised on its own, the equation lacks the prefix declarations of its document;
  // ConvertOfficeMath supplies them with the wrapper.
  item.omml = writer.WriteToString(element);
  items.push_back(std::move(item));
}

bool CDocxEquationReader::TakeFromBudget(std::size_t size) {
  // Reaching the budget exactly is allowed. The bytes are counted before the write, and a write
  // that then fails does not give them back.
  if (written + size > budget) {
    status.code = word_error_output_limit;
    return false;
  }
  written += size;
  return true;
}

bool CDocxEquationReader::WriteEquation(const std::string& content) {
  return TakeFromBudget(content.size()) && WriteEquationFile(outputFolder, namePrefix, n, content, status, outputs);
}

// The embedded compound file is read from memory: no temporary file is written. An object named
// again is not converted again.
bool CDocxEquationReader::ExtractMathType(const std::string& member) {
  // Only the conversion is shared: each further reference to the object still writes its own
  // numbered file and takes from the budget again.
  auto done = objects.find(member);
  if (done == objects.end()) {
    std::vector<std::uint8_t> bytes;
    if (!package->Read(member, bytes)) {
      status.code = word_error_unzip;
      return false;
    }
    const CCompoundFileReader object(std::move(bytes), status.code);
    if (!object.IsOpen()) return false;
    std::optional<std::string> content;
    const CCompoundEntry* const native = object.FindEntry(u"Equation Native");
    // The size test keeps the subtraction below from wrapping round. A stream shorter than the
    // header is treated like a missing one and leads to "Contents".
    if (native != nullptr && native->hasData && native->data.size() >= native_header_size) {
      const ImportParams params = word_mtef_import_params(compactFormat, platform);
      std::string converted;
      if (ConvertMathTypeToQjf(native->data.data() + native_header_size, native->data.size() - native_header_size,
                               converted, &params)) {
        // When the conversion fails, content stays empty and is stored that way, so the object is
        // not tried again and each reference adds only a message.
        content = std::move(converted);
      }
    } else {
      const CCompoundEntry* const contents = object.FindEntry(u"Contents");
      if (contents == nullptr || !contents->hasData || contents->data.size() < native_header_size) {
        status.code = word_error_no_native;
        return false;
      }
      // Past the header, the bytes of "Contents" are taken as the finished equation text, without
      // conversion.
      content.emplace(contents->data.begin() + native_header_size, contents->data.end());
    }
    done = objects.emplace(member, std::move(content)).first;
  }
  if (!done->second) {
    status.AddMessage(word_message_mathtype);
    return true;
  }
  return WriteEquation(*done->second);
}

// A picture named again is not written again: its log line names the file it went to.
bool CDocxEquationReader::ExtractPicture(const std::string& member) {
  if (const auto done = pictures.find(member); done != pictures.end()) {
    status.AddOutputLine(done->second);
    return true;
  }
  std::vector<std::uint8_t> bytes;
  if (!package->Read(member, bytes)) {
    status.code = word_error_unzip;
    return false;
  }
  if (!TakeFromBudget(bytes.size())) return false;
  const std::string path = NumberedOutputPath(pictureFolder, namePrefix, n, picture_extension(member));
  status.AddOutputLine(path);
  if (!RenameExistingOutput(path, renameExisting, status)) {
    status.code = word_error_exists;
    return false;
  }
  if (!WriteOutputFile(path, bytes.data(), bytes.size(), status)) return false;
  // Recorded only after a successful write, since later references log this path as an existing
  // file.
  pictures.emplace(member, path);
  return true;
}

bool CDocxEquationReader::ConvertOfficeMath(const std::string& omml) {
  // The wrapper gives the equation a root element that declares its prefixes, without which the
  // transformer could not parse it.
  const std::string wrapped = std::string(xml_declaration) + omml_wrapper_start + omml + omml_wrapper_end;
  if (transformer == nullptr) transformer = std::make_unique<CMlXSLTransformer>(omml_stylesheet);
  std::string mathml;
  if (!transformer->Transform(wrapped, mathml)) {
    status.AddMessage(word_message_office_math);
    // An equation that cannot be converted is reported and skipped, here and in the two cases
    // below; false is left for WriteEquation, whose failure ends the import.
    return true;
  }
  CMathMLTidy tidy(status, platform);
  // MathML that does not parse leaves code 10 only for this equation, which is passed over.
  const int before = status.code;
  if (!tidy.Load(mathml)) {
    status.code = before;
    status.AddMessage(word_message_office_math);
    return true;
  }
  std::string tidied;
  tidy.Run(tidied);
  const ImportParams params = word_mathml_import_params(compactFormat, platform, dtdPath);
  std::string content;
  if (!ConvertMathMLToQjf(xml_declaration + tidied, content, &params)) {
    status.AddMessage(word_message_office_math);
    return true;
  }
  return WriteEquation(content);
}
