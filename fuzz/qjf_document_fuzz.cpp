#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_document.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// Reads the bytes as a document into an equation, as opening a file does, and writes it back;
// empty when they are no document. The tree read must be sound.
std::string rewritten(const std::uint8_t* data, std::size_t size) {
  ceqn_import_mgr reader;
  ceq_ptr owned_root = read_document_input(data, size, reader);
  ceq* const root = owned_root.get();
  if (root == nullptr) return {};
  require(ceq_check(root).empty());
  ceqn equation(nullptr);
  equation.apply_settings(reader.settings());
  copy_colors_from(equation.colors, reader.settings().colors, current_user_default_color());
  equation.back_color = reader.settings().back_color;
  equation.set_root(std::move(owned_root));
  ceqn_export_mgr writer;
  mystring out;
  require(writer.write_document(equation, out));
  return std::string(out.view());
}

const std::uint8_t* bytes_of(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

// Reads the input as a whole document with the version question enabled; any input must end in
// a sound tree or in null, without a crash or a leak. What reads writes a document that reads
// again and writes to the same bytes: one save and one read reach the fixed point.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;

  const std::string written = rewritten(data, size);
  if (written.empty()) return 0;
  require(rewritten(bytes_of(written), written.size()) == written);
  return 0;
}
