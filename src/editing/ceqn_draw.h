#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/mypoint.h"
#include "core/myrect.h"
#include "platform/canvas.h"
#include "platform/canvas_region.h"

class ceq;
class ceqn_editor;

namespace platform {
class font_engine;
class image_canvas;
}  // namespace platform

// The view's optional guides, each off by default.
struct draw_guides {
  friend bool operator==(const draw_guides&, const draw_guides&) = default;

  bool bounds = false;              // "SBound"
  bool baselines = false;           // "SBaseLine"
  bool center_lines = false;        // "SCenterLine"
  bool master_baseline = false;     // "SMBaseLine"
  bool insert_baseline = false;     // "SInsBaseLine"
  bool master_center_line = false;  // "SMCenterLine"
  bool nesting_level = false;       // "SNestingLevel"
  bool nudged_parts = false;        // "SNudgedParts"
};

// The switches of the installed services: the profile's section "DIVevedav" and the loaded
// application settings.
draw_guides current_draw_guides();

// Paints one editor's equation. Node boxes are relative to their parent; while the painter works
// on a node it makes the node's box absolute and restores it before it returns.
//
// For the editing view it keeps two images of the view's size: the frame and a copy of the frame
// as last painted. A repaint erases and draws only what changed and copies nodes that only moved
// from the previous frame. Whole equations or subtrees are drawn onto any canvas without buffers.
class ceqn_draw {
 public:
  explicit ceqn_draw(ceqn_editor* target = nullptr);
  ~ceqn_draw();
  ceqn_draw(const ceqn_draw&) = delete;
  ceqn_draw& operator=(const ceqn_draw&) = delete;

  // Makes both images, through the font engine that draws their glyphs, the size of the editor's
  // view rectangle, keeping the top-left part of the old ones; false (and unready, without
  // images) when an image cannot be made.
  bool resize_buffers(platform::font_engine& fonts);
  void release_buffers();
  // Repaints the frame from the equation; nothing unless ready. Only the old and the new ink of
  // what changed is erased, drawn and copied to the previous frame.
  void redraw();
  // The frame the view shows; null before the first successful resize.
  const platform::image_canvas* frame() const { return frame_.get(); }
  // The frame area the last redraw erased, drew or copied into: everything else kept its pixels.
  const platform::canvas_region& repainted() const { return repainted_; }

  // The root's incremental walk.
  void draw_tree(platform::canvas& dc, const myrect& origin, const myrect& previous_origin);
  // Fills the view except the parts of nodes that keep their pixels: with the document's
  // background colour inside the origin rectangle when it has one, with white elsewhere.
  void erase_background(platform::canvas& dc, ceq* root, const myrect& origin, const myrect& previous_origin);
  // Also has the neighbours of what is drawn again drawn again where their ink meets.
  void collect_kept_region(ceq* node, const myrect& origin, const myrect& previous_origin,
                           platform::canvas_region& kept);
  // The whole equation with the root's box at the target's top-left, clipped to the target.
  void draw_equation(platform::canvas& dc, const myrect& target);
  // The subtree of a node whose box starts at (0, 0), at its own box; no background.
  void draw_node(platform::canvas& dc, ceq* node);

  // The incremental walk; answers the node's next sibling, read before the node is drawn.
  ceq* draw_tree_node(platform::canvas& dc, ceq* node, const myrect& parent_origin,
                      const myrect& parent_previous_origin, const myrect& clip);
  void draw_nudged_node(platform::canvas& dc, const myrect& parent_origin, const myrect& parent_previous_origin,
                        ceq* node);
  // The plain walk: no skip, no copy, no guides. It leaves the painted bits and records alone:
  // they describe the frame, which this walk never draws into.
  void draw_subtree(platform::canvas& dc, ceq* node, const myrect& parent_origin, const myrect& clip);
  // A node without children, through its behaviour's draw operation.
  void draw_leaf(platform::canvas& dc, ceq* node);

  // Drawn into the frame and unchanged since; a node whose ink was recorded outside the view is not.
  static bool has_painted_bit(const ceq* node);
  // Drawn into the frame where it stands now, its box and painted box absolute: the walk skips it
  // and the erase leaves it.
  bool keeps_pixels(const ceq* node) const;
  // Sets the painted bit, or clears it on the nodes that must be drawn at every repaint.
  static void update_painted_flag(ceq* node);
  // How draw_tree_node painted a node: kept or copied whole, drawn from its children, or not at all.
  enum class painted_as { kept, drawn, outside_view };
  // Copies the node's box, nudge, ink and child count (and its accents' box and nudge) into the
  // painted records. `read_lines`: the lines of a long box the walk read, the others standing as
  // recorded at its last paint; null when it read every child.
  void record_painted_state(ceq* node, painted_as how, const std::vector<ceq*>* read_lines = nullptr) const;

