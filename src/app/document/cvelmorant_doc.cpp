/*
 * Ties one equation's editor to its view, its title and path, its stored form and its timed
 * backup. Loading goes from bytes to text to a stream, and LoadOwnFormatStream is where the parsed
 * tree replaces the old one; storing and backing up both write through ceqn_export_mgr. Drawing
 * goes through the view between begin_paint and end_paint, mostly after the layout and caret are
 * up to date. Methods that draw check for a view first, because a document can exist before its
 * window attaches one.
 */
#include "app/document/cvelmorant_doc.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "app/document/copy_import_settings.h"
#include "app/document/document_stream_header.h"
#include "convert/entry/cml_convert.h"
#include "core/mybufferinputstream.h"
#include "editing/ceqn_document_file.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/message_box.h"

namespace {

constexpr std::string_view new_document_title = "Equation";
constexpr std::string_view unsupported_format = "Does not Support this file format!";

// Largest text file the LaTeX test reads.
constexpr std::uintmax_t max_latex_test_file = 64u << 20;

}  // namespace

CVelmorantDoc::CVelmorantDoc(document_host& host) : host_(host), backup_(host.backups()) {}

CVelmorantDoc::~CVelmorantDoc() = default;

bool CVelmorantDoc::OnNewDocument() {
  SetTitle(new_document_title);
  // Only a changed document is emptied; one whose modified flag is 0 keeps its content and goes
  // straight to the backup.
  if (editor_.modified != 0) {
    // A document object reused for a new equation starts empty again.
    editor_.select_all();
    editor_.delete_forward();
    // Cleared after the deletion, so the undo list of the new equation starts empty.
    editor_.actions.clear();
    editor_.update_layout(editor_.root());
    editor_.scroll_to_caret();
    if (view_ != nullptr) {
      fit_scroll_to_root();
      repaint_view();
    }
    ClearChangeFlags();
  }
  backup_.Rearm(this);
  return true;
}

bool CVelmorantDoc::Serialize(document_archive& archive) {
  if (archive.mode == document_archive::direction::store) {
    mystring text;
    ceqn_export_mgr writer;
    if (!writer.write_document(editor_, text)) return false;
    DocumentStreamHeader header;
    header.text_length = static_cast<std::uint32_t>(text.view().size());
    const auto head = header.pack();
    archive.bytes.assign(head.begin(), head.end());
    archive.bytes += text.view();
    return true;
  }
  const std::string_view bytes = archive.bytes;
  const std::optional<DocumentStreamHeader> header = DocumentStreamHeader::parse(bytes);
  // substr throws when it starts past the end, so the start is clamped: 10 stored bytes give an
  // empty rest, and the missing header is then refused below.
  const std::string_view rest = bytes.substr(std::min(bytes.size(), DocumentStreamHeader::size));
  // A length past the stored bytes would read what is not there.
  if (!header || header->text_length > rest.size() || LoadOwnFormatText(rest.substr(0, header->text_length)) == 0) {
    platform::show_message_box(unsupported_format);
    return false;
  }
  if (view_ != nullptr) repaint_view();
  return true;
}

void CVelmorantDoc::SetTitle(std::string_view title) {
  title_ = std::string(title);
  editor_.title = mystring(title_.c_str());
}

void CVelmorantDoc::SetPathName(const std::filesystem::path& path, bool add_to_recent) {
  path_ = path;
  SetTitle(path.string());
  if (add_to_recent) host_.add_recent_file(path);
}

void CVelmorantDoc::ClearChangeFlags() {
  editor_.modified = 0;
  editor_.container_stale = 0;
}

void CVelmorantDoc::OnCloseDocument() {
  // Delete disarms the backup too, so a later tick cannot write the file again.
  backup_.Delete();
  clear_backup_pending();
}

void CVelmorantDoc::repaint_view() {
  if (!view_->begin_paint()) return;
  view_->redraw();
  view_->end_paint();
}

void CVelmorantDoc::fit_scroll_to_root() {
  const ceq* const r = editor_.root();
  // Without a root the scroll range stays as it was, but the position is still set.
  if (r != nullptr) view_->set_scroll_sizes(r->box.width(), r->box.height());
  view_->set_scroll_position(editor_.scroll.x, editor_.scroll.y);
}

