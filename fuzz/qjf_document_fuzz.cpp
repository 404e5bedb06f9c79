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

// Rewrites after the first before the writer's output is its own normal form.
constexpr int settling_rounds = 2;

const std::uint8_t* bytes_of(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

}  // namespace

// Reads the input as a whole document with the version question enabled; any input must end in
// a sound tree or in null, without a crash or a leak. What reads writes a document that reads
// again, and write, read, write settles within two rounds into a fixed point. (Not at once: a
// code 128-159 the code page lacks is written as "\u(0)", which reads as a Text-style "?";
// "\u" gives every char the Text style, and a code that "\C" carries is written through "\C",
// which reads it back at its automatic style, so a run of chars may regroup once each time.)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  installed_doubles doubles;
  doubles.state.settings.alert_diff_format = 1;

  std::string written = rewritten(data, size);
  if (written.empty()) return 0;
  for (int round = 0; round < settling_rounds; ++round) {
    written = rewritten(bytes_of(written), written.size());
    require(!written.empty());
  }
  require(rewritten(bytes_of(written), written.size()) == written);
  return 0;
}
