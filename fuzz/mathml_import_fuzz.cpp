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

// Counts the math elements of the input and imports the last one. A refusal must name its reason;
// an import must give own text that the engine opens to a sound tree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ImportParams params;
  std::uint16_t count = 0;
  if (!CountMathMLEquations(text, &params, count)) return 0;
  params.readerOption = static_cast<short>(count == 0 ? 1 : count);
  std::string own;
  if (const CMlConversionResult result = ConvertMathMLToQjf(text, own, &params); !result) {
    require(!result.error.GetMethodName().empty());
    return 0;
  }
  const std::unique_ptr<ceqn_editor> equation = load_document_text(own);
  require(equation != nullptr);
  require(ceq_check(equation->root()).empty());
  return 0;
}
