#include <cstddef>
#include <cstdint>
#include <string>

#include "../tests/convert/mathtype/mtef_own_equation.h"
#include "convert/entry/cml_convert.h"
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

// Raw MTEF goes both roads alike: the conversion tree takes it when the direct road does, and the
// two give one equation.
void roads_agree(const std::uint8_t* data, std::size_t size) {
  mystring direct;
  const bool direct_took = mtef_import(data, static_cast<int>(size), false, direct);
  std::string tree;
  const ImportParams params;
  const bool tree_took = static_cast<bool>(ConvertMtefToQjf(data, size, tree, &params));
  require(direct_took == tree_took);
  if (direct_took) require(mtef_own_equation(std::string(direct.view())) == mtef_own_equation(tree));
}


// The input as raw MTEF and as translator text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  import_and_read_back(data, size, false);
  roads_agree(data, size);
  import_and_read_back(data, size, true);
  return 0;
}
