#include "editing/ceqn_editor.h"

#include <string>

#include "editing/ceqn_editor_fonts.h"
#include "model/auto_style.h"
#include "model/ceq_subtree_flags.h"
#include "model/geometry_rects.h"
#include "platform/app_settings.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

constexpr std::uint32_t initial_view_rate = 400;
constexpr std::uint32_t mask_full_layout = flag_new | flag_changed;
constexpr std::uint32_t mask_laid_out_and_drawn = flag_laid_out | flag_drawn;

// The one-time work of the first construction in the process.
bool first_construction_done = false;

}  // namespace

ceqn_editor::ceqn_editor() {
  size_unit = platform::current_services().app_profile.get_int(platform::settings_section, "SizeUnit", 2);
  if (!first_construction_done) {
    check_missing_fonts();
    first_construction_done = true;
  }
  view_rate = initial_view_rate;
  view_options.show_controls = 1;
  view_options.show_empty_slots = 1;
  ceq* const box = ceq::create(kind_box, 0, 0);
  if (box == nullptr) return;
  box->level = 0;
  set_root(box);
  relayout(box);
  apply_auto_styles(box);
  format_stale = 1;
  set_caret(box, nullptr);
  take_format_from(box);
}

ceqn_editor::~ceqn_editor() = default;

void ceqn_editor::set_current_size(float size, bool relative) {
  const float new_size = relative ? format_point_size + size : size;
  if (!(new_size > 0.0f)) return;
  format_point_size = new_size;
}

void ceqn_editor::set_view_rate(std::uint32_t percent) {
  view_rate = percent;
  ceq_set_subtree_flags(root(), mask_full_layout, true);
  ceq_set_subtree_flags(root(), mask_laid_out_and_drawn, false);
  relayout(root());
  update_caret_rects();
}

void ceqn_editor::check_missing_fonts() {
  const platform::services& services = platform::current_services();
  if (services.state.settings.check_missing_font != 1) return;
  const std::string missing = list_missing_fonts(*this, services.state.installed_fonts);
  if (missing.empty()) return;
  platform::message_box_printf<const char*, const char*>(
      "%s  \n\n  %s \n\n", "The following Velmorant fonts are not found.", missing.c_str());
  platform::show_message_box(
      "One or more of required Velmorant fonts are not installed properly.\nPlease install "
      "Velmorant fonts again by using the installer.\n\nMissing font checking can be turned "
      "On/Off from Preferences dialog.\n\n");
}

hide_controls_scope::hide_controls_scope(ceqn_editor& editor)
    : editor_(editor), show_controls_(editor.view_options.show_controls), show_empty_slots_(editor.view_options.show_empty_slots) {
  editor_.view_options.show_controls = 0;
  editor_.view_options.show_empty_slots = 0;
}

hide_controls_scope::~hide_controls_scope() {
  editor_.view_options.show_controls = show_controls_;
  editor_.view_options.show_empty_slots = show_empty_slots_;
}
