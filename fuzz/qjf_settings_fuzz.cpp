#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "platform/platform_doubles.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The settings document an equation with the record's settings writes; empty when the bytes are
// no readable settings document.
std::string normal_form(std::span<const char> bytes) {
  ceqn_settings record;
  if (!import_settings(bytes, record)) return {};
  ceqn equation;
  equation.apply_settings(record);
  equation.colors.remove_all();
  color_unit_t color;
  for (std::size_t i = 0; record.colors.get(i, color); ++i) equation.colors.add(color);
  ceqn_export_mgr writer;
  mystring out;
  require(writer.write_settings_document(equation, out));
  return std::string(out.view());
}

}  // namespace

// Reads the input as a settings document. Whatever reads must write a document that reads
// again and writes the same text: the writer's output is the reader's normal form.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const installed_doubles doubles;

  const std::string first = normal_form(std::span<const char>(reinterpret_cast<const char*>(data), size));
  if (first.empty()) return 0;
  const std::string second = normal_form(first);
  require(!second.empty());
  require(second == first);
  return 0;
}
