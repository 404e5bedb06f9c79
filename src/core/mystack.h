#pragma once

#include <cstddef>

#include "core/myarray.h"

// Stack of plain values; top and pop on an empty stack throw the unsigned code 6.
template <typename T>
class mystack : public myarray<T> {
 public:
  static constexpr unsigned long empty_stack = 6;

  bool push(const T& value) { return this->append(value); }

  T top() const {
    T value{};
    if (!this->get(last_index(), &value)) throw empty_stack;
    return value;
  }

  T pop() {
    const T value = top();
    this->remove(last_index(), 1);
    return value;
  }

 private:
  // Past the end (and so refused by get) when the stack is empty.
  std::size_t last_index() const noexcept { return this->count() == 0 ? 0 : this->count() - 1; }
};
