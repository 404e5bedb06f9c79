#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/mathtype/mtef_import.h"
#include "core/mystring.h"
#include "fuzz_document.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

namespace {

// Imports the bytes one way; a document made must read back into a sound tree, and a failure
// must leave the output as it was.
void import_and_read_back(const std::uint8_t* data, std::size_t size, bool is_text) {
  mystring out;
  mtef_failure failure;
  if (!mtef_import(data, static_cast<int>(size), is_text, out, &failure)) {
    require(out.length() == 0);
    require(failure.code == 15 || failure.code == 16);
    return;
  }
  ceqn_import_mgr reader;
  const ceq_ptr root = read_document_input(reinterpret_cast<const std::uint8_t*>(out.data()), out.length(), reader);
  require(root != nullptr);
  require(ceq_check(root.get()).empty());
}

}  // namespace

// The input as raw MTEF and as translator text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  import_and_read_back(data, size, false);
  import_and_read_back(data, size, true);
  return 0;
}
