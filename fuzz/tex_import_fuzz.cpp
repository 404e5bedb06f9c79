#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/tex/tex_export.h"
#include "convert/tex/tex_import.h"
#include "core/mystring.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

// Reads the input as TeX text; what it makes is written back as TeX and read once more. Any input
// must end in a sound tree or a clean failure, without a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tex_import_result result;
  tex_import(text, result);
  if (result.root == nullptr) return 0;
  require(ceq_check(result.root.get()).empty());
  mystring written;
  tex_export(written, result.root.get(), tex_export_options{});
  tex_import_result again;
  tex_import(written.view(), again);
  if (again.root != nullptr) require(ceq_check(again.root.get()).empty());
  return 0;
}
