#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "platform/app_state.h"
#include "platform/fake_font_engine.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

namespace stretchy_test {

using owned_tree = ceq_ptr;

// A template node holding a content box followed by a stretchy symbol, as a template's layout
// hands them to the symbol's size routine.
inline owned_tree template_holding(ceq* content, ceq* symbol) {
  owned_tree parent(ceq::create(kind_template, 0, 0));
  parent->child = content;
  content->parent = parent.get();
  content->next = symbol;
  symbol->prev = content;
  symbol->parent = parent.get();
  return parent;
}

// The fixed-metrics engine, with some glyphs of some faces given their own pixel metrics at
// every size.
class stub_font_engine final : public platform::font_engine {
 public:
  void set(const std::string& face, char32_t code, platform::glyph_metrics metrics) { glyphs_[{face, code}] = metrics; }

  std::optional<platform::font_metrics> text_metrics(const platform::font_description& font) override {
    return fake_.text_metrics(font);
  }
  std::optional<platform::glyph_metrics> glyph(const platform::font_description& font, char32_t code) override {
    const auto found = glyphs_.find({font.face, code});
    if (found != glyphs_.end()) return found->second;
    return fake_.glyph(font, code);
  }
  std::vector<std::string> installed_font_families() override { return fake_.installed_font_families(); }

 private:
  platform::fake_font_engine fake_;
  std::map<std::pair<std::string, char32_t>, platform::glyph_metrics> glyphs_;
};

// Test doubles for every service, with the stub engine, installed for the object's lifetime.
struct installed_services {
  stub_font_engine fonts;
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state;
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts}};
};

// advance, ink origin (x, y above the baseline), ink width and height, in pixels.
inline platform::glyph_metrics glyph(int advance, int origin_x, int origin_y, int width, int height) {
  return platform::glyph_metrics{advance, origin_x, origin_y, width, height};
}

}  // namespace stretchy_test
