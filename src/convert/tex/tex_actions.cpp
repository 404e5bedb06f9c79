/*
 * Turns the reductions of a TeX grammar into a tree of equation nodes. Atoms, spaces, accents,
 * operators and infix commands come back as a tex_value that owns a chain of nodes; tex_row
 * strings such values into a row, and tex_body runs the row pass over a finished row and stacks
 * lines in a multibox. Font environments sit on a stack in the parse context: the push functions
 * open one for a block or a group, and tex_math_block and tex_group close it, so pushes and pops
 * have to pair up. Group commands rework a group that is already built, which means inner commands
 * act before outer ones. tex_document finally puts the result in the context as the root and sets
 * its sizes from level 0.
 */
#include "convert/tex/tex_actions.h"

#include <string_view>
#include <utility>

#include "convert/tex/tex_flags.h"
#include "convert/tex/tex_grammar.hpp"
#include "convert/tex/tex_nodes.h"
#include "convert/tex/tex_rows.h"
#include "convert/tex/tex_size_pass.h"
#include "model/elements/auto_style.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_char_styles.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/template_ids.h"

namespace {

constexpr std::uint32_t style_function = 1;
constexpr std::uint32_t style_variable = 2;
constexpr std::uint32_t style_text = 7;

// Runs of plain letters of the variable style that spell a function name keep that style
// explicitly: in TeX, "sin" without a backslash is three variables. Takes the nodes of a chain in
// order, so that the marking can share a walk over a long row with other work.
class function_name_marker {
 public:
  // No new match is tried while a name is still being marked. The node that starts a match is
  // itself the first one marked, so a count of 3 marks this node and the next two, going 3, 2, 1,
  // 0.
  void operator()(ceq* n) {
    std::int32_t entry = 0;
    if (marking_ == 0 && n->style == style_variable) match_function_name(n, entry, marking_);
    if (marking_ > 0) {
      n->flags |= flag_explicit_style;
      --marking_;
    }
  }

 private:
  // Nodes of the current name still to be marked; 0 means the next node may start a name. It lasts
  // from call to call, so one marker has to serve a single row and see its nodes in order.
  std::int32_t marking_ = 0;
};

void mark_function_names(ceq* first) {
  function_name_marker mark;
  for (ceq* n = first; n != nullptr; n = n->next) mark(n);
}

// Each line of a multibox gets a marker of its own, so the marking of a name cannot run on from
// one line into the next. Null and nodes of other kinds are left as they are.
void mark_box(ceq* box) {
  if (box == nullptr) return;
  if (box->kind == kind_multibox) {
    for (ceq* line = box->child; line != nullptr; line = line->next) mark_function_names(line->child);
  } else if (box->kind == kind_box) {
    mark_function_names(box->child);
  }
}

// box(x) of a block or group body with its function names marked. A chain becomes the children of
// a new box in one walk that links and marks every node and calls each(node) on it.
template <class F>
ceq_ptr marked_box(tex_parse_context& c, ceq_ptr body, F&& each) {
  // A body that is already a box is kept instead of being wrapped again, and an empty body gives
  // an empty box. On this path each() is not called, so a caller that relies on it has to treat
  // the nodes itself, as tex_document does.
  if (body == nullptr || tex_is_box(body.get())) {
    ceq_ptr box = body == nullptr ? tex_new_box(c) : std::move(body);
    mark_box(box.get());
    return box;
  }
  ceq_ptr box = tex_new_box(c);
  function_name_marker mark;
  ceq_set_children_visiting(box.get(), std::move(body), [&mark, &each](ceq* n) {
    mark(n);
    each(n);
  });
  return box;
}

// Visits a node, its later siblings and all their descendants, parent first. The content of a
// phantom hangs on its info and not on child, so it needs a step of its own. The links of n are
// read after f(n) has run, so f must not delete the node it is given.
template <class F>
void for_subtree(ceq* node, F&& f) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    f(n);
    for_subtree(n->child, f);
    if (const auto* phantom = ceq_info_as<cinfo_phantom>(n)) for_subtree(phantom->content.get(), f);
  }
}

