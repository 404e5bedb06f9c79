/*
 * Walks a node and all it owns and describes the first broken rule of the tree's structure in a
 * string, which stays empty when none is found. check_node tests the node itself, then check_chain
 * tests its children and calls check_node on each, so the two recurse down the tree. Accents,
 * phantom content and matrix rule lines are not in child chains, so their own checks lead the walk
 * to them through the node's info record. The fault string and the set of seen nodes are shared by
 * the whole walk.
 */
#include "model/tree/ceq_check.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "model/tree/ceq.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/template_shapes.h"

namespace {

// The kinds run without a gap from 1 to 21, so two bounds are enough to recognise one. A kind
// added after the last needs last_kind moved, or its nodes are reported as unknown.
constexpr std::int32_t first_kind = kind_box;
constexpr std::int32_t last_kind = kind_linespace;
constexpr std::int32_t max_matrix_count = 32;

class tree_checker {
 public:
  std::string fault;

  // The node and everything it owns; the node must name `parent` as its parent.
  void check_node(const ceq* node, const ceq* parent) {
    if (!fault.empty()) return;
    // A second visit means that two places own the node or that links lead back to it; stopping
    // here also keeps the recursion from going round.
    if (!seen_.insert(node).second) return fail(node, "is reached twice");
    if (node->parent != parent) return fail(node, "does not point at its parent");
    if (node->kind < first_kind || node->kind > last_kind) return fail(node, "has no known kind");
    check_chain(node, node->child, kind_rule_of(node));
    switch (node->kind) {
      case kind_char: check_accents(node); break;
      case kind_vphantom:
      case kind_hphantom: check_phantom(node); break;
      case kind_template:
        // The subtype reads as unsigned, so -1 becomes 0xFFFFFFFF and is refused by the same test.
        if (node->subtype >= template_id_count) return fail(node, "is a template of no known id");
        if (node->subtype == template_matrix) {
          check_matrix(node);
        } else {
          check_template_shape(node);
        }
        break;
      default: break;
    }
  }

 private:
  // Which children a node of a kind may hold.
  enum class children { none, row, boxes, slots, columns };

  // Kinds not named here may have no children at all, so a new kind that holds some needs a case.
  // A matrix differs from other templates: its children are columns, not slots and symbols.
  static children kind_rule_of(const ceq* node) {
    switch (node->kind) {
      case kind_box: return children::row;
      case kind_multibox:
      case kind_rowbox: return children::boxes;
      case kind_template: return node->subtype == template_matrix ? children::columns : children::slots;
      default: return children::none;
    }
  }

  static bool may_hold(children rule, const ceq* child) {
    switch (rule) {
      case children::none: return false;
      // Accents of a char hang in its record, so one that lies directly in a row is misplaced.
      case children::row: return child->kind != kind_accent;
      case children::boxes: return child->kind == kind_box || child->kind == kind_multibox;
      // Slot boxes (or multi-line boxes in a slot's place), and the symbols a template holds
      // beside them: stretchy symbols, accents, large operators, wide symbols, integral signs.
      case children::slots:
        return child->kind == kind_box || child->kind == kind_multibox || child->kind == kind_stretchy ||
               child->kind == kind_accent || child->kind == kind_largeop || child->kind == kind_widesymbol ||
               child->kind == kind_integral;
      case children::columns: return child->kind == kind_rowbox;
    }
    return false;
  }

  // Keeps the first fault only, as later ones may just follow from it; a filled string also ends
  // the loops that test it. Asking for the id can give the node its number and a rare record, so
  // reporting a fault may change the node even through a const pointer.
  void fail(const ceq* node, const std::string& what) {
    if (!fault.empty()) return;
    fault = "node " + std::to_string(node->id()) + " (kind " + std::to_string(node->kind) + ") " + what;
  }

  // A child chain: no node before the first, each node's neighbours point back at it.
  void check_chain(const ceq* parent, const ceq* first, children rule) {
    if (first == nullptr) return;
    if (first->prev != nullptr) return fail(parent, "has a first child with a previous sibling");
    for (const ceq* c = first; c != nullptr && fault.empty(); c = c->next) {
      // Since the first child has no previous sibling, this also catches a chain that loops back:
      // the node it returns to cannot name two nodes as its previous one.
      if (c->next != nullptr && c->next->prev != c) return fail(c, "is not its next sibling's previous one");
      if (!may_hold(rule, c)) {
        return fail(parent, "holds a child of kind " + std::to_string(c->kind) + ", which its kind may not hold");
      }
      check_node(c, parent);
    }
  }

  // The slots the template's shape names, then its symbols.
  void check_template_shape(const ceq* node) {
    const template_shape shape = template_shape_of(node->subtype);
    int slots = 0;
    int symbols = 0;
    for (const ceq* c = node->child; c != nullptr; c = c->next) {
      const bool slot = c->kind == kind_box || c->kind == kind_multibox;
      // Slots have to come first, so a box found once a symbol has been counted is a fault even if
      // both totals would match.
      if (slot && symbols > 0) return fail(node, "is a template with a slot after its symbols");
      ++(slot ? slots : symbols);
    }
    if (slots != shape.slots || symbols != shape.symbols) {
      fail(node, "is template " + std::to_string(node->subtype) + " with " + std::to_string(slots) + " slots and " +
                     std::to_string(symbols) + " symbols, not " + std::to_string(shape.slots) + " and " +
                     std::to_string(shape.symbols));
    }
  }

