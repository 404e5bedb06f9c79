#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_draw.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/frame_pixels.h"
#include "editing/insert_groups.h"
#include "editing/real_font_doubles.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/elements/geometry_rects.h"
#include "platform/clipboard.h"
#include "platform/freetype_font_engine.h"
#include "platform/image_canvas.h"
#include "platform/platform_doubles.h"
#include "platform/services.h"

namespace {

using pixels = std::vector<platform::color>;

pixels snapshot(const platform::image_canvas& image) { return frame_pixels(image); }

// Every row box of the tree, in document order.
void collect_boxes(ceq* node, std::vector<ceq*>& out) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (n->kind == kind_box) out.push_back(n);
    collect_boxes(n->child, out);
  }
}

std::vector<ceq*> children(const ceq* box) {
  std::vector<ceq*> out;
  for (ceq* n = box->child; n != nullptr; n = n->next) out.push_back(n);
  return out;
}

// One editor and its painter; the same steps run on two of them.
struct painted_editor {
  painted_editor(const char* content, std::uint32_t rate, platform::font_engine& fonts) {
    editor = editor_with_content(content);
    if (editor == nullptr) return;
    editor->view_rect = {0, 0, 360, 240};
    editor->scroll = {-12, -16};
    editor->set_view_rate(rate);
    if (editor->root()->kind == kind_multibox) editor->set_caret(editor->root()->child, nullptr);
    painter = std::make_unique<ceqn_draw>(editor.get());
    painter->resize_buffers(fonts);
  }

  // The repaint after a change, or everything again as a caller that must repaint all does.
  void repaint(bool full) {
    if (full) ceq_set_subtree_flags(editor->root(), flag_drawn, false);
    painter->redraw();
  }

  // The repaint after a change; every pixel it changes lies in the area it reports, the only
  // area that reaches the previous frame and the screen.
  testing::AssertionResult repaint_within_reported_area() {
    const pixels before = snapshot(*painter->frame());
    painter->redraw();
    const pixels after = snapshot(*painter->frame());
    if (before.size() != after.size()) return testing::AssertionSuccess();  // resized since
    const int w = painter->frame()->width();
    for (std::size_t i = 0; i < after.size(); ++i) {
      const platform::point p{static_cast<int>(i) % w, static_cast<int>(i) / w};
      if (!(before[i] == after[i]) && !painter->repainted().contains(p)) {
        return testing::AssertionFailure() << "changed outside the repainted area at " << p.x << "," << p.y;
      }
    }
    return testing::AssertionSuccess();
  }

  std::unique_ptr<ceqn_editor> editor;
  std::unique_ptr<ceqn_draw> painter;
};

// Runs one random step; `pick` is the random number that chooses what and where.
void run_step(ceqn_editor& editor, unsigned step, unsigned pick) {
  static const std::string typed = "ax+1=(y";
  ceq* const box = editor.caret_box;
  const std::vector<ceq*> nodes = box != nullptr ? children(box) : std::vector<ceq*>{};
  switch (step) {
    case 0:
    case 1:
    case 2:
      editor.type_char(static_cast<std::uint16_t>(typed[pick % typed.size()]), false);
      break;
    case 3:
      editor.delete_forward();
      break;
    case 4:
      editor.delete_backward();
      break;
    case 5:
      editor.undo();
      break;
    case 6:
      editor.redo();
      break;
    case 7: {  // the caret somewhere in any box
      std::vector<ceq*> boxes;
      collect_boxes(editor.root(), boxes);
      if (boxes.empty()) break;
      ceq* const target = boxes[pick % boxes.size()];
      const std::vector<ceq*> in_target = children(target);
      const std::size_t at = (pick / 11) % (in_target.size() + 1);
      editor.set_caret(target, at == 0 ? nullptr : in_target[at - 1]);
      break;
    }
    case 8:  // a run of the caret's box selected
      if (!nodes.empty()) {
        editor.sel_anchor_box = editor.sel_end_box = box;
        editor.sel_anchor_node = pick % 2 == 0 ? nullptr : nodes[pick % nodes.size()];
        editor.sel_end_node = nodes[(pick / 7) % nodes.size()];
        editor.has_selection = 1;
      }
      break;
    case 9:
      editor.select_all();
      break;
    case 10:
      editor.nudge_right();
      break;
    case 11:
      editor.nudge_up();
      break;
    case 12:
      editor.nudge_left();
      break;
    case 13:
      editor.nudge_down();
      break;
    case 14:
      editor.set_nudge(0, 0);
      break;
    case 15:  // any item of the template palette, most refused where the caret stands
      editor.insert_template(static_cast<std::int32_t>(pick % 18), static_cast<std::int32_t>((pick / 18) % 40));
      break;
    default:
      editor.insert_symbol(static_cast<std::int32_t>(pick % 18), static_cast<std::int32_t>((pick / 18) % 40));
      break;
  }
}

