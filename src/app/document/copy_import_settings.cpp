/*
 * Applies parsed settings to an equation while letting the caller hold back its spacings, styles
 * or sizes. The tables to be kept are saved first, apply_settings then runs on the whole equation,
 * and the saved entries are written back over the result. Colours are handled separately, by a
 * merge at the end.
 */
#include "app/document/copy_import_settings.h"

#include <array>
#include <cstddef>

#include "model/tree/ceqn.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_color_merge.h"
#include "model/settings/ceqn_settings.h"

namespace {

// A table of the equation that the copy leaves as it was.
template <typename Entry, std::size_t count, typename Get, typename Set>
class kept_table {
 public:
  // When keep is false, both loops stop before their first step, so the object saves and restores
  // nothing.
  kept_table(bool keep, ceqn& equation, Get get, Set set) : keep_(keep), equation_(equation), set_(set) {
    for (std::size_t i = 0; keep_ && i < count; ++i) entries_[i] = (equation.*get)(static_cast<std::int32_t>(i));
  }
  void restore() {
    for (std::size_t i = 0; keep_ && i < count; ++i) (equation_.*set_)(static_cast<std::int32_t>(i), entries_[i]);
  }

 private:
  bool keep_;
  ceqn& equation_;
  Set set_;
  std::array<Entry, count> entries_{};
};

template <typename Entry, std::size_t count, typename Get, typename Set>
kept_table<Entry, count, Get, Set> keep(bool keep, ceqn& equation, Get get, Set set) {
  return kept_table<Entry, count, Get, Set>(keep, equation, get, set);
}

}  // namespace

bool copy_import_settings(ceqn& equation, const ceqn_settings& parsed, std::uint32_t parts) {
  // The three copies must be taken before apply_settings. With parts 0x00F0 the styles come from
  // the parsed settings, while spacings and sizes get their old entries back.
  auto spacings = keep<cunit, ceqn_table::spacing_count>((parts & import_spacings) == 0, equation, &ceqn::spacing,
                                                          &ceqn::set_spacing);
  auto styles = keep<ceqn_style, ceqn_table::style_count>((parts & import_styles) == 0, equation, &ceqn::style,
                                                           &ceqn::set_style);
  auto sizes = keep<cunit, ceqn_table::size_count>((parts & import_sizes) == 0, equation, &ceqn::size_entry,
                                                    &ceqn::set_size_entry);
  equation.apply_settings(parsed);
  spacings.restore();
  styles.restore();
  sizes.restore();
  if ((parts & import_colors) != 0) {
    copy_colors_from(equation.colors, parsed.colors, current_user_default_color());
  }
  return true;
}
