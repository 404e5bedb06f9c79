#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/program/update_check.h"
#include "fuzz_require.h"

// Reads the input as the update host's reply; whatever it holds, a reply that gives the five
// values gives them all as numbers, and one that does not leaves the message path defined.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  latest_version found;
  if (parse_version_reply(reply, update_platform_name, update_product_name, found)) {
    require(found.version >= 0 && found.build >= 0 && found.year >= 0 && found.month >= 0 && found.day >= 0);
    require(update_check_message(update_query_result::found, found, false).has_value());
  }
  return 0;
}
