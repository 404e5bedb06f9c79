#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/myfont.h"
#include "core/mystring.h"
#include "model/settings/arrowhead.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/settings/ceqn_color_table.h"
#include "model/settings/ceqn_setting_values.h"
#include "model/settings/ceqn_settings.h"
#include "model/owntext/ceqn_settings_file.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/settings/ceqn_style.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"
#include "model/settings/cunit.h"
#include "model/tree/nudge_list.h"

// What a view shows besides the equation: the marks of spaces, struts, fills and alignment marks,
// and empty slots. An editor turns both on; printing and pictures turn them off while they draw.
struct ceqn_view_options {
  std::uint8_t show_controls = 0;
  std::uint8_t show_empty_slots = 0;
};

// One equation: its node tree and its own copy of every setting that shapes it.
class ceqn {
 public:
  // Starts from the built-in defaults; with a reader, the default-settings file of the style-set
  // folder overrides them (see load_settings_file).
  explicit ceqn(settings_reader read_settings = &import_settings);
  // Starts from a document's own settings, as its text was read: neither the built-in settings nor
  // the default-settings file, which that text overrides whole. The colour table starts empty.
  ceqn(const ceqn_settings& settings, std::shared_ptr<const ceqn_setting_values> values);
  virtual ~ceqn();
  ceqn(const ceqn&) = delete;
  ceqn& operator=(const ceqn&) = delete;

  // Takes the built-in styles, sizes, spacings, font names (set 0), class matrix, variants and
  // arrowheads; the background colour becomes 0.
  void load_default_settings();
  // Takes a settings record (everything but its colours); font names pass through
  // fix_variable_font_name.
  void apply_settings(const ceqn_settings& settings);
  // The same with the record's values already resolved (resolve_setting_values), which the
  // equation then shares.
  void apply_settings(const ceqn_settings& settings, std::shared_ptr<const ceqn_setting_values> values);

  ceq* root() const { return root_.get(); }
  // Stores the new root and hands the previous one back to the caller.
  ceq_ptr set_root(ceq_ptr node);

  // Size entry of a size level: levels 8 and 9 read entries 3 and 4, the sizes that layout uses
  // for integral signs at the symbol levels; entries 8 and 9 are only stored and edited.
  const cunit& size(std::uint32_t level) const;
  // Indices outside a table answer its default entry: entry 0, or a plain 0 for spacings.
  const cunit& size_entry(std::int32_t i) const;
  const cunit& spacing(std::int32_t i) const;
  const ceqn_style& style(std::int32_t i) const;
  const mystring& font_name(std::int32_t i) const;
  // The styles, sizes, spacings and face names as one block, shared with other equations and
  // readers; the equation copies a block it shares before changing it.
  const std::shared_ptr<const ceqn_setting_values>& setting_values() const { return values_; }
  // False, changing nothing, for an index outside the table.
  bool set_size_entry(std::int32_t i, const cunit& size);
  bool set_spacing(std::int32_t i, const cunit& spacing);
  bool set_style(std::int32_t i, const ceqn_style& style);
  bool set_font_name(std::int32_t i, const mystring& name);

  // The Full size (entry 0) in points.
  double full_size_points() const;

  // The face a node is drawn in.
  void node_font_name(const ceq* node, mystring& out) const;
  // Font style bits (1 bold, 2 italic).
  std::int32_t node_font_style(const ceq* node) const;
  double node_point_size(const ceq* node) const;
  // The point size scaled by the view rate.
  double node_view_size(const ceq* node) const;
  void node_font(const ceq* node, myfont& out) const;
  // True when the node is drawn in one of the Greek faces.
  bool is_greek_font_node(const ceq* node) const;
  // The rule-thickness spacing index for picture writers: 8 under a fraction template (ids
  // 6-10), else 7.
  static std::int32_t export_rule_setting(const ceq* node);

  // Layout passes over a subtree (ceqn_layout.cpp).
  void layout_node(ceq* node);
  void layout_changed(ceq* node);
  void layout_all(ceq* node);
  // The incremental pass at an unchanged view rate, else the full pass; the node ends laid out.
  void update_layout(ceq* node);
  void relayout(ceq* node);
  // Records an edit at a node, up to the root, for the next incremental pass.
  void invalidate(ceq* node);
  // Every nudged node of the subtree from the node, its accents and phantom contents included,
  // joins the nudge list (after a document is read).
  void collect_nudges(ceq* node);
  // After a command moved, copied or took out nodes: the nudge list holds exactly the tree's
  // nudged nodes again, those listed before keeping their order. Nodes that left the tree must
  // still exist.
  void sync_nudges();
  // Puts a node and everything it holds at a size level and restyles its row.
  void set_subtree_level(ceq* node, std::uint32_t level);

  std::uint32_t view_rate = 100;      // percent; 100 is actual size
  std::uint32_t laid_out_rate = 100;  // view rate of the last full layout
  // Rows the layout passes laid out or placed afresh: the work that must follow the size of an
  // edit, not of the equation.
  std::uint64_t rows_laid_out = 0;
  ceqn_nudge_list nudges;
  std::int32_t back_color = 0;  // colour id of the background
  mystring title;
  ceqn_color_table colors;
  ::class_matrix class_matrix{};
  std::int32_t sum_variant = ceqn_table::default_sum_setting;  // 1-6
  std::int32_t int_variant = ceqn_table::default_int_setting;  // 1-9
  ceqn_glyph left_arrowhead;
  ceqn_glyph right_arrowhead;
  ceqn_view_options view_options;

 private:
  // The values alone, copied first while another equation or a reader shares them.
  ceqn_setting_values& values_to_change();

  ceq_ptr root_;
  std::shared_ptr<const ceqn_setting_values> values_;
};

// The size level of a script placed on something at a level.
std::uint32_t script_size_level(std::uint32_t level);
// The size level of a large operator in text at a level.
std::uint32_t operator_size_level(std::uint32_t level);
