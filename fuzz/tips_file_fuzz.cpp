#include <cstddef>
#include <cstdint>

#include "app/program/tips_of_the_day.h"
#include "fuzz_require.h"
#include "platform/memory_profile.h"
#include "word_fuzz_folder.h"

// Reads the input as a tips file, starting half-way through it as a later showing would: every
// tip shown is one line of at most 999 characters, and reading always ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const word_fuzz_folder folder;
  const std::string path = folder.input("tips.txt", data, size);
  platform::memory_profile profile;
  profile.write_int("DIVevedav", "FilePos", static_cast<int>(size / 2));
  tips_of_the_day tips(profile, path);
  for (int i = 0; i < 4; ++i) {
    require(tips.text().size() <= 999 || !tips.has_file());
    require(tips.text().find('\n') == std::string::npos);
    tips.next_tip();
  }
  return 0;
}