// Equal frames; otherwise false, with the first pixel that differs.
testing::AssertionResult same_frames(const painted_editor& incremental, const painted_editor& full) {
  const pixels a = snapshot(*incremental.painter->frame());
  const pixels b = snapshot(*full.painter->frame());
  const int w = incremental.painter->frame()->width();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!(a[i] == b[i])) {
      return testing::AssertionFailure() << "frames differ first at " << static_cast<int>(i) % w << ","
                                         << static_cast<int>(i) / w;
    }
  }
  return testing::AssertionSuccess();
}

using edit_step = std::function<void(ceqn_editor&)>;

// The steps of a random script as the random test prints it: "step:pick step:pick ...".
std::vector<edit_step> random_steps(const std::string& script) {
  std::vector<edit_step> steps;
  std::size_t at = 0;
  while (at < script.size()) {
    const std::size_t colon = script.find(':', at);
    const std::size_t end = std::min(script.find(' ', colon), script.size());
    const auto step = static_cast<unsigned>(std::stoul(script.substr(at, colon - at)));
    const auto pick = static_cast<unsigned>(std::stoul(script.substr(colon + 1, end - colon - 1)));
    steps.push_back([step, pick](ceqn_editor& e) { run_step(e, step, pick); });
    at = end + 1;
  }
  return steps;
}

// Runs the steps on two editors, one repainted incrementally and one wholly after each step;
// the frames must be equal after every step.
void expect_same_frames(const char* fixture, std::uint32_t rate, const std::vector<edit_step>& steps,
                        platform::font_engine& fonts) {
  painted_editor incremental(fixture, rate, fonts);
  painted_editor full(fixture, rate, fonts);
  ASSERT_NE(incremental.editor, nullptr);
  incremental.repaint(false);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i](*incremental.editor);
    steps[i](*full.editor);
    ASSERT_TRUE(incremental.repaint_within_reported_area()) << "after step " << i;
    full.repaint(true);
    ASSERT_TRUE(same_frames(incremental, full)) << "after step " << i;
  }
}

