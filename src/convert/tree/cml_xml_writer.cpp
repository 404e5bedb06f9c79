#include "convert/tree/cml_xml_writer.h"

#include <memory>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace XERCES_CPP_NAMESPACE;

namespace {

constexpr XMLSize_t transcoder_block = 1024;
// One UTF-16 unit takes at most three UTF-8 bytes; a surrogate pair takes four for two units.
constexpr std::size_t max_utf8_per_unit = 3;

}  // namespace

CMlXMLWriter::CMlXMLWriter() {
  if (!library.IsStarted()) return;
  auto* implementation = dynamic_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
  if (implementation != nullptr) serializer = implementation->createLSSerializer(XMLPlatformUtils::fgMemoryManager);
}

CMlXMLWriter::~CMlXMLWriter() {
  if (serializer != nullptr) serializer->release();
}

std::string CMlXMLWriter::WriteToString(const CMlXMLNode& node) {
  if (serializer == nullptr || node.IsEmpty()) return {};
  try {
    XMLCh* written = serializer->writeToString(node.GetNode());
    std::string text = written != nullptr ? TranscodeToUTF8(written) : std::string();
    XMLString::release(&written, XMLPlatformUtils::fgMemoryManager);
    return text;
  } catch (const XMLException&) {
  } catch (const DOMException&) {
  }
  return {};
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
