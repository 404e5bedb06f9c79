#include "convert/word/docx_equation_reader.h"

#include <utility>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_xml_tree.h"
#include "convert/tree/cml_xml_writer.h"
#include "convert/tree/cml_xslt_transformer.h"
#include "convert/word/compound_file_reader.h"
#include "convert/word/docx_unzip.h"
#include "convert/word/mathml_tidy.h"
#include "convert/word/omml_stylesheet.h"
#include "convert/word/word_class_ids.h"
#include "convert/word/word_import_settings.h"
#include "convert/word/word_import_status.h"
#include "convert/word/word_output_files.h"
#include "convert/word/word_xml.h"

namespace {

constexpr const char* main_part = "word/document.xml";
constexpr const char* main_relationships = "word/_rels/document.xml.rels";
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
constexpr const char* omml_wrapper_end = "</w:document>";
constexpr std::size_t max_extension_length = 8;
constexpr const char* unknown_extension = ".bin";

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
  const std::size_t slash = member.find_last_of('/');
  const std::string last = slash == std::string::npos ? member : member.substr(slash + 1);
  const std::size_t dot = last.find_last_of('.');
  if (dot == std::string::npos || !is_plain_word(last.substr(dot + 1))) return unknown_extension;
  return last.substr(dot);
}

// Joins a relationship target to its base folder, resolving "." and ".."; false when the result
// would leave the package.
bool resolve_member(const std::string& base, const std::string& target, std::string& member) {
  std::vector<std::string> segments;
  std::string path = target.starts_with("/") ? target.substr(1) : base + target;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") {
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

}  // namespace

bool CRelationshipTable::Load(const std::string& text) {
  document = std::make_unique<CMlXMLDocument>();
  if (!document->CreateByXML(text)) {
    status.code = word_error_xml;
    return false;
  }
  relationships = document->GetRootElement().GetChildNodes();
  return true;
}

bool CRelationshipTable::FindTarget(const std::string& id, std::string& member) const {
  if (id.empty()) return false;
  for (std::size_t i = 0; i < relationships.GetLength(); ++i) {
    const CMlXMLNode node = relationships.Item(i);
    if (node.GetNodeType() != xml_element_node || node.GetNodeName() != "Relationship") continue;
    if (node.GetAttribute("Id") != id) continue;
    if (node.GetAttribute("TargetMode") == "External") return false;
    return resolve_member("word/", node.GetAttribute("Target"), member);
  }
  return false;
}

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

bool CDocxEquationReader::Run() {
  if (!MakeFolderPath(outputFolder) || (wantPictures == 1 && !MakeFolderPath(pictureFolder))) {
    status.code = word_error_create_folder;
    return false;
  }
  std::string text;
  if (!UnzipMemberToString(sourcePath, main_part, text)) {
    status.code = word_error_unzip;
    return false;
  }
  if (!ParseDocument(text)) return false;
  std::string relationshipsText;
  if (!UnzipMemberToString(sourcePath, main_relationships, relationshipsText)) {
    status.code = word_error_unzip;
    return false;
  }
  CRelationshipTable relationships(status);
  if (!relationships.Load(relationshipsText)) return false;
  for (const WordEquationItem& item : items) {
    std::string member;
    if (item.kind == 0) {
      // An object whose relationship is missing is passed over; the import goes on.
      if (!relationships.FindTarget(item.oleRelationshipId, member)) {
        status.AddMessage(word_message_ole);
      } else if (!ExtractMathType(member)) {
        return false;
      }
    }
    if (item.kind == 2 && !ConvertOfficeMath(item.omml)) return false;
    if (wantPictures == 1 && item.kind != 2) {
      if (!relationships.FindTarget(item.imageRelationshipId, member)) {
        status.AddMessage(word_message_image);
      } else if (!ExtractPicture(member)) {
        return false;
      }
    }
    ++n;
  }
  if (n == 1) {
    status.code = word_error_no_equation;
    return false;
  }
  return true;
}

