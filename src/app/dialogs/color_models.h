#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/settings/ceqn_color.h"
#include "model/settings/ceqn_color_convert.h"

// The colour definition dialog without a window: a colour's name and its values in one of four
// models (mode 0 RGB, 1 CMYK, 2 Gray, 3 Web RGB; the colour model code is mode + 1), the named
// colour of Web RGB values and the automatic name. Values are 0..255 in RGB modes and percentages
// in the others; Gray shows black in value 1 and brightness in value 2.
enum color_mode : int { color_mode_rgb = 0, color_mode_cmyk = 1, color_mode_gray = 2, color_mode_web = 3 };

class color_definition {
 public:
  // A new colour: empty name, RGB 0, 0, 0, Process, overprint Default.
  color_definition();
  // Redefining a colour: its name, model, separation, overprint and values.
  explicit color_definition(const color_unit_t& color);

  int mode() const { return mode_; }
  const std::array<unsigned, 4>& values() const { return values_; }
  const std::string& name() const { return name_; }
  void set_name(std::string_view name) { name_ = name; }
  bool automatic_name() const { return automatic_; }
  int separation_index() const { return separation_index_; }
  int overprint_index() const { return overprint_index_; }
  // The named-colour entry (0 "Custom color") and the alias text of Web RGB mode.
  int named_entry() const { return named_entry_; }
  const std::string& alias_text() const { return alias_text_; }
  // The unit text beside a value field: "%" or "(0xNN)" or empty.
  std::string unit_text(int field) const;
  // The label before a value field, empty for a field the mode hides.
  std::string_view label(int field) const;
  // The preview swatch's colour.
  color_rgb8 preview() const;
  // Which controls take input: separation and overprint keep what the colour came with, so the
  // dialog shows them only; Gray's brightness (value 1) follows its black value.
  struct enables {
    bool separation;
    bool overprint;
    std::array<bool, 4> values;
  };
  enables enabled_controls() const;

  // Switches the mode: the colour the values give now is shown in the new mode.
  void set_mode(int mode);
  // A typed value; false, with the previous value kept, when it is above the field's limit.
  bool set_value(int field, unsigned value);
  // A pick in the named-colour list: its red, green and blue become the values.
  void pick_named(int entry);
  void set_automatic_name(bool on);
  // A colour from the system picker, shown in the current mode.
  void pick_rgb(int r, int g, int b);
  // The colour as the dialog gives it back: model, separation, display colour, overprint, name
  // and components written over the caller's colour (its id, tint and lock stay).
  void read_back(color_unit_t& color) const;

 private:
  void match_named();
  void refresh_name();

  int mode_ = color_mode_rgb;
  std::array<unsigned, 4> values_{};
  std::string name_;
  std::string saved_name_;
  bool automatic_ = false;
  int separation_index_ = 0;
  int overprint_index_ = 0;
  int named_entry_ = 0;
  int last_pick_ = 0;
  std::string alias_text_;
};

// The dialog's mode list (the first entry spelled as the program always did) and its named list.
inline constexpr std::array<std::string_view, 4> color_mode_names = {"RBG", "CMYK", "Gray", "Web (RGB)"};
std::string named_color_entry_text(int entry);
