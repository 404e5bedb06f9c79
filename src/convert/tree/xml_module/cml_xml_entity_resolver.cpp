/*
 * Maps the ids of an external entity reference to a path inside the bundled DTD and hands the
 * parser that file's bytes from memory. A document's own reference reaches the top DTD by public
 * id or by file name. A reference made inside a bundled file is recognised by its base URI, which
 * carries the bundled prefix, and resolves against that file's folder. When no path or no bundled
 * file results, the parser gets an empty source and the refusal is recorded.
 */
#include "convert/tree/xml_module/cml_xml_entity_resolver.h"

#include <algorithm>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "convert/tree/xml_module/cml_mathml_dtd.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

// System ids of the bundled files: this prefix and the path relative to the DTD's folder.
constexpr std::string_view bundled_prefix = "velmorant-mathml-dtd:/";
constexpr std::string_view mathml_public_id = "-//W3C//DTD MathML 2.0//EN";
constexpr std::string_view top_dtd = "mathml2.dtd";

// An id for matching against the bundled names, which are ASCII: each other unit becomes one byte
// that matches none of them.
std::string text_of(const XMLCh* text) {
  std::string narrow;
  for (const XMLCh* unit = text; unit != nullptr && *unit != 0; ++unit) {
    narrow += *unit < 0x80 ? static_cast<char>(*unit) : '\x80';
  }
  return narrow;
}

// Folds A to Z only, whatever the locale, so that "MATHML.DTD" matches its lower-case name.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

// folder + "/" + relative with "." and ".." taken out; "" when it leaves the folder.
std::string join_inside(std::string_view folder, std::string_view relative) {
  std::vector<std::string> parts;
  std::string joined = std::string(folder) + "/" + std::string(relative);
  std::size_t start = 0;
  // Empty pieces drop out, so an empty folder works too. Folder "iso8879" with "../mathml2.dtd"
  // gives "mathml2.dtd".
  while (start <= joined.size()) {
    const std::size_t end = std::min(joined.find('/', start), joined.size());
    const std::string part = joined.substr(start, end - start);
    if (part == "..") {
      // A ".." with no folder left to drop would climb out of the DTD's folder.
      if (parts.empty()) return {};
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

// The bundled path a reference asks for, or "" when it names nothing bundled.
std::string bundled_path(const std::string& systemId, const std::string& publicId, const std::string& base) {
  // The base "velmorant-mathml-dtd:/mathml2.dtd" has an empty folder, so "iso8879/isonum.ent"
  // stays as it is. An id with a colon or a leading slash is not relative and goes on to the name
  // match below.
  if (base.starts_with(bundled_prefix) && systemId.find(':') == std::string::npos && !systemId.starts_with("/")) {
    std::string_view folder = std::string_view(base).substr(bundled_prefix.size());
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
    return join_inside(folder, systemId);
  }
  // Without a separator, npos + 1 wraps to 0 and the whole id is the name.
  const std::string name = lower(systemId.substr(systemId.find_last_of("/\\:") + 1));
  if (publicId == mathml_public_id || name == top_dtd || name == "mathml.dtd") return std::string(top_dtd);
  return {};
}

}  // namespace

bool names_bundled_mathml_dtd(const std::string& systemId, const std::string& publicId) {
  return bundled_path(systemId, publicId, "") == top_dtd;
}

InputSource* CMlXMLEntityResolver::resolveEntity(XMLResourceIdentifier* resource) {
  const XMLCh* const id = resource->getSystemId();
  const std::string systemId = text_of(id);
  const std::string path = bundled_path(systemId, text_of(resource->getPublicId()), text_of(resource->getBaseURI()));
  if (const CMlDtdFile* file = path.empty() ? nullptr : find_mathml_dtd_file(path)) {
    const std::string bundledId = std::string(bundled_prefix) + path;
    // The parser owns the returned source; false leaves the bytes themselves with the program.
    return new MemBufInputSource(reinterpret_cast<const XMLByte*>(file->text.data()), file->text.size(),
                                 std::u16string(bundledId.begin(), bundledId.end()).c_str(), false);
  }
  // Later refusals keep the first id; a null first id leaves it empty.
  if (!refused && id != nullptr) refusedId = id;
  refused = true;
  static const XMLByte nothing[1] = {0};
  // Length 0 makes the entity empty. The array only supplies a valid address, static because the
  // source does not copy it.
  return new MemBufInputSource(nothing, 0, u"velmorant-refused:", false);
}
