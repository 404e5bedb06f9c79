#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_draw;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;

namespace platform {
class canvas;
}

// Invisible elements: alignment marks, tabs, spaces, fills, struts, phantoms and line spaces.
// They take no ink; while the editor shows control marks each draws a thin grey mark.

// The zero-width point at which the lines of a multi-line box line up ("&").
class celem_align : public ceqn_element {
 public:
  static ceq_ptr create();
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts a mark at the caret in the current size, replacing the selection; false, nothing
  // changed, next to another mark or when the selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info);
};

// A tab stop ("#"); it takes no room.
class celem_tab : public ceqn_element {
 public:
  static ceq_ptr create();
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

// An explicit space of a type 0-39 ("\SP(type)"); types 30-39 are negative.
class celem_space : public ceqn_element {
 public:
  static constexpr std::uint32_t type_count = 40;
  static constexpr std::uint32_t first_negative_type = 30;

  static ceq_ptr create(std::uint32_t type);
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts a space of the type at the caret in the current size, replacing the selection; false,
  // nothing changed, for a type above 39 or when the selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t type);
};

// The horizontal fill ("\HF").
class celem_hfill : public ceqn_element {
 public:
  static ceq_ptr create();
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The math strut ("\MS", or a vertical bar in content): the height and depth of the row's font.
class celem_mathstrut : public ceqn_element {
 public:
  static ceq_ptr create();
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts the strut at the caret, replacing the selection; false, nothing changed, when the
  // selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info);
};

// The ascent half of the math strut ("\MSA").
class celem_mathstrut_ascent : public ceqn_element {
 public:
  static ceq_ptr create();
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts the strut at the caret, replacing the selection; false, nothing changed, when the
  // selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info);
};

// The descent half of the math strut ("\MSD").
class celem_mathstrut_descent : public ceqn_element {
 public:
  static ceq_ptr create();
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts the strut at the caret, replacing the selection; false, nothing changed, when the
  // selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info);
};

// The height strut ("\MSH(code)"): the next character takes its extent's width and aligns in it.
class celem_mathstrut_h : public ceqn_element {
 public:
  static constexpr std::uint32_t align_centre = 3;
  static constexpr std::uint32_t align_left = 4;
  static constexpr std::uint32_t align_right = 5;

  static ceq_ptr create(std::uint32_t code);
  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
  // Inserts the strut with a code 3-5 at the caret, replacing the selection; false, nothing
  // changed, for another code or when the selection cannot be deleted.
  static bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code);
};

// Phantoms hold a row box (their cinfo_phantom content) and are written "\VP{\B...}" and
// "\HP{\B...}". A bare "\VP" or "\HP" without a brace group makes no node.
class celem_phantom : public ceqn_element {
 public:
  // Takes the room of its content, laid out afresh, without drawing it: a vertical phantom its
  // height and baseline with no width, a horizontal one its width with no height.
  void layout(ceqn& eqn, ceq* node) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  ceq_ptr read_phantom(ceqn_import_mgr& reader, std::int32_t kind, std::uint32_t level) const;
};

class celem_vphantom : public celem_phantom {
 public:
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

class celem_hphantom : public celem_phantom {
 public:
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

// A line's spacing as read from "\LS(type,value,amount)"; the box reader turns it into the box's
// line spacings and the box writer writes it, so the node itself writes nothing.
class celem_linespace : public ceqn_element {
 public:
  static constexpr std::uint32_t type_count = 4;

  static ceq_ptr create(std::uint32_t type);
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

extern const celem_align celem_align_behaviour;
extern const celem_tab celem_tab_behaviour;
extern const celem_space celem_space_behaviour;
extern const celem_hfill celem_hfill_behaviour;
extern const celem_mathstrut celem_mathstrut_behaviour;
extern const celem_mathstrut_ascent celem_mathstrut_ascent_behaviour;
extern const celem_mathstrut_descent celem_mathstrut_descent_behaviour;
extern const celem_mathstrut_h celem_mathstrut_h_behaviour;
extern const celem_vphantom celem_vphantom_behaviour;
extern const celem_hphantom celem_hphantom_behaviour;
extern const celem_linespace celem_linespace_behaviour;