// The faults the random scripts found, each as the short script that shows it.
TEST(RepaintProperty, ScriptedCasesRepaintLikeAFullRepaint) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  const auto caret_in_line = [](int line, int after) {
    return [line, after](ceqn_editor& e) {
      ceq* box = e.root()->child;
      for (int i = 0; i < line; ++i) box = box->next;
      ceq* node = nullptr;
      for (int i = 0; i < after; ++i) node = node == nullptr ? box->child : node->next;
      e.set_caret(box, node);
    };
  };
  const edit_step select_all = [](ceqn_editor& e) { e.select_all(); };
  const edit_step nudge_left = [](ceqn_editor& e) { e.nudge_left(); };
  const edit_step backspace = [](ceqn_editor& e) { e.delete_backward(); };
  const edit_step undo = [](ceqn_editor& e) { e.undo(); };
  const edit_step redo = [](ceqn_editor& e) { e.redo(); };
  const edit_step caret_home = [](ceqn_editor& e) { e.set_caret(e.root(), nullptr); };
  const auto insert_template = [](int group, int item) {
    return [group, item](ceqn_editor& e) { ASSERT_TRUE(e.insert_template(group, item)); };
  };
  const auto type = [](char c) { return [c](ceqn_editor& e) { e.type_char(static_cast<std::uint16_t>(c), false); }; };
  // A rule below a line: 8 as wide as the box, 0 none.
  const auto rule_below = [](int line, std::int32_t type) {
    return [line, type](ceqn_editor& e) {
      ceq* box = e.root()->child;
      for (int i = 0; i < line; ++i) box = box->next;
      ASSERT_TRUE(e.set_box_line(box, type));
    };
  };
  struct scripted {
    const char* shows;
    const char* fixture;
    std::vector<edit_step> steps;
  };
  const std::vector<scripted> cases = {
      // A nudged node sticking out of its unchanged row stays where it was drawn.
      {"nudged child of a kept row", R"(\B{\C(ab)})", {select_all, nudge_left, caret_home, caret_home}},
      {"nudged space of a kept row", R"(\B{\C(a)\SP(5)\C(c)})",
       {[](ceqn_editor& e) {
          e.sel_anchor_box = e.sel_end_box = e.root();
          e.sel_anchor_node = e.root()->child;
          e.sel_end_node = e.root()->child->next;
          e.has_selection = 1;
        },
        nudge_left, caret_home, caret_home}},
      // A moved neighbour is drawn, not copied, where a typed character's ink meets it.
      {"typed next to a nudged template", R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})",
       {[](ceqn_editor& e) {
          e.sel_anchor_box = e.sel_end_box = e.root();
          e.sel_anchor_node = e.root()->child->next;
          e.sel_end_node = e.root()->child->next->next;
          e.has_selection = 1;
        },
        nudge_left, [](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child->next); },
        [](ceqn_editor& e) { e.type_char('x', false); }}},
      // Joining lines again by redo moves nodes into another row: they are drawn there anew.
      {"redo of a line join", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       {caret_in_line(2, 0), backspace, undo, caret_in_line(0, 1), redo}},
      {"line joined into an empty line", R"(\M(0,0){\B{}\B{\C(cd)}})", {caret_in_line(0, 0), [](ceqn_editor& e) {
         e.delete_forward();
       }}},
      // A row emptied by deleting shows its empty slot.
      {"emptied row", R"(\M(0,0){\B{\C(a)}\B{\C(cd)}})", {caret_in_line(0, 1), backspace}},
      // Kept nodes keep all their ink: a long arrow's glyph, drawn at another size than measured
      // and wider than its box; angle brackets' outlines; a strut's I-beam over its neighbour.
      {"label typed over a long arrow", R"(\B{\C(ab)})", {insert_template(8, 11), type('1')}},
      {"angle brackets kept", R"(\B{\C(x)})", {select_all, insert_template(0, 3), select_all}},
      {"strut beside a kept character", R"(\B{\C(ab)})",
       {caret_home, insert_template(16, 1), select_all}},
      {"typed beside an integral's arrow circle", R"(\B{\C(y)})",
       {[](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child); }, insert_template(6, 36), type('1')}},
      {"letter struck through beside a kept one", R"(\B{\C(yy)})",
       {[](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child->next); }, insert_template(4, 5), select_all}},
      // A template put over nudged nodes holds copies of them, which the painter must know as nudged.
      {"template over nudged nodes", R"(\B{\C(ab)})",
       {select_all, nudge_left, nudge_left, insert_template(11, 13), select_all}},
      // Kept letters whose ink meets what changed are drawn again only inside the changed area:
      // italic overhangs in the row, descenders and ascenders of the lines above and below.
      {"typed among overhanging italics", R"(\B{\C(fjf)})",
       {type('f'), [](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child); }, type('j'), backspace, undo}},
      // The letters before a typed one are styled again at every key: those that turn into a
      // function name or out of one are drawn again, the others keep their pixels.
      {"function name formed and broken by typing", R"(\B{\C(xs)})",
       {[](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child->next); }, type('i'), type('n'), backspace,
        type('n'), type('h'), undo, redo, type('y')}},
      // At the row's start the letters keep their places as they change style.
      {"function name formed at the row's start", R"(\B{\C(si)})",
       {[](ceqn_editor& e) { e.set_caret(e.root(), e.root()->child->next); }, type('n'), backspace, type('n')}},
      // A rule below a line spans the box, beyond the line's own ink.
      {"rule below a line put in and typed beside", R"(\M(0,0){\B{\C(ab)}\B{\C(cdef)}\B{\C(g)}})",
       {rule_below(0, 8), caret_in_line(2, 1), type('x'), caret_in_line(1, 2), type('y')}},
      {"rule below a line taken off", R"(\M(0,0){\B{\C(ab)}\B{\C(cdef)}\B{\C(g)}})",
       {rule_below(0, 8), caret_in_line(2, 1), type('x'), rule_below(0, 0), caret_in_line(1, 2), type('y')}},
      {"typed between lines whose ink meets", R"(\M(0,0){\B{\C(gjy)}\B{\C(fdf)}\B{\C(Qj)}})",
       {caret_in_line(1, 3), type('f'), type('g'), caret_in_line(0, 1), type('f'), backspace, undo, redo,
        caret_in_line(2, 2), type('b')}},
  };
  // Random scripts whose kept templates lost a child's ink past the template's extent (an
  // arrow's edge, a harpoon's edge, a radical's wide stroke left of the equation) or drew it twice.
  const struct {
    const char* shows;
    std::uint32_t rate;
    const char* fixture;
    const char* script;
  } random_cases[] = {
      {"arrow past its template", 100, R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})",
       "9:22068915 1:2372342405 10:1318594431 0:428540272 15:1322907214 3:2100890441 10:3168797431 15:1977730571 "
       "15:4185460033 2:3276712326 4:966567253 2:400448031 16:3262236217 9:1816829535 7:1134412568 2:4174876177"},
      {"harpoon past its template", 400, R"(\B{\C(a)\T(6){\B{\C(x)}\B{\C(yz)}\V(23)}\C(b)})",
       "8:311201925 16:476221399 15:224508305 10:2426264955 10:1623848495 11:3575715861 6:1301190264 13:1509732372 "
       "12:3933499780 8:1181126699 7:1426347410 4:2077783644 15:1370610116"},
      {"radical stroke left of the equation", 400, R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})",
       "15:4258207445 16:164667112 0:3649988061 2:3290064434 15:1054289100 5:110244543 2:2679474421 16:349084797"},
      // An integral, always drawn again, meets a kept slot that is not next to it in the template.
      {"integral over its subscript slot", 400, R"(\B{\C(ab)})",
       "7:2690268097 5:2554389571 5:3879304481 15:324858228 1:3405073105"},
      // Nudged nodes deleted or typed over leave their ink where a kept node is copied: over a
      // sibling's subtree, or (nudged out of their slot) over the template's symbol.
      {"nudged space typed over beside a template", 100, R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})",
       "10:567366567 2:1368031852 10:1931613875 6:1804218055 8:760332885 6:1882094327 11:49452460 12:2311010770 "
       "0:1340615793"},
      {"nudged slot content replaced beside the template's symbol", 100, R"(\B{\C(ab)})",
       "16:591568309 11:2199430249 3:2974107659 7:1061548001 2:3751180002 1:2300774717 9:1761456408 5:2095570143 "
       "15:2029108268 9:2817181287 12:3300006326 12:3979852580 8:3532153990 15:663583778 16:2479079378"},
      {"nudged run typed over", 100, R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})",
       "1:851652918 12:354194727 8:862987059 15:2888227151 15:625937035 13:1564564218 12:790554567 12:587498570 "
       "10:1003288449 12:2169104303 2:1848903856"},
      {"nudged symbols replaced", 100, R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})",
       "10:955554034 4:1876652797 2:3324247324 14:1974429953 1:3902567851 12:3141129329 6:706933132 8:2712763771 "
       "16:1198254154 5:1776098648 12:2684645507 16:2496624862"},
  };
  for (const auto& c : random_cases) {
    SCOPED_TRACE(testing::Message() << c.shows << " at " << c.rate << "%");
    expect_same_frames(c.fixture, c.rate, random_steps(c.script), fonts);
  }
  for (const std::uint32_t rate : {100u, 400u}) {
    for (const scripted& c : cases) {
      SCOPED_TRACE(testing::Message() << c.shows << " at " << rate << "%");
      expect_same_frames(c.fixture, rate, c.steps, fonts);
    }
  }
}

