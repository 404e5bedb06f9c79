/*
 * Sets up what one run of the tool needs in place of interactive services. The constructor loads
 * the settings, picks the font engine and the clock, then hands them all to the override. Messages
 * shown through the prompt go to the error stream and are answered at once, so they do not wait
 * for a user.
 */
#include "eqtool_services.h"

#include "platform/codepage.h"

platform::message_answer stream_prompt::show(std::string_view text, platform::message_buttons buttons,
                                             platform::message_icon /*icon*/) {
  err_ << "eqtool: " << platform::to_utf8(text) << '\n';
  return buttons == platform::message_buttons::yes_no ? platform::message_answer::yes : platform::message_answer::ok;
}

tool_services::tool_services(tool_fonts fonts, const std::filesystem::path& font_folder,
                             std::optional<std::chrono::system_clock::time_point> fixed_time, std::ostream& err)
    : prompt_(err), fixed_clock_(fixed_time.value_or(std::chrono::system_clock::time_point{})) {
  // Loaded before the font choice, because the fake branch sets check_missing_font itself and a
  // later load could overwrite it.
  state_.settings.load(profile_);
  platform::font_engine* engine = &fake_fonts_;
  if (fonts == tool_fonts::real) {
    real_fonts_ = std::make_unique<platform::freetype_font_engine>(font_folder);
    engine = real_fonts_.get();
    platform::freetype_font_engine* const real = real_fonts_.get();
    state_.installed_fonts.assign_on_first_need(
        [real] { return real->installed_font_families(); },
        [real](std::string_view family) { return real->own_faces().has_family(family); });
  } else {
    // Fake metrics stand in for every face: no face is missing. Every run's fake engine lists the
    // same families, so the list is made once and shared; nothing changes a list once assigned.
    static const platform::installed_font_list fake_families = [] {
      platform::installed_font_list list;
      list.assign(platform::fake_font_engine().installed_font_families());
      return list;
    }();
    state_.settings.check_missing_font = 0;
    state_.installed_fonts = fake_families;
  }
  platform::clock& clock = fixed_time ? static_cast<platform::clock&>(fixed_clock_) : system_clock_;
  // Built last, once the services it takes exist. As the last member declared it is also destroyed
  // first, before the objects handed to it.
  override_ = std::make_unique<platform::services_override>(
      platform::services(profile_, prompt_, clock, folders_, state_, *engine));
}
