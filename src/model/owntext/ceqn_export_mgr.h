#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/mystring.h"
#include "model/owntext/qjf_export_fonts.h"

class ceq;
class ceqn;
class ceqn_element;
struct ceqn_node_range;

// Finds the behaviour that writes a node.
using qjf_behaviour_lookup = const ceqn_element* (*)(const ceq* node);

// Writes an equation, or its settings, as a document of the program's own text format (version
// 570; lines end with a carriage return). One writer serves one write at a time: its font table
// collects the faces the content names and is emptied after every document.
class ceqn_export_mgr {
 public:
  explicit ceqn_export_mgr(qjf_behaviour_lookup lookup = nullptr);

  // Information, settings and content.
  bool write_document(const ceqn& equation, mystring& out);
  // Information and settings (default settings, style sets): no "\FONT" entries.
  bool write_settings_document(const ceqn& equation, mystring& out);
  // Information, then a settings section with the colours and the background colour only.
  bool write_color_document(const ceqn& equation, mystring& out);
  // A range of the equation as a whole document: the multi-line box when one is given whole,
  // else the run of the range's box or the pieces of the lines from its start box to its end box.
  void write_range_document(const ceqn& equation, const ceqn_node_range& range, ceq* whole_multibox,
                            mystring& out);

  void write_information(const ceqn& equation, mystring& out) const;
  void write_settings(const ceqn& equation, mystring& out) const;
  void write_content(const ceqn& equation, mystring& out);

  // Writes one node through its behaviour and gives the node after what was written; null past
  // the stop node when one is given, and for a node of no known class.
  ceq* write_element(mystring& out, ceq* node, ceq* stop);
  // The stop node of the write_element call under way; a writer of a run of nodes ends its run
  // there.
  const ceq* stop_node() const { return stop_; }
  // Every child of the node, from its first.
  void write_children(mystring& out, const ceq* node);
  // The node's attribute list with the positions the mask selects; false when nothing is written.
  bool write_attributes(mystring& out, const ceq* node, std::uint32_t mask);
  // The head of a multi-line box or matrix column: the word, the attribute list and the node's
  // two multi-line values, "(first,second){".
  void write_multibox_head(mystring& out, const ceq* node, std::string_view word, std::uint32_t mask);

 private:
  // out becomes the information and settings sections followed by the content, which was
  // written first so that the settings list every font it names; the font table is emptied.
  void finish_document(const ceqn& equation, const mystring& content, mystring& out);
  // "\B", the box's attribute list and its nodes from first through last (null: to the end of
  // the row; a null first writes none).
  void write_box_piece(mystring& out, const ceq* box, ceq* first, ceq* last);
  // A selection within one box, and one across lines of a multi-line box.
  void write_selected_run(mystring& out, const ceqn_node_range& range);
  void write_selected_lines(mystring& out, const ceqn_node_range& range);

  qjf_behaviour_lookup lookup_;
  const ceq* stop_ = nullptr;
  qjf_export_fonts fonts_;
};
