#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "fuzz_document.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

// The MathType reader of the conversion tree over any bytes: whatever form it takes the data
// for, a failure reports one of the reader's codes and leaves the output alone, and an own text
// it writes reads back into a sound tree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  const ImportParams params;
  std::string out = "kept";
  if (const CMlConversionResult result = ConvertMathTypeToQjf(data, size, out, &params); !result) {
    require(out == "kept");
    const int code = result.error.GetCode();
    require(code == 1 || code == 13 || code == 14 || code == 15 || code == 16);
    return 0;
  }
  ceqn_import_mgr reader;
  const ceq_ptr root = read_document_input(reinterpret_cast<const std::uint8_t*>(out.data()), out.size(), reader);
  require(root != nullptr);
  require(ceq_check(root.get()).empty());
  return 0;
}
