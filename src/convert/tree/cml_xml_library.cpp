#include "convert/tree/cml_xml_library.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>

using namespace XERCES_CPP_NAMESPACE;

namespace {

// The library is started once, at its first user, and stays up until the process ends: starting
// and stopping it around every document costs more than a whole conversion.
struct xml_platform {
  bool started = false;

  xml_platform() {
    try {
      XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale);
      started = true;
      delete XMLPlatformUtils::fgNetAccessor;
      XMLPlatformUtils::fgNetAccessor = nullptr;
    } catch (const XMLException&) {
    }
  }
  ~xml_platform() {
    if (started) XMLPlatformUtils::Terminate();
  }
  xml_platform(const xml_platform&) = delete;
  xml_platform& operator=(const xml_platform&) = delete;
};

}  // namespace

CMlXMLLibrary::CMlXMLLibrary() {
  static const xml_platform platform;
  started = platform.started;
}
