#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/mystring.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/editstate/ceqn_action.h"
#include "model/editstate/ceqn_selection_copy.h"

class ceqn_editor;

// What an equation text to insert came from: own text keeps its styles, other text is styled
// automatically.
struct document_text {
  std::string text;
  bool own = false;
};

// Inserting a whole equation text at the caret (paste, user items, MathML): the text is read, a
// selection it replaces is deleted, the nodes go in at the caret and the range is kept for undo.
class caction_insert_text : public ceqn_action {
 public:
  bool execute() override { return false; }
  bool undo() override;
  bool redo() override;

 protected:
  enum class stage_kind { paste, macro, mathml };
  caction_insert_text(ceqn_editor* editor, std::int32_t type);
  // False when the command cannot run here: not new, or a template's or char's part selected.
  bool may_run() const;
  // Reads the text and puts it at the caret.
  bool insert(const document_text& text, stage_kind kind);
  // Types a UTF-8 text in at the caret as the user would, as this one command: a carriage return
  // is the Return key, a line feed is skipped, a zero byte ends the text and any other character
  // is a typed character. The row is laid out once, so the cost grows with the text alone.
  bool type_text(std::string_view text);

  ceqn_editor& editor_;

 private:
  // Starts a new line after the caret's box, wrapping the box in lines when it stands alone.
  bool start_line();
  // Takes typed text out again, or puts it back: the nodes themselves move, so redo gives the
  // same nodes back.
  void take_out_typed();
  void put_back_typed();
  // Lays out again the lines the typed text went into or came out of, the caret at the position.
  void refresh_typed(ceq* caret_box, ceq* caret_node);

  std::unique_ptr<caction_blockdelete> replaced_;
  std::unique_ptr<caction_blockdelete> eraser_;
  ceqn_node_range inserted_;
  ceq* anchor_ = nullptr;  // the node left of the inserted nodes; null at the start of their box
  // Typed text: the nodes and lines while undone, and the lines box it wrapped a row in.
  bool typed_ = false;
  ceq_ptr typed_nodes_;
  ceq_ptr typed_lines_;
  ceq* wrapper_ = nullptr;
  ceq_ptr held_wrapper_;
};

// Edit > Paste, Paste as Text, Convert TeX to equation and drops: reads the clipboard in a fixed
// order of formats and sniffs plain text for the formats the conversions understand.
class caction_paste final : public caction_insert_text {
 public:
  static constexpr std::int32_t type_id = 26;
  explicit caction_paste(ceqn_editor* editor) : caction_insert_text(editor, type_id) {}
  bool execute() override;
};

// A user item's stored equation.
class caction_macro final : public caction_insert_text {
 public:
  static constexpr std::int32_t type_id = 21;
  explicit caction_macro(ceqn_editor* editor) : caction_insert_text(editor, type_id) {}
  using caction_insert_text::execute;
  bool execute(const mystring& text);
};

// MathML handed over for insertion at the caret.
class caction_insert_mathml final : public caction_insert_text {
 public:
  static constexpr std::int32_t type_id = 64;
  caction_insert_mathml(ceqn_editor* editor, const mystring& text)
      : caction_insert_text(editor, type_id), text_(text) {}
  bool execute() override;

 private:
  mystring text_;
};

// The UTF-8 text paste sniffs, turned into an equation text by the rules of plain-text paste; when
// `type_in` is set instead, the document's text is the text to type in as characters.
struct sniffed_text {
  bool found = false;
  bool type_in = false;
  document_text document;
};
sniffed_text sniff_paste_text(std::string text);