// A byte as typing makes it: '+', '-' and '=' are their symbols. A hyphen in a \text group is the hyphen
// char the writer wrote there for Text-style text; '+' and '=' are symbols in that style too.
ceq_ptr text_char(tex_parse_context& c, unsigned char byte, bool in_text) {
  std::uint32_t subtype = char_text;
  std::uint32_t code = byte;
  if (byte == '+') code = symbol_plus;
  if (byte == '-' && !in_text) code = symbol_minus;
  if (byte == '=') code = symbol_equal;
  // A code that was swapped for another one makes the char a symbol. A '-' from a \text group
  // keeps its byte and so stays a text char.
  if (code != byte) subtype = char_symbol;
  ceq_ptr node = tex_need(c, celem_char::create(subtype, code));
  if (node == nullptr) return nullptr;
  // The automatic styles of typed chars: letters variables, digits numbers.
  node->style = subtype == char_text ? text_char_style(code) : symbol_style(code);
  return node;
}

// The code is cut to its low 16 bits: 0x14E00 would become 0x4E00.
ceq_ptr wide_char(tex_parse_context& c, std::uint32_t code) {
  ceq_ptr node = tex_need(c, celem_char::create(char_wide, code & 0xFFFF));
  if (node != nullptr) node->style = style_text;
  return node;
}

// One function-style char per byte, each carrying the table index of its name, or -1 for a name
// without an entry. With fixed set the style is explicit, so a \text around the word leaves it
// alone; without it \text restyles the letters. When a char cannot be made, the chain built so far
// is returned.
ceq_ptr styled_chars(tex_parse_context& c, std::string_view word, std::int32_t function_index, bool fixed) {
  tex_chain_builder chain;
  for (const char b : word) {
    ceq_ptr node = tex_need(c, celem_char::create(char_text, static_cast<unsigned char>(b)));
    if (node == nullptr) break;
    node->style = style_function;
    if (fixed) node->flags |= flag_explicit_style;
    ceq_set_function_index(node.get(), function_index);
    chain.add(std::move(node));
  }
  return std::move(chain.first);
}

// An accent travels through the grammar as one number, the position above the low eight bits and
// the type in them, as tex_accent packs it. Types therefore have to stay below 256.
std::int32_t accent_position(std::int32_t accent) { return accent >> 8; }
std::int32_t accent_type(std::int32_t accent) { return accent & 0xFF; }

void attach(ceq* chr, ceq_ptr accent, std::int32_t position) {
  switch (position) {
    case accent_left: ceq_attach_accent_left(chr, std::move(accent)); break;
    case accent_right: ceq_attach_accent_right(chr, std::move(accent)); break;
    case accent_overlay: ceq_attach_accent_overlay(chr, std::move(accent)); break;
    default: ceq_attach_accent_above(chr, std::move(accent)); break;
  }
}

// Attaches an accent to a lone char in a box or to the first (last: `at_end`) atom of a chain;
// hands the accent back when the base is of another form, null once it is attached.
ceq_ptr attach_to_base(tex_value& base, ceq_ptr accent, std::int32_t position, bool at_end) {
  // A refusal leaves the base untouched, so that the caller can still box it for a template. On
  // success base.last is not brought up to date; the callers build a fresh value from base.node.
  ceq* const first = base.node.get();
  if (first == nullptr) return accent;
  // A group around a single char, as in {x}, loses its box: the char is detached first and becomes
  // the base, which frees the box, and the accent then goes on the char. `only` stays valid
  // because base.node now owns it.
  if (first->next == nullptr && first->kind == kind_box) {
    ceq* const only = first->child;
    if (only == nullptr || only->next != nullptr || only->kind != kind_char) return accent;
    base.node = ceq_detach_children(first);
    attach(only, std::move(accent), position);
    return nullptr;
  }
  // Only the first node is tested for being a box, so a chain that opens with one is refused even
  // when its last atom is a char.
  if (first->kind == kind_box || first->kind == kind_multibox) return accent;
  ceq* const target = at_end ? ceq_last_sibling(first) : first;
  if (target->kind != kind_char) return accent;
  attach(target, std::move(accent), position);
  return nullptr;
}

}  // namespace