bool CDocxEquationReader::ParseDocument(const std::string& text) {
  items.clear();
  CMlXMLDocument document;
  if (!document.CreateByXML(text)) {
    status.code = word_error_xml;
    return false;
  }
  tooDeep = false;
  CollectItems(document.GetRootElement(), 0);
  if (tooDeep) {
    status.code = word_error_xml;
    return false;
  }
  return true;
}

void CDocxEquationReader::CollectItems(const CMlXMLNode& parent, std::size_t depth) {
  if (depth > max_depth) {
    tooDeep = true;
    return;
  }
  const CMlXMLNodeList children = parent.GetChildNodes();
  for (std::size_t i = 0; i < children.GetLength() && !tooDeep; ++i) {
    const CMlXMLNode child = children.Item(i);
    if (child.GetNodeType() != xml_element_node) continue;
    const std::string name = child.GetNodeName();
    if (name == "w:object") {
      ReadObject(child);
    } else if (name == "pic:blipFill") {
      ReadBlipFill(child);
    } else if (name == "m:oMath") {
      ReadOfficeMath(child);
    } else {
      CollectItems(child, depth + 1);
    }
  }
}

void CDocxEquationReader::ReadObject(const CMlXMLNode& element) {
  WordEquationItem item;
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
  if (item.progId == mathtype_prog_id) items.push_back(std::move(item));
}

void CDocxEquationReader::ReadBlipFill(const CMlXMLNode& element) {
  WordEquationItem item;
  item.kind = 1;
  item.imageRelationshipId = FirstChildNamed(element, "a:blip").GetAttribute("r:embed");
  items.push_back(std::move(item));
}

void CDocxEquationReader::ReadOfficeMath(const CMlXMLNode& element) {
  WordEquationItem item;
  item.kind = 2;
  CMlXMLWriter writer;
  item.omml = writer.WriteToString(element);
  items.push_back(std::move(item));
}

// The embedded compound file is read from memory: no temporary file is written.
bool CDocxEquationReader::ExtractMathType(const std::string& member) {
  std::vector<std::uint8_t> bytes;
  if (!UnzipMemberToBuffer(sourcePath, member, bytes)) {
    status.code = word_error_unzip;
    return false;
  }
  const CCompoundFileReader object(std::move(bytes), status.code);
  if (!object.IsOpen()) return false;
  std::string content;
  const CCompoundEntry* const native = object.FindEntry(u"Equation Native");
  if (native != nullptr && native->hasData && native->data.size() >= native_header_size) {
    const ImportParams params = word_mtef_import_params(compactFormat, platform);
    if (!ConvertMathTypeToQjf(native->data.data() + native_header_size, native->data.size() - native_header_size,
                              content, &params)) {
      status.AddMessage(word_message_mathtype);
      return true;
    }
  } else {
    const CCompoundEntry* const contents = object.FindEntry(u"Contents");
    if (contents == nullptr || !contents->hasData || contents->data.size() < native_header_size) {
      status.code = word_error_no_native;
      return false;
    }
    content.assign(contents->data.begin() + native_header_size, contents->data.end());
  }
  return WriteEquationFile(outputFolder, namePrefix, n, content, status, outputs);
}

bool CDocxEquationReader::ExtractPicture(const std::string& member) {
  std::vector<std::uint8_t> bytes;
  if (!UnzipMemberToBuffer(sourcePath, member, bytes)) {
    status.code = word_error_unzip;
    return false;
  }
  const std::string path = NumberedOutputPath(pictureFolder, namePrefix, n, picture_extension(member));
  status.AddOutputLine(path);
  if (!RenameExistingOutput(path, renameExisting, status)) {
    status.code = word_error_exists;
    return false;
  }
  return WriteOutputFile(path, bytes.data(), bytes.size(), status);
}

bool CDocxEquationReader::ConvertOfficeMath(const std::string& omml) {
  const std::string wrapped = std::string(xml_declaration) + omml_wrapper_start + omml + omml_wrapper_end;
  std::string mathml;
  {
    CMlXSLTransformer transformer;
    if (!transformer.Transform(wrapped, omml_stylesheet, mathml)) {
      status.AddMessage(word_message_office_math);
      return true;
    }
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
  return WriteEquationFile(outputFolder, namePrefix, n, content, status, outputs);
}
