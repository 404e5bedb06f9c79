#include "convert/tree/cml_xml_writer.h"

#include <memory>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "convert/tree/cml_xml_tree.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

constexpr XMLSize_t transcoder_block = 1024;
// One UTF-16 unit takes at most three UTF-8 bytes; a surrogate pair takes four for two units.
constexpr std::size_t max_utf8_per_unit = 3;

}  // namespace

std::string CMlXMLWriter::WriteToString(const CMlXMLNode& node) {
  std::u16string written;
  if (!library.IsStarted() || node.IsEmpty()) return {};
  if (!serialize_xml(*node.GetTree(), node.GetId(), false, written)) return {};
  return TranscodeToUTF8(written);
}

std::string CMlXMLWriter::TranscodeToUTF8(std::u16string_view text) {
  if (XMLPlatformUtils::fgTransService == nullptr) return {};
  XMLTransService::Codes result = XMLTransService::Ok;
  const std::unique_ptr<XMLTranscoder> transcoder(
      XMLPlatformUtils::fgTransService->makeNewTranscoderFor("UTF-8", result, transcoder_block));
  if (result != XMLTransService::Ok || transcoder == nullptr) return {};

  std::string utf8;
  std::vector<XMLByte> buffer(text.size() * max_utf8_per_unit + 1);
  std::size_t done = 0;
  while (done < text.size()) {
    XMLSize_t eaten = 0;
    const XMLSize_t written = transcoder->transcodeTo(text.data() + done, text.size() - done, buffer.data(),
                                                      buffer.size(), eaten, XMLTranscoder::UnRep_RepChar);
    if (eaten == 0) break;
    utf8.append(reinterpret_cast<const char*>(buffer.data()), written);
    done += eaten;
  }
  return utf8;
}