// Later errors are counted, but the position stays that of the first one.
void tex_note_syntax_error(tex_parse_context& c) {
  if (c.syntax_errors++ == 0) c.first_error_position = c.token_start;
}

// A block starts from a default environment, so font switches made outside it do not reach in.
void tex_push_block_environment(tex_parse_context& c) {
  c.environments.emplace_back();
  c.style_flags = 0;
}

// A group starts with a copy of the font settings around it, except after a math style command,
// when it starts from the defaults like a block. The pending style flags are used up here, so they
// count for this group and not for the ones inside it.
void tex_push_group_environment(tex_parse_context& c) {
  yyenv_t env;
  if (!c.environments.empty() && (c.style_flags & tex_style_flag_mathstyle) == 0) env = c.environments.back();
  c.environments.push_back(std::move(env));
  c.style_flags = 0;
}

void tex_pop_environment(tex_parse_context& c) {
  if (!c.environments.empty()) c.environments.pop_back();
}

void tex_document(tex_parse_context& c, tex_value body) {
  // This has to be settled before the body is moved away. An empty body counts as not new: its
  // fresh box gets its sizes from tex_set_sizes below, like a body that was a box already.
  const bool new_root = body.node != nullptr && !tex_is_box(body.node.get());
  // The nodes of a new root (a new box is at level 0) get their sizes in the walk that links them.
  c.root = marked_box(c, std::move(body.node), [](ceq* n) { tex_set_member_sizes(0, n); });
  if (!new_root) tex_set_sizes(0, c.root.get());
}

// The nodes of a math block stay a plain chain that is spliced into the row around it, whereas
// tex_group hands on a box. An empty block still yields an empty box, so the row gets an item for
// it.
tex_value tex_math_block(tex_parse_context& c, tex_value body) {
  tex_pop_environment(c);
  if (body.node == nullptr) return tex_chain_value(tex_new_box(c));
  // The block is an item of the row around it: what that row's pass has to do is counted here.
  tex_value v;
  v.node = std::move(body.node);
  function_name_marker mark;
  for (ceq* n = v.node.get(); n != nullptr; n = n->next) {
    mark(n);
    v.work.add(n);
    v.last = n;
  }
  return v;
}

tex_value tex_group(tex_parse_context& c, tex_value body) {
  tex_pop_environment(c);
  return tex_chain_value(marked_box(c, std::move(body.node), [](ceq*) {}));
}

