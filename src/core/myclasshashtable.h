#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "core/myhash.h"
#include "core/myvm.h"

// Chained hash table from `myhash` keys to T objects, with storage from `global_vm`. Two keys
// are the same when their hashes are equal and the stored key's `equals` accepts the other.
// It starts with 11 buckets and grows to 2n + 1 buckets when a put finds the entry count at the
// threshold (bucket count x 0.75, truncated).
template <typename T>
class myclasshashtable {
 public:
  static constexpr std::uint32_t initial_buckets = 11;
  static constexpr float load_factor = 0.75f;

  // Owned keys and values are deleted when their entry is removed; an object that is both the
  // key and the value of its entry is deleted once.
  myclasshashtable(bool owns_keys, bool owns_values) : owns_keys_(owns_keys), owns_values_(owns_values) {
    buckets_ = allocate_buckets(initial_buckets);
    bucket_count_ = initial_buckets;
    threshold_ = threshold_for(bucket_count_);
  }
  myclasshashtable(const myclasshashtable&) = delete;
  myclasshashtable& operator=(const myclasshashtable&) = delete;
  virtual ~myclasshashtable() {
    clear();
    global_vm.free(buckets_);
  }

  // Copies the key's value to *out.
  bool lookup(const myhash* key, T** out) const {
    const entry* const found = key == nullptr ? nullptr : find(*key);
    if (found != nullptr && out != nullptr) *out = found->value;
    return found != nullptr;
  }

  // Stores value under key and answers the value it replaced (not deleted), or null. A present
  // key keeps its stored key object. A null key or value stores nothing.
  T* put(myhash* key, T* value) {
    if (key == nullptr || value == nullptr) return nullptr;
    if (entry* const found = find(*key); found != nullptr) {
      T* const previous = found->value;
      found->value = value;
      return previous;
    }
    if (entry_count_ >= threshold_) rehash();
    const std::int32_t hash = key->hash();
    void* const block = global_vm.alloc(sizeof(entry));
    entry*& head = buckets_[bucket_of(hash, bucket_count_)];
    head = new (block) entry{hash, key, value, head};
    ++entry_count_;
    return nullptr;
  }

  bool remove(const myhash* key) {
    if (key == nullptr) return false;
    const std::int32_t hash = key->hash();
    for (entry** link = &buckets_[bucket_of(hash, bucket_count_)]; *link != nullptr; link = &(*link)->next) {
      entry* const e = *link;
      if (!same_key(*e, hash, *key)) continue;
      *link = e->next;
      --entry_count_;
      release(e);
      return true;
    }
    return false;
  }

  void clear() noexcept {
    for (std::uint32_t b = 0; b < bucket_count_; ++b) {
      for (entry* e = buckets_[b]; e != nullptr;) {
        entry* const next = e->next;
        release(e);
        e = next;
      }
      buckets_[b] = nullptr;
    }
    entry_count_ = 0;
  }

  // Relinks every entry into 2n + 1 buckets.
  void rehash() {
    const std::uint32_t new_count = 2 * bucket_count_ + 1;
    if (new_count < bucket_count_) return;
    entry** const fresh = allocate_buckets(new_count);
    for (std::uint32_t b = 0; b < bucket_count_; ++b) {
      for (entry* e = buckets_[b]; e != nullptr;) {
        entry* const next = e->next;
        entry*& head = fresh[bucket_of(e->hash, new_count)];
        e->next = head;
        head = e;
        e = next;
      }
    }
    global_vm.free(buckets_);
    buckets_ = fresh;
    bucket_count_ = new_count;
    threshold_ = threshold_for(new_count);
  }

  std::uint32_t bucket_count() const noexcept { return bucket_count_; }
  std::uint32_t entry_count() const noexcept { return entry_count_; }
  std::uint32_t threshold() const noexcept { return threshold_; }

 private:
  struct entry {
    std::int32_t hash;
    myhash* key;
    T* value;
    entry* next;
  };

  static entry** allocate_buckets(std::uint32_t count) {
    auto** const buckets = static_cast<entry**>(global_vm.alloc(count * sizeof(entry*)));
    std::memset(buckets, 0, count * sizeof(entry*));
    return buckets;
  }

  static std::uint32_t threshold_for(std::uint32_t buckets) noexcept {
    return static_cast<std::uint32_t>(static_cast<float>(buckets) * load_factor);
  }

  static std::uint32_t bucket_of(std::int32_t hash, std::uint32_t buckets) noexcept {
    return (static_cast<std::uint32_t>(hash) & 0x7FFFFFFFu) % buckets;
  }

  static bool same_key(const entry& e, std::int32_t hash, const myhash& key) {
    return e.hash == hash && e.key->equals(&key);
  }

  entry* find(const myhash& key) const {
    const std::int32_t hash = key.hash();
    for (entry* e = buckets_[bucket_of(hash, bucket_count_)]; e != nullptr; e = e->next) {
      if (same_key(*e, hash, key)) return e;
    }
    return nullptr;
  }

  static bool is_same_object(const T* value, const myhash* key) noexcept {
    if constexpr (std::is_base_of_v<myhash, T>) {
      return static_cast<const myhash*>(value) == key;
    } else {
      return static_cast<const void*>(value) == static_cast<const void*>(key);
    }
  }

  void release(entry* e) noexcept {
    const bool value_is_key = is_same_object(e->value, e->key);
    if (value_is_key) {
      if (owns_keys_ || owns_values_) delete e->key;
    } else {
      if (owns_values_) delete e->value;
      if (owns_keys_) delete e->key;
    }
    global_vm.free(e);
  }

  entry** buckets_ = nullptr;
  std::uint32_t bucket_count_ = 0;
  std::uint32_t entry_count_ = 0;
  std::uint32_t threshold_ = 0;
  bool owns_keys_;
  bool owns_values_;
};
