/*
 * Collects what an equation tree draws into an ordered set. collect() walks a subtree, children
 * before their parent, and hands each drawing node with its absolute box to add(). There the item
 * either enters the tree or joins the chain of an item that eps_item_compare() finds equal. Node
 * boxes are shifted in place during the walk, so other code must not rely on them until the
 * outermost call returns.
 */
#include "pictures/eps/epsf_items.h"

#include <new>

#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"

namespace {

// Deleting the item held by the tree also frees its chain, through the item's destructor.
void free_item(epsf_t* item) { delete item; }

// Gives 0 when neither value is smaller, which lets the comparison below fall through to its next
// criterion.
template <typename T>
short order(T a, T b) {
  if (a < b) return -1;
  return a > b ? 1 : 0;
}

// Edges count as inside, so boxes that share a side can still contain one another; two opposite
// corners decide it.
bool contains(const myrect& outer, const myrect& inner) {
  const auto holds = [&outer](std::int32_t x, std::int32_t y) {
    return x >= outer.left && x <= outer.right && y >= outer.top && y <= outer.bottom;
  };
  return holds(inner.left, inner.top) && holds(inner.right, inner.bottom);
}

// The absolute box of a node for the duration of a collecting call.
class absolute_box {
 public:
  // The parent's box must already be absolute. With parent left 100, nudge 3 and a box from 5 to
  // 15, the box becomes 108 to 118. The shift is stored so that the destructor takes back exactly
  // the same amount.
  absolute_box(ceq* node, const myrect& parent) : node_(node), dx_(parent.left + node->nudge().x),
                                                  dy_(parent.top + node->nudge().y) {
    node_->box.offset(dx_, dy_);
  }
  ~absolute_box() { node_->box.offset(-dx_, -dy_); }
  absolute_box(const absolute_box&) = delete;
  absolute_box& operator=(const absolute_box&) = delete;

 private:
  ceq* node_;
  std::int32_t dx_;
  std::int32_t dy_;
};

// Kinds that give an item as leaves; the others contribute through their children or the special
// cases in collect().
bool draws_itself(const ceq* node) {
  switch (node->kind) {
    case kind_box: case kind_char: case kind_accent: case kind_stretchy: case kind_largeop:
    case kind_widesymbol: case kind_integral:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Moving the next link out first leaves the deleted item with an empty link, so its own destructor
// has nothing to unwind.
epsf_t::~epsf_t() {
  // Unlinks the chain one item at a time so that a long chain cannot exhaust the stack.
  std::unique_ptr<epsf_t> rest = std::move(next);
  while (rest != nullptr) rest = std::move(rest->next);
}

short eps_item_compare(epsf_t* a, epsf_t* b) {
  if (a->node == nullptr || b->node == nullptr) return -1;
  const ceq& p = *a->node;
  const ceq& q = *b->node;
  if (const short o = order<std::uint32_t>(static_cast<std::uint32_t>(p.kind), static_cast<std::uint32_t>(q.kind))) return o;
  if (const short o = order(p.nudge().x, q.nudge().x)) return o;
  if (const short o = order(p.nudge().y, q.nudge().y)) return o;
  if (const short o = order(p.subtype, q.subtype)) return o;
  if (const short o = order(p.size_index(), q.size_index())) return o;
  // Only the low byte of the style separates items; higher bits are ignored.
  if (const short o = order(p.style & 0xFFu, q.style & 0xFFu)) return o;
  if (const short o = order(static_cast<std::uint32_t>(p.value()), static_cast<std::uint32_t>(q.value()))) return o;
  // Reduced to its sign, since the magnitude of a string comparison need not fit a short.
  if (const int c = a->face.compare(b->face)) return c < 0 ? -1 : 1;
  if (const short o = order(a->point_size, b->point_size)) return o;
  if (const short o = order(a->font_style, b->font_style)) return o;
  if (const short o = order(p.color(), q.color())) return o;
  // For these kinds the place matters too: a box inside another sorts after it. Other kinds end at
  // 0 here, so the same character at two places shares a chain.
  if (p.kind == kind_box || p.kind == kind_template || p.kind == kind_stretchy) {
    if (contains(b->box, a->box)) return 1;
    if (contains(a->box, b->box)) return -1;
    if (const short o = order(a->box.left, b->box.left)) return o;
    if (const short o = order(a->box.top, b->box.top)) return o;
    // Negated, so the larger background value comes first.
    if (const short o = order(p.back_color(), q.back_color())) return static_cast<short>(-o);
  }
  return 0;
}

eps_item_tree::eps_item_tree() : tree_(&eps_item_compare, &free_item) {}

bool eps_item_tree::add(const ceqn& eqn, ceq* node, const myrect& box) {
  auto item = std::make_unique<epsf_t>();
  item->node = node;
  item->box = box;
  mystring face;
  eqn.node_font_name(node, face);
  item->face.assign(face.view());
  item->point_size = node->text().size();
  item->font_style = static_cast<std::uint32_t>(node->text().style);
  epsf_t* found = nullptr;
  if (tree_.find(item.get(), &found) && found != nullptr) {
    // A single item has no last, so it is its own tail. On the third equal item the tail is the
    // second, whose next then takes the third.
    epsf_t* const tail = found->last != nullptr ? found->last : found;
    // Must precede the move below, which empties item.
    found->last = item.get();
    tail->next = std::move(item);
    return true;
  }
  // The tree takes over the raw pointer if the insertion succeeds; otherwise it is deleted here.
  epsf_t* const fresh = item.release();
  if (!tree_.insert(fresh)) {
    delete fresh;
    return false;
  }
  return true;
}

bool eps_item_tree::collect(const ceqn& eqn, ceq* node, const myrect& parent_box) {
  if (node == nullptr) return false;
  // Lives until the function returns, so early returns restore the box as well.
  const absolute_box absolute(node, parent_box);
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    if (!collect(eqn, child, node->box)) return false;
  }
  if (node->kind == kind_box && node->child != nullptr) return add(eqn, node, node->box);
  if (node->kind == kind_template) {
    if (node->subtype == template_matrix) {
      const auto* const matrix = ceq_info_as<cinfo_matrix>(node);
      if (matrix == nullptr) return true;
      bool added = true;
      // Two passes add the vertical lines first, then the horizontal ones.
      for (const bool vertical : {true, false}) {
        matrix->for_each_run([&](bool horizontal, int, std::int32_t, std::int32_t, ceq* line) {
          // The callback cannot stop the walk, so after a failure the remaining runs are skipped
          // here.
          if (horizontal == vertical || !added) return;
          myrect box = line->box;
          box.offset(node->box.left, node->box.top);
          added = add(eqn, line, box);
        });
      }
      return added;
    }
    // The second child carries the background colour; with colour 0 the template adds no item of
    // its own.
    const ceq* const frame = node->child != nullptr ? node->child->next : nullptr;
    if (node->subtype == template_box && frame != nullptr && frame->back_color() != 0) return add(eqn, node, node->box);
    return true;
  }
  if (node->child != nullptr || !draws_itself(node)) return true;
  if (node->kind == kind_char) {
    if (const auto* const chr = ceq_info_as<cinfo_char>(node)) {
      // Attached accents hang on the character's info, not in the child list, and are relative to
      // the character's box, which is absolute by now.
      for (ceq* accent = chr->first_attached; accent != nullptr; accent = accent->next_accent()) {
        myrect box = accent->box;
        box.offset(node->box.left + accent->nudge().x, node->box.top + accent->nudge().y);
        if (!add(eqn, accent, box)) return false;
      }
    }
  }
  return add(eqn, node, node->box);
}