// Applies a command to a finished group and gives the group back, in a new multibox where an
// alignment needs one. An empty group passes through unchanged.
tex_value tex_group_command(tex_parse_context& c, int command, tex_value group) {
  if (group.node == nullptr) return group;
  ceq_ptr g = std::move(group.node);
  // The group node is visited apart from its children because for_subtree also follows siblings,
  // and the walk must stay inside the group.
  auto on_nodes = [&g](auto&& f) {
    f(g.get());
    for_subtree(g->child, f);
  };
  // A null pointer leaves that direction as it is, so nested commands add up: \eqtop around
  // \eqright gives first = 2 and second = 1. The inner command has already made the multibox, and
  // the outer one finds it and does not wrap again.
  auto alignment = [&c, &g](std::int32_t* horizontal, std::int32_t* vertical) {
    if (g->kind == kind_box) {
      // A lone line keeps its alignment as a multibox of one line.
      ceq_ptr multibox = tex_need(c, celem_multibox::create(0, 0));
      if (multibox == nullptr) return;
      ceq_set_children(multibox.get(), std::move(g));
      g = std::move(multibox);
    }
    auto* info = ceq_info_as<cinfo_multibox>(g.get());
    if (info == nullptr) return;
    if (horizontal != nullptr) info->first = *horizontal;
    if (vertical != nullptr) info->second = *vertical;
    g->flags |= tex_flag_alignment;
  };
  // \eqleft and \eqbase pass this 0 on as it stands; the other alignment cases set their value
  // first.
  std::int32_t value = 0;
  switch (command) {
    case KW_mathstyle:
      // The flag shields these nodes from a \text further out, which skips nodes that carry it.
      on_nodes([](ceq* n) { n->flags |= tex_flag_mathstyle; });
      break;
    case KW_text:
      // Nodes whose style was fixed further in, or that belong to a math style group, keep it. The
      // others become text and lose their own font style along with the flag that made it
      // explicit.
      on_nodes([](ceq* n) {
        if ((n->flags & (tex_flag_mathstyle | flag_explicit_style)) != 0) return;
        n->style = style_text;
        n->change_text([](mychar& text) { text.style = 0; });
        n->flags = (n->flags & ~flag_explicit_font_style) | flag_explicit_style;
      });
      break;
    case KW_fullstyle: case KW_scriptstyle: case KW_scriptscriptstyle: case KW_symbolstyle:
    case KW_scriptsymbolstyle: {
      const std::uint32_t level = command == KW_fullstyle ? 0 : command == KW_scriptstyle ? 1
                                  : command == KW_scriptscriptstyle ? 2 : command == KW_symbolstyle ? 3 : 4;
      tex_set_sizes(level, g.get());
      g->flags |= flag_explicit_level;
      // The direct children get the level as their explicit one, unless an inner command has
      // already fixed theirs. Deeper nodes are not flagged here.
      for (ceq* n = g->child; n != nullptr; n = n->next) {
        if ((n->flags & flag_explicit_level) != 0) continue;
        n->level = level;
        n->flags |= flag_explicit_level;
      }
      break;
    }
    case KW_noalign: case KW_eqalign:
      // Both commands reset the alignment of a multibox and do nothing to a group of one line.
      // \noalign also removes the alignment marks from the lines, which \eqalign keeps.
      if (auto* info = ceq_info_as<cinfo_multibox>(g.get())) {
        info->first = 0;
        info->second = 0;
        if (command == KW_noalign) {
          for (ceq* line = g->child; line != nullptr; line = line->next) {
            for (ceq* n = line->child; n != nullptr;) {
              // The next node is fetched first because ceq_delete takes n out of the chain.
              ceq* const next = n->next;
              if (n->kind == kind_align) ceq_delete(n);
              n = next;
            }
          }
        }
      }
      break;
    case KW_eqleft: alignment(&value, nullptr); break;
    case KW_eqcenter: case KW_gather: value = 1; alignment(&value, nullptr); break;
    case KW_eqright: value = 2; alignment(&value, nullptr); break;
    case KW_eqtop: value = 1; alignment(nullptr, &value); break;
    case KW_eqbase: alignment(nullptr, &value); break;
    case KW_eqbottom: value = 2; alignment(nullptr, &value); break;
    default: break;
  }
  return tex_chain_value(std::move(g));
}

// A body with line breaks is a multibox; its value keeps the last line so that adding lines
// stays linear in their number.
tex_value tex_body(tex_parse_context& c, tex_value body, int breaks, tex_value row) {
  // The row is complete at this point, so its pass runs before the line is boxed. A body of a
  // single line is returned as that bare line, without a multibox.
  tex_value line = tex_row_pass(c, std::move(row));
  if (breaks == 0 && body.node == nullptr) return line;
  ceq_ptr multibox;
  ceq* last = nullptr;
  // The multibox is continued only when body.last is one of its lines, which is the form this
  // function returns. Any other body goes through tex_box and becomes the content of a new
  // multibox.
  if (body.node != nullptr && body.node->kind == kind_multibox && body.last != nullptr &&
      body.last->parent == body.node.get()) {
    multibox = std::move(body.node);
    last = body.last;
  } else {
    multibox = tex_need(c, celem_multibox::create(0, 0));
    if (multibox == nullptr) return tex_value{};
    if (body.node != nullptr) {
      last = ceq_set_children(multibox.get(), tex_box(c, std::move(body.node)));
    } else {
      // Without a body, the breaks stand before the first line and each of them leaves an empty
      // line. Two breaks become 3 here, so the loop below adds two empty boxes; with a body, two
      // breaks add one empty line in between.
      breaks += 1;
    }
  }
  // Adds a line behind the last one without walking the list; the first line of an empty multibox
  // is set as its child instead.
  auto append = [&](ceq_ptr box) {
    if (box == nullptr) return;
    last = last == nullptr ? ceq_set_children(multibox.get(), std::move(box)) : ceq_insert_after(last, std::move(box));
  };
  for (int i = 1; i < breaks; ++i) append(tex_new_box(c));
  append(tex_box(c, std::move(line.node)));
  tex_value v;
  v.node = std::move(multibox);
  v.last = last;
  return v;
}