// A long box whose lines mostly lie outside the view: scrolling, a view that grows or shrinks,
// and edits in lines out of view leave the frame a fresh painter paints after the same steps.
TEST(RepaintProperty, LinesOutOfViewRepaintLikeAFreshPaint) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  using view_step = std::function<void(painted_editor&)>;
  const auto edit = [](const edit_step& step) { return [step](painted_editor& p) { step(*p.editor); }; };
  const auto at_end_of = [&edit](int line) {
    return edit([line](ceqn_editor& e) {
      ceq* box = e.root()->child;
      for (int i = 0; i < line; ++i) box = box->next;
      ceq* last = box->child;
      while (last != nullptr && last->next != nullptr) last = last->next;
      e.set_caret(box, last);
    });
  };
  const auto type = [&edit](const char* text) {
    return edit([text](ceqn_editor& e) {
      for (const char* c = text; *c != '\0'; ++c) e.type_char(static_cast<std::uint16_t>(*c), false);
    });
  };
  const auto scroll_to = [](int y) { return [y](painted_editor& p) { p.editor->scroll = {-12, y}; }; };
  const auto scroll_sideways_to = [](int x) { return [x](painted_editor& p) { p.editor->scroll.x = x; }; };
  // As the view does when its window is resized.
  const auto view_size = [&fonts](int width, int height) {
    return [&fonts, width, height](painted_editor& p) {
      p.editor->set_last_view_rect(p.editor->view_rect);
      p.editor->view_rect = {0, 0, width, height};
      ASSERT_TRUE(p.painter->resize_buffers(fonts));
    };
  };
  const view_step backspace = edit([](ceqn_editor& e) { e.delete_backward(); });
  const view_step undo = edit([](ceqn_editor& e) { e.undo(); });
  const view_step redo = edit([](ceqn_editor& e) { e.redo(); });
  const view_step fraction = edit([](ceqn_editor& e) { ASSERT_TRUE(e.insert_template(template_group_fraction, 0)); });
  const view_step line_break = edit([](ceqn_editor& e) { e.insert_return(); });
  // The alignment of the box, set from a line of it: every line may move.
  const auto align = [&edit](int code) {
    return edit([code](ceqn_editor& e) { ASSERT_TRUE(e.set_enclosing_alignment(1, code, 0)); });
  };
  // Three lines pasted at the caret, which split its line.
  platform::memory_clipboard clipboard;
  const view_step paste_lines = edit([&clipboard](ceqn_editor& e) {
    e.clipboard = &clipboard;
    clipboard.set("CF_VELMORANT",
                  "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
                  "\\CONTENT\r{\r\\M(0,0){\\B{\\C(pq)}\\B{\\C(rs)}\\B{\\C(tu)}}\r}\r");
    ASSERT_TRUE(e.paste());
  });
  // A key that scrolls the view sideways, as one past the view's right edge does: the line typed
  // in moves with the view and its unchanged letters are copied, not drawn.
  const auto type_scrolling = [](int dx) {
    return [dx](painted_editor& p) {
      p.editor->type_char(static_cast<std::uint16_t>('w'), false);
      p.editor->scroll.x += dx;
    };
  };
  // A key that scrolls the view down or up, as one that takes the caret past the view's edge
  // does: lines leave the view while the line typed in is drawn.
  const auto type_scrolling_down = [](int dy) {
    return [dy](painted_editor& p) {
      p.editor->type_char(static_cast<std::uint16_t>('w'), false);
      p.editor->scroll.y += dy;
    };
  };
  struct out_of_view_case {
    const char* shows;
    std::vector<view_step> steps;
  };
  const std::vector<out_of_view_case> cases = {
      {"scrolled down a page and back", {scroll_to(200), scroll_to(420), scroll_to(-16)}},
      {"grown view shows lines never painted", {view_size(360, 700), view_size(700, 900)}},
      // With the width margin every repaint takes the whole view: the lines cut by the last
      // view's edge are drawn whole again, though they stand where they were painted.
      {"grown view repainted whole", {edit([](ceqn_editor& e) { e.show_width_margin = 1; }), view_size(360, 700)}},
      {"shrunk, then grown again", {view_size(360, 100), view_size(360, 500)}},
      {"typed out of view, then scrolled to", {at_end_of(30), type("xyz"), scroll_to(400)}},
      {"typed out of view, then the view grown", {at_end_of(25), type("wide+1"), view_size(600, 800)}},
      {"out of view line made taller, moving the lines below",
       {at_end_of(20), fraction, type("2"), view_size(360, 600), scroll_to(300)}},
      {"out of view line shortened and undone",
       {at_end_of(28), backspace, backspace, scroll_to(380), undo, undo, scroll_to(-16), redo, scroll_to(380)}},
      {"line broken out of view, then the view grown over it",
       {at_end_of(18), edit([](ceqn_editor& e) { e.set_caret(e.caret_box, e.caret_box->child); }), line_break,
        view_size(360, 700)}},
      {"typed in view while lines below are out of it", {at_end_of(1), type("ab"), scroll_to(60), type("c"),
                                                         view_size(360, 900)}},
      // Every line moves with the view; those out of it before and after are passed by.
      {"scrolled sideways while typing, lines out of view changed",
       {scroll_to(200), at_end_of(5), type("wxyz"), scroll_sideways_to(40), at_end_of(8), type("q"),
        scroll_sideways_to(-12), backspace, scroll_to(-16)}},
      {"typed while the view scrolls sideways",
       {at_end_of(2), type_scrolling(9), type_scrolling(9), type_scrolling(-5), backspace, type_scrolling(23)}},
      // The lines below a line that grows or shrinks move out of the view or into it; scrolled
      // back, a line that left the view shows where it stands now.
      {"lines moved out of the view, then scrolled to",
       {at_end_of(6), fraction, type("2"), fraction, type("3"), scroll_to(120), undo, undo, scroll_to(-16)}},
      {"typed while the view scrolls down and up",
       {at_end_of(5), type_scrolling_down(37), type_scrolling_down(90), type_scrolling_down(-61)}},
      // The first line, wider than the others, leaves the view by a key: its old pixels lie
      // beside what the lines still in the view repaint.
      {"wide line scrolled out of the view by a key",
       {at_end_of(0), type("abcdefghijabcdefghij"), at_end_of(5), type_scrolling_down(90), type_scrolling_down(-90)}},
      // The widest line sets the long box's ink: shortened, it takes the box's ink in with it.
      {"widest line shortened in the view", {at_end_of(1), type("abcdefghij"), backspace, backspace, backspace}},
      {"line moved while out of view, then scrolled in",
       {scroll_to(240), at_end_of(2), fraction, type("2"), scroll_to(-16), undo, scroll_to(240)}},
      // Every line below moves down a line, those in the view among them.
      {"line inserted above the view", {scroll_to(300), at_end_of(3), line_break, undo, redo, scroll_to(-16)}},
      {"alignment changed, moving every line", {at_end_of(3), align(1), type("x"), align(2), scroll_to(300),
                                                align(0), scroll_to(-16)}},
      {"multi-line paste undone", {at_end_of(4), paste_lines, type("v"), undo, undo, scroll_to(200), redo, redo,
                                   scroll_to(-16)}},
      {"multi-line paste above the view undone", {scroll_to(300), at_end_of(3), paste_lines, undo, redo, undo}},
  };
  // Lines at the left edge, centred and flush right: the alignment moves the lines of the last two.
  const std::pair<int, std::uint32_t> layouts[] = {{0, 100u}, {0, 200u}, {1, 100u}, {2, 200u}};
  for (const auto& [alignment, rate] : layouts) {
    const std::string content = multi_line_box(alignment, 40, R"(\B{\C(abcdefghij)})");
    for (const out_of_view_case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.shows << " at " << rate << "%, alignment " << alignment);
      painted_editor incremental(content.c_str(), rate, fonts);
      painted_editor fresh(content.c_str(), rate, fonts);
      ASSERT_NE(incremental.editor, nullptr);
      incremental.repaint(false);
      for (std::size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i](incremental);
        c.steps[i](fresh);
        incremental.editor->update_layout(incremental.editor->root());
        fresh.editor->update_layout(fresh.editor->root());
        ASSERT_TRUE(incremental.repaint_within_reported_area()) << "after step " << i;
        fresh.painter = std::make_unique<ceqn_draw>(fresh.editor.get());
        ASSERT_TRUE(fresh.painter->resize_buffers(fonts));
        fresh.repaint(true);
        ASSERT_TRUE(same_frames(incremental, fresh)) << "after step " << i;
        // The box's ink taken from the lines a key read is the ink a fresh paint records.
        const myrect& ink = incremental.editor->root()->drawn().ink;
        const myrect& fresh_ink = fresh.editor->root()->drawn().ink;
        ASSERT_TRUE(ink == fresh_ink) << "after step " << i << ": " << ink.left << "," << ink.top << "," << ink.right
                                      << "," << ink.bottom << " for " << fresh_ink.left << "," << fresh_ink.top << ","
                                      << fresh_ink.right << "," << fresh_ink.bottom;
      }
    }
  }
}

