/*
 * Turns a document on disk or in memory into an editor ready for use. load_document reads the
 * whole file into a string and passes it to load_document_text, which parses it before it creates
 * an editor, so a document that fails to parse leaves nothing behind. The editor then gets its
 * settings and colours, the tree, the layout and last the caret.
 */
#include "editing/ceqn_document_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

bool read_file(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::error_code code;
  // The error_code overloads report failure through code instead of throwing, so a bad path ends
  // as a message in error.
  if (!std::filesystem::is_regular_file(file, code)) {
    const char* why = std::filesystem::is_directory(file, code) ? "a folder, not a file"
                      : !std::filesystem::exists(file, code)  ? "no such file"
                                                               : "not a readable file";
    error = "cannot open " + file.string() + ": " + why;
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code || size > max_document_file_size) {
    error = "cannot read " + file.string() + ": file too large";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ceqn_editor> load_document(const std::filesystem::path& file, std::string& error,
                                           std::optional<std::uint32_t> view_rate) {
  std::string bytes;
  if (!read_file(file, bytes, error)) return nullptr;
  std::unique_ptr<ceqn_editor> editor = load_document_text(bytes, view_rate);
  if (editor == nullptr) error = file.string() + ": not a valid equation document";
  return editor;
}

std::unique_ptr<ceqn_editor> load_document_text(std::string_view text, std::optional<std::uint32_t> view_rate) {
  // Tested here as well because text can arrive without read_file, and a file can grow after its
  // size was taken. The limit is 64 * 2^20 = 67108864 bytes, so the cast to 32 bits below loses
  // nothing.
  if (text.size() > max_document_file_size) return nullptr;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return nullptr;
  auto editor = std::make_unique<ceqn_editor>();
  editor->apply_settings(reader.settings(), reader.setting_values());
  copy_colors_from(editor->colors, reader.settings().colors, current_user_default_color());
  editor->back_color = reader.settings().back_color;
  editor->set_root(std::move(root));
  if (view_rate) editor->view_rate = *view_rate;
  // The local root was moved from above, so the steps below take the node from the editor.
  ceq* const root_node = editor->root();
  editor->collect_nudges(root_node);
  editor->relayout(root_node);
  editor->set_caret(root_node, nullptr);
  editor->take_format_from(root_node);
  return editor;
}
