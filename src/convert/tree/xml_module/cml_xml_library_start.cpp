/*
 * Starts Xerces on the first call, through a function-local static that C++ constructs once even
 * when threads race, and stops it at process exit if it came up. Later calls return the stored
 * result, so a failed start is not retried.
 */
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>

#include "convert/tree/xml_module/cml_xml_module_parts.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

struct xml_platform {
  bool started = false;

  xml_platform() {
    try {
      XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale);
      started = true;
      // Initialize creates the accessor, so it goes afterwards; the null keeps Terminate from
      // deleting it again.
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

bool start_xml_library() {
  static const xml_platform platform;
  return platform.started;
}

bool xml_library_has_network_access() { return start_xml_library() && XMLPlatformUtils::fgNetAccessor != nullptr; }
