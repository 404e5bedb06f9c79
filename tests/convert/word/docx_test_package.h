/*
 * Composes the XML parts of a package as strings, zips them and collects what the import makes of
 * the result. Body fragments go into document_xml or part_xml, the finished parts become members,
 * write_zip stores them at the path that import_docx then reads. An id given to a picture or an
 * object leads somewhere only if the same id stands in the relationships part and its target is a
 * member too. Text is joined without XML escaping, so callers pass well-formed fragments.
 */
#pragma once

// Builds small .docx packages for the Word import tests and runs the import on them.

#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/word/compound_file_builder.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "platform/temporary_folder.h"
#include "word_test_support.h"

namespace docx_test {

struct import_result {
  bool ok = false;
  int code = 0;
  std::string log;
  std::vector<std::string> files;  // below the output folder
  std::filesystem::path folder;
};

// Output goes to "out" below the temporary folder, and the picture path lies in there too. A
// source stored beside "out" therefore never shows up among the result's files.
inline import_result import_docx(const std::filesystem::path& source, const temporary_folder& folder, int wantPictures = 1,
                          int renameExisting = 0) {
  const std::filesystem::path out = folder.path() / "out";
  // Log flag 1 makes the status collect its lines; with 0 the result's log would be empty.
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  import_result result;
  result.ok = ImportEquationsFromWordFile(source.string(), out.string(), (out / "pic").string(), "p", wantPictures,
                                          renameExisting, 1, 0, "", status, &outputs);
  result.code = status.code;
  result.log = status.GetLogText();
  // An import that fails early may leave no output folder, and listing a missing folder throws.
  // The file list then stays empty.
  if (std::filesystem::exists(out)) result.files = files_below(out);
  result.folder = out;
  return result;
}

// A package written member by member.
struct member {
  std::string name;
  std::string bytes;
};

// Returns void because the ASSERT macros leave the function with a plain return. Entries are
// strictly sequential: each is closed before the next is opened, and zipClose writes the central
// directory without which the archive cannot be read.
inline void write_zip(const std::filesystem::path& path, const std::vector<member>& members) {
  const zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const member& m : members) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, m.bytes.data(), static_cast<unsigned>(m.bytes.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Declared once on the root element, these prefixes let the body fragments use w, m, r, v, o, a,
// pic and mc without declarations of their own.
inline const std::string namespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

inline std::string document_xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document " + namespaces + "><w:body>" + body +
         "</w:body></w:document>";
}

// A part of another kind than the main part: its root element around the body.
inline std::string part_xml(const std::string& root, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + " " + namespaces + ">" + body + "</" + root + ">";
}

// Each relationship as id, target and, when given, the last word of its type.
struct relationship {
  // The default for type lets a list entry be written as id and target alone; relationships() then
  // leaves the Type attribute out.
  relationship(std::string id, std::string target, std::string type = {})
      : id(std::move(id)), target(std::move(target)), type(std::move(type)) {}

  std::string id;
  std::string target;
  std::string type;
};

inline std::string relationships(const std::vector<relationship>& targets) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const relationship& r : targets) {
    const std::string type =
        r.type.empty() ? "" : " Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + r.type + "\"";
    text += "<Relationship Id=\"" + r.id + "\"" + type + " Target=\"" + r.target + "\"/>";
  }
  return text + "</Relationships>";
}

// The id must match a relationship whose target is the picture, given relative to the word folder:
// "media/a.png" for the member "word/media/a.png".
inline std::string picture(const std::string& id) {
  return "<w:p><w:r><pic:pic><pic:blipFill><a:blip r:embed=\"" + id + "\"/></pic:blipFill></pic:pic></w:r></w:p>";
}

// An empty imageId leaves the v:imagedata element out, which gives an object without a preview
// picture.
inline std::string ole_object(const std::string& progId, const std::string& oleId, const std::string& imageId) {
  const std::string image = imageId.empty() ? "" : "<v:imagedata r:id=\"" + imageId + "\"/>";
  return "<w:p><w:r><w:object><v:shape>" + image + "</v:shape><o:OLEObject ProgID=\"" + progId + "\" r:id=\"" + oleId +
         "\"/></w:object></w:r></w:p>";
}

// Has no paragraph around it, so it can be repeated or appended straight into a body;
// office_math_of adds the paragraph.
inline const std::string office_math = "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>";

inline std::string office_math_of(const std::string& letter) {
  return "<w:p><m:oMath><m:r><m:t>" + letter + "</m:t></m:r></m:oMath></w:p>";
}

inline std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An embedded object: a compound file with the given stream.
inline std::string embedded_object(const std::u16string& stream, const std::string& payload) {
  compound_test::builder file;
  // The payload starts at offset 28 of the stream, behind zero bytes: "own text" gives a stream of
  // 28 + 8 = 36 bytes.
  std::vector<std::uint8_t> bytes(28, 0);
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  file.stream(0, stream, bytes);
  return as_text(file.build());
}

}  // namespace docx_test
