/*
 * Loads the XML module on demand and keeps the outcome, its function table or the reason for
 * failure, in one function-local static that both public functions read, so a failed load is kept
 * too and not retried.
 */
#include "convert/tree/cml_xml_library.h"

#include <filesystem>

#include "platform/shared_module.h"

namespace {

struct loaded_module {
  const CMlXMLModule* module = nullptr;
  std::string failure;
};

loaded_module load() {
  // Beside the program, in an installed layout's module folder, and where this build made it.
  const std::filesystem::path folders[] = {".", VELMORANT_XML_MODULE_INSTALLED_FOLDER,
                                           VELMORANT_XML_MODULE_BUILD_FOLDER};
  const platform::module_entry entry = platform::load_module_entry(xml_module_file, folders, xml_module_entry);
  if (entry.address == nullptr) return {nullptr, entry.failure};
  const CMlXMLModule* const module = reinterpret_cast<const CMlXMLModule* (*)()>(entry.address)();
  // The version is compared before any function pointer of the table can reach a caller, since a
  // table laid out differently would misplace them.
  if (module == nullptr || module->version != xml_module_version) {
    return {nullptr, std::string(xml_module_file) + ": from another build"};
  }
  return {module, {}};
}

const loaded_module& loaded() {
  static const loaded_module once = load();
  return once;
}

}  // namespace

const CMlXMLModule* xml_module() { return loaded().module; }

const std::string& xml_module_failure() { return loaded().failure; }