// Appends an item in constant time once its work is counted: row.last has to be the tail of the
// row, and an uncounted item is walked once to find its tail. The totals are merged for the row
// pass, so 2 operators in the row and 1 in the item make 3. An empty item leaves the row as it is.
tex_value tex_row(tex_parse_context&, tex_value row, tex_value item) {
  if (item.node == nullptr) return row;
  if (!item.work.counted) item.last = tex_count_row_work(item.work, item.node.get());
  if (row.node == nullptr) return item;
  ceq_insert_after(row.last, std::move(item.node));
  row.last = item.last;
  row.work.operators += item.work.operators;
  row.work.boxes = row.work.boxes || item.work.boxes;
  return row;
}

// Changes the innermost environment only, so a switch ends when its group is popped. \rm clears
// bold and italic, while \bf and \it add to each other. A size below 2 becomes 12.
void tex_font_switch(tex_parse_context& c, int token, tex_value value) {
  if (c.environments.empty()) return;
  yyenv_t& env = c.environments.back();
  switch (token) {
    case FONTDEF: env.face.assign(value.text); break;
    case KW_rm: env.style = 0; break;
    case KW_bf: env.style |= myfont::style_bold; break;
    case KW_it: env.style |= myfont::style_italic; break;
    case KW_size: env.size = value.number >= 2 ? value.number : 12; break;
    default: break;
  }
}

tex_value tex_atom(tex_parse_context& c, int token, tex_value value) {
  ceq_ptr chain;
  switch (token) {
    case CHAR:
      chain = text_char(c, static_cast<unsigned char>(value.number), value.in_text);
      break;
    case TEXT: {
      tex_chain_builder chars;
      for (const char b : value.text) chars.add(text_char(c, static_cast<unsigned char>(b), value.in_text));
      chain = std::move(chars.first);
      break;
    }
    case DBCS_CHAR:
      chain = wide_char(c, static_cast<std::uint32_t>(value.number));
      break;
    case TEXT8: {
      tex_chain_builder chars;
      // Two bytes make one wide char, high byte first: 0x82 0xA0 gives 0x82A0. An odd byte at the
      // end is taken as a high byte with a low byte of 0, so the read stays inside the text.
      for (std::size_t i = 0; i < value.text.size(); i += 2) {
        const std::uint32_t high = static_cast<unsigned char>(value.text[i]);
        const std::uint32_t low = i + 1 < value.text.size() ? static_cast<unsigned char>(value.text[i + 1]) : 0;
        chars.add(wide_char(c, high << 8 | low));
      }
      chain = std::move(chars.first);
      break;
    }
    case FUNCTION:
      chain = styled_chars(c, ceqn_table::function_entry(value.number).name, value.number, false);
      break;
    case CSNAME:
      // A name without a function entry is written out in function style, with index -1 and the
      // style fixed.
      chain = styled_chars(c, value.text, -1, true);
      break;
    case SYMBOL:
      chain = tex_need(c, celem_char::create(char_symbol, static_cast<std::uint32_t>(value.number)));
      if (chain != nullptr) chain->style = symbol_style(chain->code);
      break;
    case KW_mathstrut:
      chain = tex_need(c, celem_mathstrut::create());
      break;
    default:
      break;
  }
  return tex_built(c, std::move(chain));
}

