#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "core/myvm.h"

// Red-black tree of pointer values ordered by a comparison function, with top-down insertion.
// Nodes come from `global_vm`. The header node's value is never compared: the root hangs on its
// left link.
template <typename T>
class myrbtree {
  static_assert(std::is_pointer_v<T>, "the tree holds pointers; a null key is never stored");

 public:
  using compare_fn = short (*)(T, T);
  using free_fn = void (*)(T);

  struct node {
    std::uint8_t colour;  // 0 black, 1 red
    T value;
    node* left;
    node* right;
  };
  static constexpr std::uint8_t black = 0;
  static constexpr std::uint8_t red = 1;

  // free_value, when set, is called on each non-null value when the tree is cleared.
  myrbtree(compare_fn compare, free_fn free_value) : compare_(compare), free_value_(free_value) {
    header_ = make_node(nullptr);
  }
  myrbtree(const myrbtree&) = delete;
  myrbtree& operator=(const myrbtree&) = delete;
  virtual ~myrbtree() { clear(); }

  // False when an equal value is already stored, or after clear without reset.
  bool insert(T value) {
    if (header_ == nullptr || value == nullptr) return false;
    descent d{header_, header_, header_};
    for (node* x = header_->left; x != nullptr;) {
      if (compare_(value, x->value) == 0) return false;
      if (is_red(x->left) && is_red(x->right)) {
        x->left->colour = black;
        x->right->colour = black;
        x = split(value, x, d);
      }
      d.gg = d.g;
      d.g = d.p;
      d.p = x;
      x = goes_left(value, x) ? x->left : x->right;
    }
    node* const fresh = make_node(value);
    if (goes_left(value, d.p)) {
      d.p->left = fresh;
    } else {
      d.p->right = fresh;
    }
    split(value, fresh, d);
    return true;
  }

  // *out is the stored value comparing equal to key, or null.
  bool find(T key, T* out) const {
    if (out != nullptr) *out = nullptr;
    if (key == nullptr || header_ == nullptr) return false;
    for (const node* x = header_->left; x != nullptr;) {
      const short order = compare_(key, x->value);
      if (order == 0) {
        if (out != nullptr) *out = x->value;
        return true;
      }
      x = order < 0 ? x->left : x->right;
    }
    return false;
  }

  // Frees every node, the header included; insert then needs reset.
  void clear() noexcept {
    if (header_ == nullptr) return;
    free_subtree(header_->left);
    global_vm.free(header_);
    header_ = nullptr;
  }

  // Starts again with an empty tree.
  void reset() {
    clear();
    header_ = make_node(nullptr);
  }

  const node* root() const noexcept { return header_ == nullptr ? nullptr : header_->left; }

 private:
  struct descent {
    node* p;
    node* g;
    node* gg;
  };

  static bool is_red(const node* n) noexcept { return n != nullptr && n->colour == red; }

  static node* make_node(T value) {
    void* const block = global_vm.alloc(sizeof(node));
    return new (block) node{black, value, nullptr, nullptr};
  }

  // The header passes to its left link.
  bool goes_left(T value, const node* y) const { return y == header_ || compare_(value, y->value) < 0; }

  // Makes x red; when its parent is red too, rotates the red pair up and answers the node that
  // came up. The root ends black.
  node* split(T value, node* x, descent& d) {
    x->colour = red;
    if (is_red(d.p)) {
      d.g->colour = red;
      if (goes_left(value, d.g) != goes_left(value, d.p)) d.p = rotate(value, d.g);
      x = rotate(value, d.gg);
      x->colour = black;
    }
    header_->left->colour = black;
    return x;
  }

  // Rotates y's child on value's side, bringing up that child's child on value's side.
  node* rotate(T value, node* y) {
    node* const c = goes_left(value, y) ? y->left : y->right;
    node* gc;
    if (goes_left(value, c)) {
      gc = c->left;
      c->left = gc->right;
      gc->right = c;
    } else {
      gc = c->right;
      c->right = gc->left;
      gc->left = c;
    }
    if (goes_left(value, y)) {
      y->left = gc;
    } else {
      y->right = gc;
    }
    return gc;
  }

  void free_subtree(node* n) noexcept {
    if (n == nullptr) return;
    free_subtree(n->left);
    free_subtree(n->right);
    if (free_value_ != nullptr && n->value != nullptr) free_value_(n->value);
    global_vm.free(n);
  }

  node* header_;
  compare_fn compare_;
  free_fn free_value_;
};
