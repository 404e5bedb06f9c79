#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_document.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Reads the input as a whole document, gives its settings to an equation and lays it out at
// actual size and zoomed, by a full pass and then by the incremental one; no input may crash
// the layouts, whatever lengths and levels it holds, and the tree stays sound throughout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > UINT32_MAX) return 0;
  const installed_doubles doubles;

  ceqn_import_mgr reader;
  ceq_ptr owned_root = read_document_input(data, size, reader);
  ceq* const root = owned_root.get();
  if (root == nullptr) return 0;
  require(ceq_check(root).empty());
  ceqn eqn(nullptr);
  eqn.apply_settings(reader.settings());
  eqn.set_root(std::move(owned_root));
  // The incremental pass starts from an edit at the deepest first node.
  ceq* edited = root;
  while (edited->child != nullptr) edited = edited->child;
  for (const std::uint32_t rate : {100u, 400u}) {
    eqn.view_rate = rate;
    eqn.relayout(root);
    eqn.invalidate(edited);
    eqn.update_layout(root);
    require(ceq_check(root).empty());
  }
  return 0;
}
