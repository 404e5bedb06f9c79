#pragma once

#include <cstdint>
#include <memory>

#include "model/tree/ceq_free.h"
#include "model/tree/cinfo.h"

class ceq;

// Records of what one Delete or Backspace step removed. What is out of the tree is held by the
// record's owning field, which undo and redo move into and out of the tree; raw fields are links.

// Elements removed from one box; the removed nodes stay linked to each other in document order.
class cdelete_normal_info final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* box = nullptr;
  ceq* before = nullptr;  // left of the removed run, null at the box start
  ceq* newest = nullptr;  // removed last
  ceq_ptr leftmost;       // the removed run while done
  ceq* rightmost = nullptr;
};

// A line joined to its neighbour in a multibox that keeps two or more lines.
class cdelete_multibox_to_multibox_info final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* line = nullptr;   // received the joined content
  ceq_ptr removed_line;  // taken out, while done
  ceq* joint = nullptr;  // left of the joint, null when the receiving line was empty
};

// The two lines of a multibox joined into a new box that took the multibox's place.
class cdelete_multibox_to_box_info final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* multibox = nullptr;
  ceq* box = nullptr;
  ceq* joint = nullptr;
  ceq_ptr held;  // the one of the two out of the tree: the multibox while done, the box while undone
};

// The most recent accent detached from a character.
class cdelete_accent_info final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* character = nullptr;
  ceq_ptr accent;  // while it is off the character
};

// An accent template dissolved: its slot's nodes moved out in front of it.
class cdelete_template_accent_info final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq_ptr template_node;  // taken out, while done
  ceq* box = nullptr;     // held the template
  ceq* before = nullptr;  // left of the template, null at the box start
  ceq* first = nullptr;   // first node moved out of the slot, null for an empty slot
  ceq* last = nullptr;
};

// The one deletion record a Delete or Backspace command keeps, with its kind.
class ceqn_delete_info {
 public:
  enum : std::int32_t {
    kind_none = 0,
    kind_normal = 1,
    kind_multibox_to_multibox = 2,
    kind_multibox_to_box = 3,
    kind_accent = 4,
    kind_template_accent = 5,
  };

  cdelete_normal_info& set_normal() { return set<cdelete_normal_info>(kind_normal); }
  cdelete_multibox_to_multibox_info& set_multibox_to_multibox() {
    return set<cdelete_multibox_to_multibox_info>(kind_multibox_to_multibox);
  }
  cdelete_multibox_to_box_info& set_multibox_to_box() { return set<cdelete_multibox_to_box_info>(kind_multibox_to_box); }
  cdelete_accent_info& set_accent() { return set<cdelete_accent_info>(kind_accent); }
  cdelete_template_accent_info& set_template_accent() {
    return set<cdelete_template_accent_info>(kind_template_accent);
  }

  std::int32_t kind() const { return kind_; }
  ceq_info* record() const { return record_.get(); }
  // The record as its class; only for the kind that made it.
  template <class T>
  T& as() const {
    return static_cast<T&>(*record_);
  }

 private:
  template <class T>
  T& set(std::int32_t kind) {
    auto record = std::make_unique<T>();
    T& fields = *record;
    record_ = std::move(record);
    kind_ = kind;
    return fields;
  }

  std::int32_t kind_ = kind_none;
  std::unique_ptr<ceq_info> record_;
};