// After every step of random edit scripts the incrementally repainted frame equals, pixel for
// pixel, a frame repainted wholly after the same steps.
TEST(RepaintProperty, IncrementalRepaintEqualsFullRepaint) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  const std::vector<const char*> fixtures = {
      R"(\B{\C(ab)})", R"(\M(0,0){\B{\C(ab)}\B{\C(cd)}\B{\C(ef)}})", R"(\B{})",
      R"(\B{\C(a)\T(6){\B{\C(x)}\B{\C(yz)}\V(23)}\C(b)})", R"(\B{\C(a)\C(+)\T(59){\B{\C(x)\C(2)}}\SP(5)\C(c)})"};
  constexpr unsigned step_kinds = 17;
  for (const unsigned seed : {20u, 100u, 102u, 103u}) {
    std::mt19937 random(seed);
    for (const std::uint32_t rate : {100u, 400u}) {
      for (const char* fixture : fixtures) {
        for (int round = 0; round < 6; ++round) {
          painted_editor incremental(fixture, rate, fonts);
          painted_editor full(fixture, rate, fonts);
          ASSERT_NE(incremental.editor, nullptr);
          ASSERT_TRUE(incremental.painter->ready);
          incremental.repaint(false);
          std::string script;
          for (int i = 0; i < 16; ++i) {
            const unsigned step = random() % step_kinds;
            const unsigned pick = random();
            script += std::to_string(step) + ":" + std::to_string(pick) + " ";
            run_step(*incremental.editor, step, pick);
            run_step(*full.editor, step, pick);
            ASSERT_EQ(ceq_check(incremental.editor->root()), "");
            ASSERT_TRUE(incremental.repaint_within_reported_area())
                << "seed " << seed << " " << rate << "% " << fixture << " steps " << script;
            full.repaint(true);
            ASSERT_TRUE(same_frames(incremental, full))
                << "seed " << seed << " " << rate << "% " << fixture << " steps " << script;
          }
        }
      }
    }
  }
}