void CVelmorantDoc::Refresh() {
  ceq* const r = editor_.root();
  if (view_ == nullptr || r == nullptr) return;
  // Layout and caret are updated even when painting is refused; only the redraw depends on this
  // result.
  const bool painting = view_->begin_paint();
  // Every node is marked for a complete new layout.
  ceq_set_subtree_flags(r, flag_changed, true);
  ceq_set_subtree_flags(r, flag_laid_out | flag_drawn, false);
  editor_.relayout(r);
  editor_.update_caret_rect();
  editor_.update_caret_goal_x();
  if (painting) {
    view_->redraw();
    view_->end_paint();
  }
  fit_scroll_to_root();
  UpdateFormatControls();
}

void CVelmorantDoc::UpdateFirstView(bool relayout) {
  if (view_ == nullptr) return;
  if (relayout) editor_.update_layout(editor_.root());
  editor_.scroll_to_caret();
  repaint_view();
  fit_scroll_to_root();
}

void CVelmorantDoc::UpdateFormatControls() { host_.update_format_controls(editor_); }

void CVelmorantDoc::UpdateAfterLoad(const std::filesystem::path* path, bool set_path, bool fit_view, bool repaint,
                                    bool keep_path) {
  // Done before the view test, so a document without a window still takes its path.
  if (set_path && !keep_path && !host_.is_embedded_launch() && path != nullptr) SetPathName(*path);
  if (view_ == nullptr) return;
  if (fit_view) {
    editor_.scroll_to_caret();
    fit_scroll_to_root();
    view_->redraw();
  }
  if (repaint && view_->begin_paint()) {
    // Clearing the drawn flag on the whole tree makes the redraw cover every node, not just those
    // changed since the last one.
    if (editor_.root() != nullptr) ceq_set_subtree_flags(editor_.root(), flag_drawn, false);
    view_->redraw();
    view_->end_paint();
  }
}

int CVelmorantDoc::LoadOwnFormatStream(mybufferinputstream* stream) {
  if (stream == nullptr) return 0;
  ceqn_import_mgr reader;
  ceq_ptr parsed = reader.import_document(stream, 0);
  // Both refusals come before the first change to the editor, which is how a failed load leaves
  // the equation as it was.
  if (parsed == nullptr) return 0;
  // The old tree goes only after the undo list and the nudge list let go of its nodes.
  editor_.actions.clear();
  editor_.clear_selection();
  editor_.tab_template = nullptr;
  editor_.tab_start_box = nullptr;
  editor_.scroll = mypoint{};
  // The old tree is held here until sync_nudges has run, since the nudge list may still refer to
  // its nodes.
  ceq_ptr old_root = editor_.set_root(std::move(parsed));
  editor_.sync_nudges();
  old_root.reset();
  // Copied before relayout, so the new tree is laid out with its own sizes, styles and spacings.
  copy_import_settings(editor_, reader.settings(), import_everything);
  ceq* const r = editor_.root();
  // The old caret box went with the old tree.
  ceq* const caret = r->kind == kind_multibox && r->child != nullptr ? r->child : r;
  editor_.relayout(r);
  editor_.set_caret(caret, nullptr);
  editor_.take_format_from(caret);
  editor_.update_caret_rect();
  editor_.update_caret_goal_x();
  // Comes last, so that no step of the load leaves the fresh document marked as changed.
  ClearChangeFlags();
  return 1;
}

int CVelmorantDoc::LoadOwnFormatText(std::string_view text) {
  if (text.size() > max_document_file_size) return 0;
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  return LoadOwnFormatStream(&stream);
}

bool CVelmorantDoc::write_own_text(std::string& text) const {
  mystring out;
  ceqn_export_mgr writer;
  if (!writer.write_document(editor_, out)) return false;
  // Assigned only after the writer succeeded, so a failure leaves the caller's string untouched.
  text.assign(out.view());
  return true;
}

bool CVelmorantDoc::IsLatexTextFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file sets the error and counts as not LaTeX. The limit is 64 * 1,048,576 =
  // 67,108,864 bytes, and a file of exactly that size is still read.
  if (error || size > max_latex_test_file) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return IsLatexText(text);
}