// A \qquad is two spaces of the \quad type in a row, not a type of its own. Tokens not listed here
// give type 0.
tex_value tex_space(tex_parse_context& c, int token) {
  std::uint32_t type = 0;
  switch (token) {
    case SPACE_1: type = 1; break;
    case KW_thinspace: type = 7; break;
    case KW_medspace: type = 8; break;
    case KW_thickspace: type = 3; break;
    case KW_space: type = 5; break;
    case KW_quad: case KW_qquad: type = 6; break;
    default: break;
  }
  ceq_ptr chain = tex_need(c, celem_space::create(type));
  if (token == KW_qquad) chain = tex_chain_join(std::move(chain), tex_need(c, celem_space::create(type)));
  return tex_built(c, std::move(chain));
}

tex_value tex_long_arrow(tex_parse_context& c, int token) {
  const std::int32_t code = token == KW_longleftarrow    ? stretchy_leftarrow
                            : token == KW_longrightarrow ? stretchy_rightarrow
                                                         : stretchy_leftrightarrow;
  return tex_built(c, tex_stretchy(c, code));
}

// The count matters for \int alone, where 0 or less means one sign; \int with a count of 2 builds
// the same node as \iint. The \x... forms are stretchy symbols and return early, past the shared
// ending for fixed-size operators.
tex_value tex_big_operator(tex_parse_context& c, int token, std::int32_t count) {
  ceq_ptr node;
  switch (token) {
    case KW_sum: node = celem_largeop::create(symbol_sum, 1); break;
    case KW_prod: node = celem_largeop::create(symbol_prod, 1); break;
    case KW_coprod: node = celem_largeop::create(symbol_coprod, 1); break;
    case KW_bigcap: node = celem_largeop::create(symbol_bigcap, 1); break;
    case KW_bigcup: node = celem_largeop::create(symbol_bigcup, 1); break;
    case KW_bigsqcup: node = celem_largeop::create(symbol_bigsqcup, 1); break;
    case KW_bigvee: node = celem_largeop::create(symbol_bigvee, 1); break;
    case KW_bigwedge: node = celem_largeop::create(symbol_bigwedge, 1); break;
    case KW_bigodot: node = celem_largeop::create(symbol_bigodot, 1); break;
    case KW_bigotimes: node = celem_largeop::create(symbol_bigotimes, 1); break;
    case KW_bigoplus: node = celem_largeop::create(symbol_bigoplus, 1); break;
    case KW_biguplus: node = celem_largeop::create(symbol_biguplus, 1); break;
    case KW_int: node = celem_integral::create(ring_none, count > 0 ? count : 1); break;
    case KW_iint: node = celem_integral::create(ring_none, 2); break;
    case KW_iiint: node = celem_integral::create(ring_none, 3); break;
    case KW_oint: node = celem_integral::create(ring_ellipse, 1); break;
    case KW_oiint: node = celem_integral::create(ring_ellipse, 2); break;
    case KW_oiiint: node = celem_integral::create(ring_ellipse, 3); break;
    case KW_xint: return tex_built(c, tex_stretchy_counted(c, stretchy_integral, 1));
    case KW_xiint: return tex_built(c, tex_stretchy_counted(c, stretchy_integral, 2));
    case KW_xiiint: return tex_built(c, tex_stretchy_counted(c, stretchy_integral, 3));
    case KW_xiiiint: return tex_built(c, tex_stretchy_counted(c, stretchy_integral, 4));
    case KW_xiiiiint: return tex_built(c, tex_stretchy_counted(c, stretchy_integral, 5));
    case KW_xoint: return tex_built(c, tex_stretchy_counted(c, stretchy_ointegral, 1));
    case KW_xoiint: return tex_built(c, tex_stretchy_counted(c, stretchy_ointegral, 2));
    case KW_xoiiint: return tex_built(c, tex_stretchy_counted(c, stretchy_ointegral, 3));
    default: break;
  }
  return tex_built(c, tex_need(c, std::move(node)));
}

