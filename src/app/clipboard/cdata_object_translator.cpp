/*
 * Takes an equation out of an object on the clipboard and returns it as the program's own text.
 * The type name in the object descriptor decides the route: the program's own objects are searched
 * for their text, while MathType and Equation 3 objects are searched for MTEF data, which is then
 * converted. The methods return 1 on success and 0 otherwise, and they write to the output string
 * only on success.
 */
#include "app/clipboard/cdata_object_translator.h"

#include <array>
#include <cstdint>
#include <optional>

#include "app/document/mathtype_input.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "platform/clipboard.h"
#include "platform/services.h"

namespace {

constexpr std::string_view object_descriptor = "Object Descriptor";
constexpr std::string_view embedded_object = "Embedded Object";
constexpr std::string_view embed_source = "Embed Source";
constexpr std::string_view compound_signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The user type name of an object descriptor starts after its fixed 52-byte header, in UTF-16.
constexpr std::size_t descriptor_name_offset = 52;

struct mtef_header {
  unsigned char version, platform, product, product_version;
};

// The order is a priority: the whole data is searched for one row before the next is tried, so a
// version 5 header wins over a version 3 header that lies earlier.
constexpr std::array<mtef_header, 8> mtef_headers = {{
    {5, 1, 0, 6},
    {5, 0, 0, 6},
    {5, 1, 0, 5},
    {5, 0, 0, 5},
    {5, 1, 0, 4},
    {5, 0, 0, 4},
    {3, 1, 1, 3},
    {3, 0, 1, 3},
}};

// Where a compound-file directory entry interrupts the equation stream: its size lies 120 bytes
// after the entry's name and the stream goes on 512 bytes after it.
constexpr std::size_t entry_size_offset = 120;
constexpr std::size_t continuation_offset = 512;

// Whether the descriptor's type name starts with the ASCII name given (UTF-16 little-endian).
bool descriptor_names(std::string_view descriptor, std::u16string_view name) {
  // The sizes Translate tests equal this end: a name of 18 characters gives 52 + 36 = 88 bytes.
  // Only the start is compared, so a longer type name matches too.
  const std::size_t end = descriptor_name_offset + name.size() * 2;
  if (descriptor.size() < end) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto low = static_cast<unsigned char>(descriptor[descriptor_name_offset + 2 * i]);
    const auto high = static_cast<unsigned char>(descriptor[descriptor_name_offset + 2 * i + 1]);
    if (static_cast<char16_t>(low | (high << 8)) != name[i]) return false;
  }
  return true;
}