// The caret at the end of a line of the root multibox, the view scrolled to it.
edit_step caret_at_end_of_line(int line) {
  return [line](ceqn_editor& e) {
    ceq* box = e.root()->child;
    for (int i = 0; i < line; ++i) box = box->next;
    ceq* last = box->child;
    while (last != nullptr && last->next != nullptr) last = last->next;
    e.set_caret(box, last);
  };
}

// As the view does after every command: the layout of what changed, the caret kept in view.
void lay_out_and_follow_caret(ceqn_editor& e) {
  e.update_layout(e.root());
  e.scroll_to_caret();
}

// The view's refresh order on a long document: the caret or the selection off the screen, the
// step, the repaint, only the frame areas that changed copied to the screen, the caret or the
// selection back on. After every step the screen equals a fresh paint shown whole, and the
// damage the painter reports covers every screen pixel that changed.
TEST(RepaintProperty, ScreenShowsOnlyWhatChangedLikeAFreshPaint) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  const auto type = [](char c) { return [c](ceqn_editor& e) { e.type_char(static_cast<std::uint16_t>(c), false); }; };
  const edit_step select_run = [](ceqn_editor& e) {
    e.sel_anchor_box = e.sel_end_box = e.caret_box;
    e.sel_anchor_node = e.caret_box->child->next;
    e.sel_end_node = e.caret_box->child->next->next->next->next;
    e.has_selection = 1;
  };
  struct screen_step {
    const char* shows;
    edit_step step;
  };
  const std::vector<screen_step> steps = {
      {"typed in line 1", type('x')},
      {"typed again in line 1", type('y')},
      {"caret to the end of line 200", caret_at_end_of_line(199)},
      {"typed in line 200", type('z')},
      {"backspace", [](ceqn_editor& e) { e.delete_backward(); }},
      {"undo", [](ceqn_editor& e) { e.undo(); }},
      {"redo", [](ceqn_editor& e) { e.redo(); }},
      {"caret left", [](ceqn_editor& e) { e.move_left(); }},
      {"caret up", [](ceqn_editor& e) { e.move_up(); }},
      {"caret line under the box", [&real](ceqn_editor&) { real.doubles.state.show_cursor = true; }},
      {"run selected", select_run},
      {"selection typed over", type('q')},
      {"typing undone, the selection back", [](ceqn_editor& e) { e.undo(); }},
      {"everything selected", [](ceqn_editor& e) { e.select_all(); }},
      {"caret back to line 1", caret_at_end_of_line(0)},
      {"typed in line 1 again", type('w')},
  };
  const std::string content = multi_line_box(0, 200, R"(\B{\C(abcdefghij)})");
  painted_editor incremental(content.c_str(), 100, fonts);
  painted_editor reference(content.c_str(), 100, fonts);
  ASSERT_NE(incremental.editor, nullptr);
  for (painted_editor* p : {&incremental, &reference}) {
    caret_at_end_of_line(0)(*p->editor);
    lay_out_and_follow_caret(*p->editor);
  }
  const auto new_screen = [&] {
    return fonts.make_image(incremental.editor->view_rect.width() + ceqn_draw::screen_margin,
                            incremental.editor->view_rect.height() + ceqn_draw::screen_margin);
  };
  const std::unique_ptr<platform::image_canvas> screen = new_screen();
  incremental.repaint(false);
  incremental.painter->blit_to_screen(*screen);
  incremental.painter->show_caret(*screen);
  incremental.painter->take_screen_damage();
  for (const screen_step& s : steps) {
    SCOPED_TRACE(s.shows);
    const pixels before = snapshot(*screen);
    incremental.painter->hide_caret(*screen);
    for (painted_editor* p : {&incremental, &reference}) {
      s.step(*p->editor);
      lay_out_and_follow_caret(*p->editor);
    }
    ASSERT_TRUE(incremental.repaint_within_reported_area());
    incremental.painter->blit_changes(*screen);
    incremental.painter->show_caret(*screen);
    const platform::canvas_region damage = incremental.painter->take_screen_damage();
    const pixels after = snapshot(*screen);
    for (std::size_t i = 0; i < after.size(); ++i) {
      const platform::point p{static_cast<int>(i) % screen->width(), static_cast<int>(i) / screen->width()};
      ASSERT_TRUE(before[i] == after[i] || damage.contains(p)) << "changed outside the damage at " << p.x << "," << p.y;
    }
    reference.painter = std::make_unique<ceqn_draw>(reference.editor.get());
    ASSERT_TRUE(reference.painter->resize_buffers(fonts));
    reference.repaint(true);
    const std::unique_ptr<platform::image_canvas> fresh = new_screen();
    reference.painter->blit_to_screen(*fresh);
    reference.painter->show_caret(*fresh);
    ASSERT_TRUE(after == snapshot(*fresh));
  }
}