  // The position lists and the attach-order chain hold the same accents, each naming the char
  // as its parent and its list's position as its subtype.
  void check_accents(const ceq* chr) {
    const auto* const info = ceq_info_as<cinfo_char>(chr);
    if (info == nullptr) return;
    // Filled from the position lists first, then compared with the attach-order chain, so that an
    // accent missing from either side is noticed.
    std::unordered_set<const ceq*> listed;
    for (int position = 0; position < accent_position_count && fault.empty(); ++position) {
      const ceq* const first = info->accents[static_cast<std::size_t>(position)];
      if (first != nullptr && first->prev != nullptr) return fail(chr, "has an accent list that starts mid-chain");
      for (const ceq* a = first; a != nullptr && fault.empty(); a = a->next) {
        if (a->kind != kind_accent) return fail(chr, "lists a node that is no accent");
        // The attach functions for a single position do not set the subtype, so an accent attached
        // with one that differs from its list is reported here.
        if (a->subtype != static_cast<std::uint32_t>(position)) return fail(a, "sits in another position's list");
        if (a->next != nullptr && a->next->prev != a) return fail(a, "is not its next accent's previous one");
        if (!listed.insert(a).second) return fail(a, "is listed twice");
      }
    }
    std::size_t attached = 0;
    for (const ceq* a = info->first_attached; a != nullptr && fault.empty(); a = a->next_accent()) {
      // This also reports an accent of unknown position, which ceq_attach_accent_at keeps on the
      // attach-order chain alone.
      if (listed.count(a) == 0) return fail(chr, "has an attached accent that no position list holds");
      // With 3 accents listed, a fourth step must repeat one. A circle through fewer of them is
      // found by check_node, as a node reached twice.
      if (++attached > listed.size()) return fail(chr, "has an attach-order chain that runs in a circle");
      check_node(a, chr);
    }
    // Every attached accent was found in the lists, so a lower count means that some listed accent
    // is missing from the chain.
    if (fault.empty() && attached != listed.size()) fail(chr, "lists an accent that is not attached");
  }

  // The content is one box, outside any chain, owned through the record.
  void check_phantom(const ceq* phantom) {
    const auto* const info = ceq_info_as<cinfo_phantom>(phantom);
    // A phantom without a record or content counts as empty and passes.
    if (info == nullptr || info->content == nullptr) return;
    const ceq* const content = info->content.get();
    if (content->kind != kind_box) return fail(phantom, "holds content that is no box");
    if (content->next != nullptr || content->prev != nullptr) return fail(phantom, "holds content with siblings");
    check_node(content, phantom);
  }

  // Columns of equal height as the record counts them; each rule line a lone stretchy symbol of
  // the matrix at an entry below the row or column count.
  void check_matrix(const ceq* matrix) {
    const auto* const info = ceq_info_as<cinfo_matrix>(matrix);
    // A char or phantom may go without its record, but a matrix may not: its row and column counts
    // are the measure for the children.
    if (info == nullptr) return fail(matrix, "is a matrix without its record");
    if (info->rows < 1 || info->rows > max_matrix_count || info->columns < 1 || info->columns > max_matrix_count) {
      return fail(matrix, "is a matrix of no possible shape");
    }
    std::int32_t columns = 0;
    for (const ceq* column = matrix->child; column != nullptr; column = column->next) {
      ++columns;
      std::int32_t cells = 0;
      for (const ceq* cell = column->child; cell != nullptr; cell = cell->next) ++cells;
      if (cells != info->rows) return fail(column, "is a matrix column of another height than the record's");
    }
    if (columns != info->columns) return fail(matrix, "has another number of columns than its record");
    info->for_each_run([&](bool horizontal, int i, std::int32_t, std::int32_t, const ceq* line) {
      // A horizontal line is measured against the rows and a vertical one against the columns. In
      // a matrix of 2 rows and 3 columns, entry 2 is outside for a horizontal line and inside for
      // a vertical one.
      if (fault.empty()) check_rule(matrix, line, i < (horizontal ? info->rows : info->columns));
    });
  }

  void check_rule(const ceq* matrix, const ceq* line, bool in_shape) {
    if (line == nullptr) return;
    if (!in_shape) return fail(matrix, "keeps a rule line outside its shape");
    if (line->kind != kind_stretchy) return fail(matrix, "has a rule line that is no stretchy symbol");
    // A rule line hangs in the matrix record and not among the columns, so it must have no
    // neighbours; its parent is still the matrix.
    if (line->next != nullptr || line->prev != nullptr) return fail(line, "is a rule line with siblings");
    check_node(line, matrix);
  }

  std::unordered_set<const ceq*> seen_;
};

}  // namespace

std::string ceq_check(const ceq* node) {
  if (node == nullptr) return {};
  tree_checker checker;
  // The root is measured against its own parent, so a subtree can be checked where it hangs. Its
  // siblings are not visited.
  checker.check_node(node, node->parent);
  return checker.fault;
}