// The command chooses between two classes only: 4, a relation, for the three m forms and 0 for the
// rest. The flag marks the class as set by the command.
tex_value tex_sized_delimiter(tex_parse_context&, int command, tex_value atom) {
  const bool relation = command == KW_bigm || command == KW_Bigm || command == KW_biggm;
  for (ceq* n = atom.node.get(); n != nullptr; n = n->next) {
    n->set_value(relation ? 4 : 0);
    n->flags |= flag_explicit_class;
  }
  return atom;
}

// The result holds a number and no node. The numbers are the stretchy codes that tex_infix uses
// too: \choose takes 3 and 4, the codes of \lparen and \rparen, and \mid takes 22, the code of
// \vert. A token that is not listed gives tex_no_delimiter.
tex_value tex_delimiter(int token) {
  tex_value v;
  switch (token) {
    case KW_lparen: v.number = 3; break;
    case KW_rparen: v.number = 4; break;
    case KW_lbracket: v.number = 5; break;
    case KW_rbracket: v.number = 6; break;
    case KW_lbrace: v.number = 7; break;
    case KW_rbrace: v.number = 8; break;
    case KW_langle: v.number = 9; break;
    case KW_rangle: v.number = 10; break;
    case KW_lfloor: v.number = 11; break;
    case KW_rfloor: v.number = 12; break;
    case KW_lceil: v.number = 13; break;
    case KW_rceil: v.number = 14; break;
    case KW_vert: v.number = 22; break;
    case KW_dvert: v.number = 24; break;
    case KW_lbbracket: v.number = 33; break;
    case KW_rbbracket: v.number = 34; break;
    case KW_lopenbracket: v.number = 39; break;
    case KW_ropenbracket: v.number = 40; break;
    case KW_tvert: v.number = 57; break;
    case KW_ulcorner: v.number = 63; break;
    case KW_urcorner: v.number = 64; break;
    case KW_llcorner: v.number = 65; break;
    case KW_lrcorner: v.number = 66; break;
    case KW_ullcorner: v.number = 67; break;
    case KW_ulrcorner: v.number = 68; break;
    default: v.number = tex_no_delimiter; break;
  }
  return v;
}

tex_value tex_align_item(tex_parse_context& c, int token) {
  return tex_built(c, tex_need(c, token == ALIGN ? celem_align::create() : celem_hfill::create()));
}

// Packs position and type for tex_accented, which splits them again: \bprime becomes accent_left
// << 8 | 16. Accents go above the base unless their case says otherwise.
tex_value tex_accent(int token) {
  std::int32_t position = accent_above;
  std::int32_t type = 0;
  switch (token) {
    case KW_hat: type = 12; break;
    case KW_check: type = 11; break;
    case KW_tilde: type = 4; break;
    case KW_acute: type = 14; break;
    case KW_grave: type = 15; break;
    case KW_dot: type = 8; break;
    case KW_ddot: type = 9; break;
    case KW_dddot: type = 10; break;
    case KW_bar: type = 2; break;
    case KW_vec: type = 3; break;
    case KW_breve: type = 13; break;
    case KW_not: position = accent_overlay; type = 0; break;
    case KW_midbar: position = accent_overlay; type = 1; break;
    case KW_bprime: position = accent_left; type = 16; break;
    default: break;
  }
  tex_value v;
  v.number = position << 8 | type;
  return v;
}

// The accent is first tried on the first atom of the base. If the base is of another form, such as
// a group of several chars, it is boxed and set in a template together with the accent.
tex_value tex_accented(tex_parse_context& c, std::int32_t accent, tex_value base) {
  const std::int32_t position = accent_position(accent);
  ceq_ptr node = tex_need(c, celem_accent::create(static_cast<std::uint32_t>(position), accent_type(accent)));
  if (node == nullptr) return tex_value{};
  ceq_ptr refused = attach_to_base(base, std::move(node), position, false);
  // An overlay that finds no char is dropped.
  if (refused == nullptr || position == accent_overlay) return tex_chain_value(std::move(base.node));
  const std::uint32_t id = position == accent_left ? template_left_accent : template_upper_accent;
  return tex_built(c, tex_template(c, id, tex_box(c, std::move(base.node)), std::move(refused)));
}