// A key repaints as much in a long document as in a short one: the lines typed before it, in
// view or out of it, keep their pixels, and the screen takes only the key's change.
TEST(RepaintProperty, AKeyRepaintsAsMuchInALongDocumentAsInAShortOne) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  struct area_case {
    int lines;
    int typed_in;
  };
  // The first line is the widest, so a key in another changes no line's width but its own.
  const area_case cases[] = {{2, 1}, {50, 1}, {50, 49}, {200, 1}, {200, 120}, {200, 199}};
  long long frame_area = -1;
  long long screen_area = -1;
  for (const area_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.typed_in << " of " << c.lines);
    const std::string content =
        R"(\M(0,0){\B{\C(abcdefghijklmnopqrst)})" + multi_line_box(0, c.lines - 1, R"(\B{\C(abcdefghij)})").substr(8);
    painted_editor p(content.c_str(), 100, fonts);
    ASSERT_NE(p.editor, nullptr);
    ASSERT_EQ(p.editor->root()->child->next->next == nullptr, c.lines == 2);
    const std::unique_ptr<platform::image_canvas> screen = fonts.make_image(
        p.editor->view_rect.width() + ceqn_draw::screen_margin, p.editor->view_rect.height() + ceqn_draw::screen_margin);
    caret_at_end_of_line(c.typed_in)(*p.editor);
    lay_out_and_follow_caret(*p.editor);
    p.repaint(false);
    p.painter->blit_to_screen(*screen);
    p.painter->show_caret(*screen);
    for (const char key : {'x', 'y'}) {
      p.painter->take_screen_damage();
      p.painter->hide_caret(*screen);
      p.editor->type_char(static_cast<std::uint16_t>(key), false);
      lay_out_and_follow_caret(*p.editor);
      p.repaint(false);
      p.painter->blit_changes(*screen);
      p.painter->show_caret(*screen);
    }
    const long long repainted = p.painter->repainted().area();
    const long long damaged = p.painter->take_screen_damage().area();
    EXPECT_GT(repainted, 0);
    if (frame_area < 0) {
      frame_area = repainted;
      screen_area = damaged;
    }
    EXPECT_EQ(repainted, frame_area);
    EXPECT_EQ(damaged, screen_area);
  }
}

