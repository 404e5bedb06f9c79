#pragma once

#include <cstdint>
#include <span>

#include "core/mystring.h"
#include "model/qjf_element_writers.h"
#include "model/qjf_export_fonts.h"

class ceq;
class ceqn;

// Writes an equation, or its settings, as a document of the program's own text format (version
// 570; lines end with a carriage return). One writer serves one write at a time: its font table
// collects the faces the content names and is emptied after every document.
class ceqn_export_mgr {
 public:
  explicit ceqn_export_mgr(std::span<const qjf_element_write> writers = qjf_element_writers());

  // Information, settings and content.
  bool write_document(const ceqn& equation, mystring& out);
  // Information and settings (default settings, style sets): no "\FONT" entries.
  bool write_settings_document(const ceqn& equation, mystring& out);
  // Information, then a settings section with the colours and the background colour only.
  bool write_color_document(const ceqn& equation, mystring& out);

  void write_information(const ceqn& equation, mystring& out) const;
  void write_settings(const ceqn& equation, mystring& out) const;
  void write_content(const ceqn& equation, mystring& out);

  // Writes one node by its kind and gives the node after what was written; null past the stop
  // node when one is given, and for a kind without a writer.
  ceq* write_element(mystring& out, ceq* node, ceq* stop);
  // Every child of the node, from its first.
  void write_children(mystring& out, const ceq* node);
  // The node's attribute list with the positions the mask selects; false when nothing is written.
  bool write_attributes(mystring& out, const ceq* node, std::uint32_t mask);

 private:
  void write_colors(const ceqn& equation, mystring& out) const;

  std::span<const qjf_element_write> writers_;
  qjf_export_fonts fonts_;
};
