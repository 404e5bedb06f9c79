#pragma once

#include "core/mychar.h"

// A measured character held by reference to one record per distinct value: the nodes of a long
// run of one letter share a record instead of keeping 64 bytes each. The records sit in one
// process-wide table, counted by their holders, and the last holder to let go frees its record,
// on whichever thread that is. Empty, it reads as a default mychar.
class shared_mychar {
 public:
  shared_mychar() noexcept = default;
  ~shared_mychar() { release(); }
  shared_mychar(const shared_mychar& other) noexcept;
  shared_mychar& operator=(const shared_mychar& other) noexcept;
  shared_mychar(shared_mychar&& other) noexcept : record_(other.record_) { other.record_ = nullptr; }
  shared_mychar& operator=(shared_mychar&& other) noexcept;

  const mychar& get() const noexcept;
  // Holds the value from now on; a value equal to the one held changes nothing.
  void set(const mychar& value);
  void clear() noexcept;

  // Bit for bit: the sizes and leadings of two equal values print the same.
  static bool same(const mychar& a, const mychar& b) noexcept;

  struct record;

 private:
  void release() noexcept;

  record* record_ = nullptr;
};