// A prime belongs to the end of its base, so it goes on the last atom: in a chain ab it lands on
// b, where tex_accented would choose a. A base that refuses it is boxed in the right accent
// template.
tex_value tex_primed(tex_parse_context& c, tex_value base, std::int32_t accent_type_value) {
  ceq_ptr node = tex_need(c, celem_accent::create(accent_right, accent_type_value));
  if (node == nullptr) return tex_value{};
  ceq_ptr refused = attach_to_base(base, std::move(node), accent_right, true);
  if (refused == nullptr) return tex_chain_value(std::move(base.node));
  return tex_built(c, tex_template(c, template_right_accent, tex_box(c, std::move(base.node)), std::move(refused)));
}

tex_value tex_infix(tex_parse_context& c, int token) {
  ceq_ptr node;
  auto two_lines = [&c]() {
    ceq_ptr multibox = tex_need(c, celem_multibox::create(0, 0));
    if (multibox != nullptr) ceq_set_children(multibox.get(), tex_chain_join(tex_new_box(c), tex_new_box(c)));
    return multibox;
  };
  // Two empty lines between a left and a right stretchy symbol: \choose uses codes 3 and 4, \brace
  // 7 and 8, \brack 5 and 6.
  auto fence = [&c, &two_lines](std::int32_t left, std::int32_t right) {
    ceq_ptr pair = tex_template(c, template_left_right, two_lines(), tex_stretchy(c, left), tex_stretchy(c, right));
    if (pair != nullptr) pair->set_info(std::make_unique<cinfo_align>());
    return pair;
  };
  // The bar is code 22 for a single line or 24 for a double one; the variant, 0 to 2, tells the
  // plain, b and c forms apart and is kept in the align info.
  auto mid = [&c](std::int32_t bar, std::int32_t variant) {
    ceq_ptr node = tex_template(c, template_mid, tex_new_box(c), tex_new_box(c), tex_stretchy(c, bar));
    if (node != nullptr) {
      auto align = std::make_unique<cinfo_align>();
      align->first = variant;
      node->set_info(std::move(align));
    }
    return node;
  };
  switch (token) {
    case KW_mid: node = mid(22, 0); break;
    case KW_bmid: node = mid(22, 1); break;
    case KW_cmid: node = mid(22, 2); break;
    case KW_parallel: node = mid(24, 0); break;
    case KW_bparallel: node = mid(24, 1); break;
    case KW_cparallel: node = mid(24, 2); break;
    case KW_slash:
      node = tex_template(c, template_slash_fraction, tex_new_box(c), tex_new_box(c), tex_stretchy(c, stretchy_slash));
      break;
    case KW_diag:
      node =
          tex_template(c, template_diagonal_fraction, tex_new_box(c), tex_new_box(c), tex_stretchy(c, stretchy_slash));
      break;
    case KW_tdiag:
      node = tex_template(c, template_script_diagonal_fraction, tex_new_box(c), tex_new_box(c),
                          tex_stretchy(c, stretchy_slash));
      break;
    // These three build the same node, a fraction with a horizontal line.
    case KW_over: case KW_dover: case KW_above:
      node = tex_template(c, template_vertical_fraction, tex_new_box(c), tex_new_box(c),
                          tex_stretchy(c, stretchy_horizontal_line));
      break;
    case KW_tover:
      node = tex_template(c, template_script_vertical_fraction, tex_new_box(c), tex_new_box(c),
                          tex_stretchy(c, stretchy_horizontal_line));
      break;
    // Two lines in an equation template, with no stretchy line between them as \over has.
    case KW_atop: node = tex_template(c, template_equation, two_lines()); break;
    case KW_brace: node = fence(7, 8); break;
    case KW_choose: node = fence(3, 4); break;
    case KW_brack: node = fence(5, 6); break;
    default: break;
  }
  // The operands are not at hand here, so the boxes above are still empty. The flags mark the node
  // as one that takes what stands to its left and right in the row.
  if (node != nullptr) node->flags |= tex_flag_takes_left | tex_flag_takes_right;
  return tex_built(c, std::move(node));
}
