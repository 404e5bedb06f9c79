/*
 * Keeps one counted record per distinct value in a process-wide table. Holding a new value looks
 * it up under the table's lock, takes a share of the record found or inserts a fresh one, and then
 * gives up the old record. Copies raise the count without the lock, since their source already
 * holds a share; letting go takes the lock only for what looks like the last share.
 */
#include "core/shared_mychar.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace {

using record = shared_mychar::record;

// Bearing, descent, leading and glyph box are left out: values differing there alone share a hash
// and are told apart by same. A field mixed in here must also be compared by same, or equal values
// could miss each other.
std::size_t hash_of(const mychar& c) noexcept {
  std::size_t h = std::hash<std::string_view>()(c.face.view());
  const auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 0x100000001B3ull; };
  mix(c.code);
  mix(static_cast<std::uint32_t>(c.style));
  mix(std::bit_cast<std::uint32_t>(c.size()));
  mix(static_cast<std::uint32_t>(c.ascent));
  mix(static_cast<std::uint32_t>(c.advance));
  return h;
}

struct record_hash {
  using is_transparent = void;
  std::size_t operator()(const record* r) const noexcept { return hash_of(r->value); }
  std::size_t operator()(const mychar& c) const noexcept { return hash_of(c); }
};

struct record_equal {
  using is_transparent = void;
  static const mychar& value_of(const record* r) noexcept { return r->value; }
  static const mychar& value_of(const mychar& c) noexcept { return c; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const noexcept {
    return shared_mychar::same(value_of(a), value_of(b));
  }
};

struct table {
  std::mutex lock;
  std::unordered_set<record*, record_hash, record_equal> records;
};

// Never destroyed: nodes of static trees may let go of their records after the statics are gone.
table& the_table() {
  static table* const t = new table;
  return *t;
}

}  // namespace

constinit shared_mychar::record shared_mychar::default_record_;

shared_mychar::shared_mychar(const shared_mychar& other) noexcept : record_(other.record_) {
  if (record_ != &default_record_) record_->holders.fetch_add(1, std::memory_order_relaxed);
}

shared_mychar& shared_mychar::operator=(const shared_mychar& other) noexcept {
  // Counted before the release, so that assigning an object to itself cannot free the record it is
  // about to keep.
  if (other.record_ != &default_record_) other.record_->holders.fetch_add(1, std::memory_order_relaxed);
  release();
  record_ = other.record_;
  return *this;
}

shared_mychar& shared_mychar::operator=(shared_mychar&& other) noexcept {
  if (this != &other) {
    release();
    record_ = std::exchange(other.record_, &default_record_);
  }
  return *this;
}

void shared_mychar::hold(const mychar& value) {
  if (same(default_record_.value, value)) {
    release();
    return;
  }
  record* found = nullptr;
  {
    table& t = the_table();
    const std::lock_guard<std::mutex> held(t.lock);
    const auto at = t.records.find(value);
    if (at != t.records.end()) {
      found = *at;
      found->holders.fetch_add(1, std::memory_order_relaxed);
    } else {
      auto fresh = std::make_unique<record>(value);
      // The unique_ptr still owns the record here, so an insert that throws frees it.
      t.records.insert(fresh.get());
      found = fresh.release();
    }
  }
  // Waits until the lock is dropped: release may take the same mutex, which a thread cannot lock
  // twice.
  release();
  record_ = found;
}

void shared_mychar::clear() noexcept { release(); }

void shared_mychar::release() noexcept {
  record* const r = record_;
  if (r == &default_record_) return;
  record_ = &default_record_;
  std::uint32_t holders = r->holders.load(std::memory_order_relaxed);
  while (holders > 1) {
    // Release: this holder's reads of the value happen before whoever frees the record.
    if (r->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_release,
                                         std::memory_order_relaxed)) {
      return;
    }
  }
  table& t = the_table();
  const std::lock_guard<std::mutex> held(t.lock);
  // Between the read of 1 and getting the lock, hold may have found the record and raised it to 2;
  // the subtraction then returns 2 and the record stays.
  if (r->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Erasing hashes the record's value, so it has to come before the delete.
  t.records.erase(r);
  delete r;
}
