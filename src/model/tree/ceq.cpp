#include "model/tree/ceq.h"

// Every node of a document is one, a character of a text run one each: the size is most of what
// reading a document takes a byte, which the memory test bounds. The pool's blocks come in steps of 16.
static_assert(sizeof(ceq) <= 112);
// Every painted node holds one: the node and its record stay within 256 bytes.
static_assert(sizeof(ceq_rare) <= 80);

std::atomic<std::uint32_t> node_counter = 0;

ceq::ceq(std::int32_t node_kind, std::uint32_t node_subtype, std::uint32_t node_code) {
  init();
  kind = static_cast<std::int16_t>(node_kind);
  subtype = node_subtype;
  code = node_code;
}

ceq::~ceq() = default;

ceq_ptr ceq::create(std::int32_t node_kind, std::uint32_t node_subtype, std::uint32_t node_code) {
  return ceq_ptr(new ceq(node_kind, node_subtype, node_code));
}

const ceq_drawn& ceq::drawn() const {
  static const ceq_drawn never_drawn;
  // A record no paint has filled holds the defaults as well.
  return rare_ != nullptr ? rare_->drawn : never_drawn;
}

ceq_drawn& ceq::record_drawn() {
  ceq_drawn& record = rare().drawn;
  record.recorded = true;
  return record;
}

ceq_rare& ceq::rare() {
  if (rare_ == nullptr) rare_ = std::make_unique<ceq_rare>();
  return *rare_;
}

void ceq::init() {
  kind = 0;
  subtype = 0;
  style = 0;
  level = 0;
  code = 0;
  info.reset();
  baseline = 0;
  flags = flag_new | flag_changed;
  next = nullptr;
  prev = nullptr;
  parent = nullptr;
  child = nullptr;
  if (rare_ != nullptr) {
    rare_->value = 0;
    rare_->color = 0;
    rare_->back_color = 0;
    rare_->amount = 0.0f;
    rare_->next_accent = nullptr;
  }
  id = static_cast<std::int32_t>(node_counter.fetch_add(1, std::memory_order_relaxed));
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

