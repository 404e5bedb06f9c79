#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "fuzz_require.h"
#include "platform/platform_doubles.h"
#include "word_fuzz_folder.h"

// The bytes as a .docx package, pictures wanted: whatever it holds, the import ends with one of
// its codes and writes nothing outside its output folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  static const word_fuzz_folder folder;
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  ImportEquationsFromWordFile(folder.input("in.docx", data, size), folder.output(), folder.pictures(), "p", 1, 1, 1,
                              0, "", status, &outputs);
  require(status.code >= 0 && status.code <= 18);
  require(folder.only_output_written("in.docx"));
  return 0;
}
