#include "model/tree/ceq.h"

// Every node of a document is one, a character of a text run one each: the size is most of what
// reading a document takes a byte, which the memory test bounds. The pool's blocks come in steps of 16.
static_assert(sizeof(ceq) <= 96);
// Every painted node holds one: the node and its record stay within 192 bytes.
static_assert(sizeof(ceq) + sizeof(ceq_rare) <= 192);
// The flags share their word with the style: the highest bit lies within their 24.
static_assert(flag_visited < (1u << 24));

std::atomic<std::uint32_t> node_counter = 0;

ceq::ceq(std::int32_t node_kind, std::uint32_t node_subtype, std::uint32_t node_code) {
  init();
  kind = static_cast<std::uint8_t>(node_kind);
  subtype = node_subtype;
  code = node_code;
}

ceq::~ceq() = default;

ceq_ptr ceq::create(std::int32_t node_kind, std::uint32_t node_subtype, std::uint32_t node_code) {
  return ceq_ptr(new ceq(node_kind, node_subtype, node_code));
}

std::int32_t ceq::id() const {
  ceq_rare& record = records_.make_rare();
  if (!record.has_id) {
    record.id = static_cast<std::int32_t>(node_counter.fetch_add(1, std::memory_order_relaxed));
    record.has_id = true;
  }
  return record.id;
}

void ceq::swap_info(ceq& other) noexcept {
  std::unique_ptr<ceq_info> mine = records_.take_info();
  records_.set_info(other.records_.take_info());
  other.records_.set_info(std::move(mine));
}

ceq_records::~ceq_records() {
  if (ceq_rare* const record = rare()) {
    delete record;
  } else {
    delete info();
  }
}

ceq_rare& ceq_records::make_rare() {
  if (ceq_rare* const record = rare()) return *record;
  auto record = std::make_unique<ceq_rare>();
  record->info.reset(info());
  bits_ = reinterpret_cast<std::uintptr_t>(record.release()) | rare_bit;
  return *rare();
}

void ceq_records::set_info(std::unique_ptr<ceq_info> record) noexcept {
  if (ceq_rare* const rare_record = rare()) {
    rare_record->info = std::move(record);
    return;
  }
  delete info();
  bits_ = reinterpret_cast<std::uintptr_t>(record.release());
}

std::unique_ptr<ceq_info> ceq_records::take_info() noexcept {
  if (ceq_rare* const record = rare()) return std::move(record->info);
  std::unique_ptr<ceq_info> record(info());
  bits_ = 0;
  return record;
}

void ceq::init() {
  kind = 0;
  subtype = 0;
  style = 0;
  level = 0;
  code = 0;
  set_info(nullptr);
  baseline = 0;
  flags = flag_new | flag_changed;
  next = nullptr;
  prev = nullptr;
  parent = nullptr;
  child = nullptr;
  if (ceq_rare* const record = rare()) {
    record->value = 0;
    record->color = 0;
    record->back_color = 0;
    record->amount = 0.0f;
    record->next_accent = nullptr;
    record->has_id = false;
  }
}

void ceq::reset_format(std::uint32_t new_level) {
  constexpr std::uint32_t dropped = flag_explicit_level | flag_explicit_style | flag_explicit_class |
                                    flag_explicit_face | flag_explicit_point_size |
                                    flag_explicit_font_style | flag_laid_out | flag_drawn |
                                    flag_explicit_other;
  set_value(0);
  set_amount(0.0f);
  level = static_cast<std::uint8_t>(new_level);
  const bool keeps_style = (style & style_kept_on_reset) != 0;
  if (!keeps_style) {
    style = 0;
    change_text([](mychar& plain) {
      plain.face.clear();
      plain.style = 0;
    });
  }
  flags = (flags & ~dropped) | flag_new | flag_changed;
  if (keeps_style) flags |= flag_explicit_style;
}

