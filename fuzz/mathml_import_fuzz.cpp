#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

// Imports the input as MathML, the first and the second math element, and counts its pieces. A
// refusal must name its reason; an import must give own text that the engine opens to a sound tree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const short index : {1, 2}) {
    ImportParams params;
    params.readerOption = index;
    std::string own;
    if (!ConvertMathMLToQjf(text, own, &params)) {
      require(!CMlError::GetInstance().GetMethodName().empty());
      continue;
    }
    const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
    require(equation != nullptr);
    require(ceq_check(equation->root()).empty());
  }
  const ImportParams params;
  std::uint16_t count = 0;
  CountMathMLEquations(text, &params, count);
  return 0;
}
