#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "fuzz_require.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/platform_doubles.h"

namespace {

// The equations a script starts from, chosen by the first input byte.
constexpr const char* contents[] = {
    R"(\B{})",
    R"(\B{\C(ab)\S(378)\C(c)})",
    R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
    R"(\B{\C(x)\T(47,2,2,0,1){\R(1,0){\B{\C(a)}\B{}}\R(1,0){\B{\C(b)}\B{\C(d)}}}\C(y)})",
    R"(\B{\C(a)\T(6){\B{\T(11,0){\B{\C(x)\T(49){\B{\C(yz)}\A(2,8)}}\V(0)}}\B{\C(q)}\V(23)}\SP(39)\C(b)})",
    R"(\M(0,0){\B{\C(ab)}})",
};
constexpr std::size_t content_count = sizeof(contents) / sizeof(contents[0]);
// Fewer recorded commands than the undo list holds, so undoing everything reaches the start.
constexpr int most_lines = 19;
constexpr std::size_t largest_input = 4096;

std::unique_ptr<ceqn_editor> editor_with(const char* content) {
  const std::string text = std::string("\\INFORMATION\r{\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r") +
                           "\\CONTENT\r{\r" + content + "\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr document = reader.import_document(&stream, 0);
  require(document != nullptr);
  ceq* const root = document.get();
  auto editor = std::make_unique<ceqn_editor>();
  editor->set_root(std::move(document));
  editor->relayout(root);
  editor->set_caret(root->kind == kind_multibox ? root->child : root, nullptr);
  return editor;
}

std::string own_text(const ceqn_editor& editor) {
  require(ceq_check(editor.root()).empty());
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

void collect_layout(const ceq* node, std::vector<std::int32_t>& out) {
  out.insert(out.end(), {node->box.left, node->box.top, node->box.right, node->box.bottom, node->extent.left,
                         node->extent.top, node->extent.right, node->extent.bottom, node->baseline});
  for (const ceq* c = node->child; c != nullptr; c = c->next) collect_layout(c, out);
}

// The layout the commands left is the one a full pass gives.
void require_full_layout(ceqn_editor& editor) {
  std::vector<std::int32_t> incremental;
  collect_layout(editor.root(), incremental);
  editor.relayout(editor.root());
  std::vector<std::int32_t> full;
  collect_layout(editor.root(), full);
  require(incremental == full);
}

}  // namespace

// Runs the input after its first byte as an edit script, one line at a time, on one of the
// equations above: no script may crash the editor or break the tree, the incremental layout
// equals a full one after every line, undoing everything gives the original text back and
// redoing everything the edited one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > largest_input) return 0;
  const installed_doubles doubles;
  std::unique_ptr<ceqn_editor> editor = editor_with(contents[data[0] % content_count]);
  const std::string original = own_text(*editor);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::string line;
  std::ostringstream notes;
  for (int n = 0; n < most_lines && std::getline(script, line); ++n) {
    std::istringstream one(line);
    if (!run_edit_script(*editor, one, notes).ok) break;
    require(ceq_check(editor->root()).empty());
    require_full_layout(*editor);
  }
  while (editor->actions.can_redo()) require(editor->redo());
  const std::string edited = own_text(*editor);
  while (editor->actions.can_undo()) require(editor->undo());
  require(own_text(*editor) == original);
  while (editor->actions.can_redo()) require(editor->redo());
  require(own_text(*editor) == edited);
  return 0;
}
