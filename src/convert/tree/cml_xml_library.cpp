#include "convert/tree/cml_xml_library.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>

using namespace XERCES_CPP_NAMESPACE;

CMlXMLLibrary::CMlXMLLibrary() {
  try {
    XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale);
    started = true;
    delete XMLPlatformUtils::fgNetAccessor;
    XMLPlatformUtils::fgNetAccessor = nullptr;
  } catch (const XMLException&) {
  }
}

CMlXMLLibrary::~CMlXMLLibrary() {
  if (started) XMLPlatformUtils::Terminate();
}