std::optional<std::size_t> find_header(std::string_view data, const mtef_header& header) {
  // Adding to i instead of subtracting from the size keeps data shorter than four bytes from
  // wrapping the unsigned bound.
  for (std::size_t i = 0; i + 4 <= data.size(); ++i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(data[i + k]); };
    // A product byte of 1 is accepted for every row, so the bytes 5, 1, 1, 6 match the first one.
    if (at(0) == header.version && at(1) == header.platform && (at(2) == header.product || at(2) == 1) &&
        at(3) == header.product_version) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string find_mtef_data(std::string_view data) {
  // An object's storage read as the compound file it is gives its "Equation Native" stream.
  if (data.starts_with(compound_signature)) {
    // When the storage yields no equation stream, the byte search below still gets its chance.
    if (const mathtype_input input = find_mathtype_input(data)) return std::string(input.mtef.begin(), input.mtef.end());
  }
  std::optional<std::size_t> start;
  for (const mtef_header& header : mtef_headers) {
    start = find_header(data, header);
    if (start) break;
  }
  if (!start) return {};
  static constexpr char equation_utf16[] = {'E', 0, 'q', 0, 'u', 0, 'a', 0, 't', 0, 'i', 0, 'o', 0, 'n', 0};
  const std::string_view mark(equation_utf16, sizeof equation_utf16);
  // The entry's UTF-16 name marks where the stream is interrupted. Without it, everything from the
  // header to the end of the data is taken.
  const std::size_t p = data.find(mark, *start);
  if (p == std::string_view::npos) return std::string(data.substr(*start));
  std::string mtef(data.substr(*start, p - *start));
  // Both size bytes must lie inside the data; otherwise only the part before the entry is
  // returned.
  if (p + entry_size_offset + 2 > data.size()) return mtef;
  // The size is read as 16 bits, low byte first: 0x34 followed by 0x02 gives 0x0234, or 564 bytes.
  const std::size_t length = static_cast<unsigned char>(data[p + entry_size_offset]) |
                             (static_cast<std::size_t>(static_cast<unsigned char>(data[p + entry_size_offset + 1])) << 8);
  // substr throws when its start lies beyond the end, so this test has to come first.
  if (p + continuation_offset >= data.size()) return mtef;
  // The continuation is cut at the end of the data whatever the entry claims.
  mtef.append(data.substr(p + continuation_offset, length));
  return mtef;
}

int CDataObjectTranslator::Translate(const platform::clipboard* data_object, std::string& out) const {
  if (data_object == nullptr) return 0;
  const std::optional<std::string> descriptor = data_object->get(object_descriptor);
  if (!descriptor) return 0;
  if (descriptor->size() >= 88 && descriptor_names(*descriptor, u"Velmorant Equation")) {
    const std::optional<std::string> object = data_object->get(embedded_object);
    return object ? ExtractQjfText(*object, out) : 0;
  }
  const bool mathtype = descriptor->size() >= 94 && descriptor_names(*descriptor, u"MathType 6.0 Equation");
  const bool equation3 = !mathtype && descriptor->size() >= 82 && descriptor_names(*descriptor, u"Microsoft \u6570\u5f0f 3.");
  if (!mathtype && !equation3) return 0;
  std::optional<std::string> object = data_object->get(embedded_object);
  // The embedded object is preferred; the source format is asked for only when it is absent.
  if (!object) object = data_object->get(embed_source);
  if (!object) return 0;
  // An object without usable MTEF data, or whose conversion fails, may still hold the program's
  // own text.
  return ExtractMtef(*object, out) != 0 ? 1 : ExtractQjfText(*object, out);
}

// Returns the text from "\INFORMATION" up to the brace that closes the group after "\CONTENT",
// leaving out the bytes around it. Data that ends before that brace gives 0.
int CDataObjectTranslator::ExtractQjfText(std::string_view data, std::string& out) const {
  const std::size_t information = data.find("\\INFORMATION");
  if (information == std::string_view::npos) return 0;
  const std::size_t content = data.find("\\CONTENT", information + 1);
  if (content == std::string_view::npos) return 0;
  int depth = 0;
  bool opened = false;
  for (std::size_t i = content + 1; i < data.size(); ++i) {
    if (data[i] == '\\') {
      ++i;  // an escaped byte, as the "\\}" of a brace in a character, is no group's end
      continue;
    }
    if (data[i] == '{') {
      ++depth;
      opened = true;
    } else if (data[i] == '}') {
      if (!opened) return 0;
      --depth;
    }
    // The depth is also 0 between the keyword and its first brace, so opened must be set before a
    // depth of 0 means the end. For "{b{c}}" the depth runs 1, 2, 1, 0 and the last brace is
    // included.
    if (opened && depth == 0) {
      out = std::string(data.substr(information, i + 1 - information));
      return 1;
    }
  }
  return 0;
}

int CDataObjectTranslator::ExtractMtef(std::string_view data, std::string& out) const {
  const std::string mtef = find_mtef_data(data);
  if (mtef.empty()) return 0;
  ImportParams params;
  params.compact = static_cast<short>(platform::current_services().state.import_export.compact_format);
  params.platform = 0;
  params.version = 842;
  params.readerOption = 1;
  // Converted into a local string, so a failed conversion leaves the caller's text as it was for
  // the fallback in Translate.
  std::string text;
  if (!ConvertMtefToQjf(reinterpret_cast<const unsigned char*>(mtef.data()), mtef.size(), text, &params)) return 0;
  out = std::move(text);
  return 1;
}