  // Guides; g is the node's box in canvas coordinates, e its extent.
  void draw_bounds_guide(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const;
  void draw_baseline_guide(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const;
  void draw_center_line_guide(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const;
  void draw_nesting_level(platform::canvas& dc, const myrect& g, const myrect& e, const ceq* node) const;
  // The extent placed at the rectangle's top-left, solid after the nudge and dotted before it.
  static void draw_nudge_outline(platform::canvas& dc, const myrect& at, const myrect& e, bool after_nudge);
  // The maximum width margin of the root, whose origin rectangle is given.
  void draw_width_margin(platform::canvas& dc, const myrect& root_origin) const;

  // Showing the frame on the screen (ceqn_draw_caret.cpp). The screen is the view's client area;
  // the frame is shown at (screen_margin, screen_margin) and the caret and the selection are
  // inverted over it there, never drawn into the frame.
  static constexpr int screen_margin = 3;
  // White margin strips, then the frame at the margin. The copy covers any caret or selection
  // that was shown, so the editor then counts neither as on the screen.
  void blit_to_screen(platform::image_canvas& screen);
  // Only the frame areas that redraws changed since the frame was last shown; the caret and the
  // selection go off the screen first, as the copy may cover only part of them.
  void blit_changes(platform::image_canvas& screen);
  // The screen areas written since the last call: what the widget must show again.
  platform::canvas_region take_screen_damage();
  // The frame at (x, y) of the area after the margin, as blit_to_screen.
  void blit_at(platform::image_canvas& screen, int x, int y);
  // Takes the caret or the selection off the screen, from where they were drawn: an edit may
  // have moved them before this is called.
  void hide_caret(platform::canvas& screen);
  // Puts the caret or the selection on the screen.
  void show_caret(platform::canvas& screen);
  // Inverts the caret shape once: the caret box rectangle, its extent and the caret's x in it.
  void draw_caret(platform::canvas& screen, const myrect& box, const myrect& extent, std::int32_t x) const;
  // Inverts the selection, or only what changed when a selection is already shown.
  void paint_selection(platform::canvas& screen);
  // One tick of the view's blink timer; the time comes from the clock service.
  void blink_caret(platform::canvas& screen);
  // The selection's rectangles, in view coordinates, clipped to the view.
  platform::canvas_region selection_area() const;

  ceqn_editor* editor = nullptr;
  bool ready = false;
  std::uint32_t last_blink_tick = 0;
  std::uint32_t caret_blink_time = 530;  // milliseconds, the platform's caret blink time
  // The guides of the current walk, read from the settings when a walk starts.
  draw_guides guides;

 private:
  // A node whose children a walk read: all of them, or of a multi-line box only `lines`.
  struct read_row {
    const ceq* parent = nullptr;
    std::optional<std::vector<ceq*>> lines;
  };
  // The lines of a multi-line box, its box and painted box absolute, that a walk reads, in order:
  // the lines the layout moved since the last paint and those whose box meets the view now or
  // met the last view where they were painted. None when the walk must read every line.
  std::optional<std::vector<ceq*>> lines_to_read(const ceq* node) const;
  // What a walk over the nodes that do not keep their pixels gathers: the ink of the kept ones
  // (only with the pull: without it the repaint erases no less than the changed area) and, when
  // asked for, the old and new ink of what changes, in frame coordinates.
  // A node drawn again makes its neighbours whose ink meets it drawn again as changed only when
  // `pull_neighbours`; otherwise the repaint draws them again only for the changed area, which
  // a moved container copied from the previous frame would overwrite: `copies` tells it met one.
  struct repaint_parts {
    std::vector<platform::rect> kept;
    std::vector<platform::rect>* changed = nullptr;
    bool pull_neighbours = true;
    bool copies = false;
    // Without the pull: the nodes whose children's shared ink is recorded once the walk is done.
    std::vector<read_row> rows;
  };
  // `whole` is set below a node whose old and new ink are already in the changed area.
  void collect(ceq* node, const myrect& origin, const myrect& previous_origin, repaint_parts& parts, bool whole);
  // A node that is not kept: whether its old and new ink go into the changed area whole, rather
  // than what its children add. Its box and painted box are absolute. `lines` is what
  // lines_to_read gave for it.
  bool changes_whole(const ceq* node, bool painted_before, const std::optional<std::vector<ceq*>>& lines) const;
  // A container that moved, or a leaf that moved with its parent by `parent_shift`, that a walk
  // may copy from the previous frame; box and painted box absolute.
  bool may_be_copied(const ceq* node, const mypoint& parent_shift) const;
  // A child recorded as drawn and unchanged since, unnudged in its parent as when it was painted:
  // out of the view, the walks of a long box pass such lines by without entering them.
  static bool stands_as_painted(const ceq* child);
  // Such a child that the change walk would find kept, or out of the view now and at the last
  // paint, so that it adds nothing; the parent's box and painted box are absolute.
  bool adds_nothing(const ceq* child, const myrect& parent_box, const myrect& parent_painted, bool pull) const;
  // A kept node at the absolute box whose ink meets the area a redraw repaints while it draws
  // kept nodes again.
  bool meets_repainted(const ceq* node, const myrect& box) const;
  // A child standing as painted, at the absolute box in the view, of a node whose box and painted
  // box are absolute, that the walk would find kept and leave undrawn, its record as it stands:
  // where it was painted and clear of what the redraw repaints.
  bool stays_kept(const ceq* child, const myrect& box, const ceq* parent) const;
  // Puts back the previous frame's pixels under the ink of the kept nodes drawn again that lies
  // outside the repainted area.
  void restore_around_repainted();
  void add_changed(std::vector<platform::rect>& changed, const myrect& area) const;
  // A box's background and a matrix's rules: drawn under or over the children, across them.
  static bool draws_across_children(const ceq* node);
  // The node's ink and box at the given box, with a char's accents at their boxes relative to it.
  myrect node_reach(const ceq* node, const myrect& box, const myrect& ink, bool painted) const;
  // Guides, the width margin or a changed document background reach beyond the nodes' ink.
  bool repaints_whole_view() const;
  // The erased area, less what keeps its pixels, takes the background.
  void fill_erased(platform::canvas& dc, platform::canvas_region erased, const std::vector<platform::rect>& kept,
                   const myrect& origin) const;
  void forget_screen_overlay();
  // The caret's rectangles on the screen: its column and, with Show Cursor, the box's underline.
  std::vector<platform::rect> caret_rects(const myrect& box, const myrect& extent, std::int32_t x) const;
  void show_caret_rects(platform::canvas& screen);
  void erase_caret(platform::canvas& screen);
  void invert_on_screen(platform::canvas& screen, const platform::canvas_region& area);
  // A nudged node below this one may be drawn outside its extent.
  bool has_nudged_below(const ceq* node) const;
  // Adds a kept node's ink, its box absolute, to the kept region.
  void keep(const ceq* node, std::vector<platform::rect>& kept) const;
  // Adds the nudged nodes below a kept node, whose box is absolute now, to the kept region.
  void keep_nudged_below(const ceq* node, std::vector<platform::rect>& kept) const;
  bool copy_from_previous_frame(platform::canvas& dc, const ceq* node, const myrect& clip);
  // Copies of nodes side by side on one band, moved alike, go as one: a scrolled row is copied
  // whole, not glyph by glyph. Anything drawn into the frame first takes the pending copy.
  void copy_later(const platform::rect& source, const platform::rect& destination);
  void finish_copy();
  // Answers the lines of a long box it read (lines_to_read), none when it read every child.
  std::optional<std::vector<ceq*>> draw_children(platform::canvas& dc, ceq* node, const myrect& clip);
  void draw_node_guides(platform::canvas& dc, const ceq* node, const myrect& g, const myrect& e,
                        const myrect& root_origin) const;

  bool painted_once_ = false;  // the frame holds a paint of the equation
  // While a redraw draws again, whole, the kept nodes whose ink meets the area it repaints, whose
  // pixels outside that area it then puts back from the previous frame: nothing is copied.
  bool redraws_kept_ = false;
  // The ink of the kept nodes that drew themselves again in that walk, in frame coordinates: a
  // line above a change puts back only its letters that met it, not its whole strip.
  std::vector<platform::rect> redrawn_kept_;
  // The copy not yet made: where it goes, and how far the copied pixels move.
  platform::rect pending_copy_;
  platform::point pending_shift_;
  std::int32_t painted_back_color_ = 0;
  platform::canvas_region repainted_;
  platform::canvas_region unshown_;  // frame areas changed since the frame was last shown
  platform::canvas_region screen_damage_;
  std::vector<platform::rect> caret_on_screen_;
  std::unique_ptr<platform::image_canvas> frame_;
  std::unique_ptr<platform::image_canvas> previous_frame_;
};