// The restyling pass reads up to ten letters before a typed one again at every key; those that
// keep their style keep their pixels: the repaint starts at the letter before the typed one, whose
// ink may reach into it.
TEST(RepaintProperty, ATypedLetterLeavesTheLettersBeforeItUnpainted) {
  real_font_doubles real;
  platform::freetype_font_engine& fonts = real.fonts;
  const struct {
    const char* shows;
    std::string content;
  } cases[] = {
      {"a run of letters", R"(\B{\C(abcdefghij)})"},
      {"a run of letters after digits", R"(\B{\C(12)\C(abcdefgh)})"},
      {"the last line of a long box", multi_line_box(0, 20, R"(\B{\C(abcdefghij)})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    painted_editor p(c.content.c_str(), 100, fonts);
    ASSERT_NE(p.editor, nullptr);
    // The caret at the end of the last row.
    ceq* row = p.editor->root();
    if (row->kind == kind_multibox) {
      row = row->child;
      while (row->next != nullptr) row = row->next;
    }
    ceq* last = row->child;
    while (last->next != nullptr) last = last->next;
    p.editor->set_caret(row, last);
    lay_out_and_follow_caret(*p.editor);
    p.repaint(false);
    for (const char key : {'x', 'y'}) {
      ceq* const before = p.editor->caret_node;
      p.editor->type_char(static_cast<std::uint16_t>(key), false);
      lay_out_and_follow_caret(*p.editor);
      p.repaint(false);
      myrect box;
      myrect extent;
      absolute_rects(before, box, extent);
      EXPECT_GE(p.painter->repainted().bounds().left, box.left - p.editor->scroll.x) << "typed " << key;
    }
  }
}

}  // namespace
