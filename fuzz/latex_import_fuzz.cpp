#include <cstddef>
#include <cstdint>
#include <string>

#include "convert/entry/cml_convert.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

// Reads the input as LaTeX text. Any input must end in a clean failure or in own text that opens as a
// sound document, without a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ImportParams params;
  bool handToTex = false;
  std::string tex;
  std::string qjf;
  if (!ConvertLatexToQjf(text, qjf, &params, handToTex, tex)) return 0;
  const auto editor = load_document_text(qjf);
  require(editor != nullptr);
  require(ceq_check(editor->root()).empty());
  return 0;
}
