#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/word/compound_file_reader.h"
#include "convert/word/word_import.h"
#include "convert/word/word_import_status.h"
#include "fuzz_require.h"
#include "platform/platform_doubles.h"
#include "word_fuzz_folder.h"

// The bytes as a compound file: the reader either opens with every stream within twice the input,
// or stays closed with its code; then the same bytes as a Word binary document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  installed_doubles doubles;
  int code = 0;
  const CCompoundFileReader reader(std::vector<std::uint8_t>(data, data + size), code);
  if (reader.IsOpen()) {
    require(code == 0);
    std::size_t total = 0;
    for (const CCompoundEntry& entry : reader.Entries()) total += entry.data.size();
    require(total <= 2 * size);
    reader.FindEntry(u"WordDocument");
  } else {
    require(code == word_error_not_compound || code == word_error_memory);
  }

  static const word_fuzz_folder folder;
  CWordImportStatus status(1);
  std::vector<std::string> outputs;
  ImportEquationsFromWordFile(folder.input("in.doc", data, size), folder.output(), folder.pictures(), "p", 1, 1, 1, 0,
                              "", status, &outputs);
  require(status.code >= 0 && status.code <= 17);
  require(folder.only_output_written("in.doc"));
  return 0;
}
