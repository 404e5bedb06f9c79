#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>

// The values made last for their keys, shared by every thread: the most recently used ones are
// kept, up to a total weight. A value weighs what `weight` says of it (one when no function is
// given, so the capacity is a count); the value made last is kept even when it alone weighs more.
// A value is made outside the lock, so two threads may both make one.
template <typename Key, typename Value>
class recent_values {
 public:
  using weight_function = std::size_t (*)(const Key&, const Value&);

  explicit recent_values(std::size_t capacity, weight_function weight = nullptr)
      : capacity_(capacity), weight_(weight) {}
  recent_values(const recent_values&) = delete;
  recent_values& operator=(const recent_values&) = delete;

  // The value kept for the key, or the one `make` gives (a shared pointer), kept unless null.
  template <typename Make>
  std::shared_ptr<const Value> find_or_make(const Key& key, Make make) {
    {
      const std::lock_guard lock(mutex_);
      const auto found = std::find_if(kept_.begin(), kept_.end(), [&key](const entry& e) { return e.key == key; });
      if (found != kept_.end()) {
        std::rotate(kept_.begin(), found, std::next(found));
        return kept_.front().value;
      }
    }
    std::shared_ptr<const Value> made = make();
    if (made == nullptr) return nullptr;
    const std::size_t weight = weight_ == nullptr ? 1 : weight_(key, *made);
    const std::lock_guard lock(mutex_);
    kept_.push_front(entry{key, made, weight});
    total_ += weight;
    while (total_ > capacity_ && kept_.size() > 1) {
      total_ -= kept_.back().weight;
      kept_.pop_back();
    }
    return made;
  }

 private:
  struct entry {
    Key key;
    std::shared_ptr<const Value> value;
    std::size_t weight;
  };

  std::mutex mutex_;
  std::deque<entry> kept_;
  std::size_t total_ = 0;
  std::size_t capacity_;
  weight_function weight_;
};
