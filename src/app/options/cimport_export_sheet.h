#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/settings/cimport_export_options.h"
#include "platform/profile.h"

// The Import/Export Options sheet without its window: the working copy of the option values and
// the three folder settings, and the rules of its lists. The window shows the rows below and
// hands the user's choices back here; nothing reaches the options record before accept().
class CImportExportSheet {
 public:
  enum page : int { general = 0, mathml = 1, tex = 2, mathtype = 3, asciimath = 4, speech = 5, paths = 6 };
  static constexpr std::array<std::string_view, 7> page_titles = {
      "General", "MathML", " TeX", "MathType", "AsciiMath", "Speech", "Paths",
  };
  static constexpr std::string_view caption = "Import/Export Options";

  // A check box of a page and the flag it edits.
  struct check_row {
    int page;
    std::string_view text;
    std::variant<int ImpExpOptionValues::*, short ImpExpOptionValues::*> member;
    bool always_disabled = false;
  };
  // A drop-down list whose index is the stored value.
  struct list_row {
    int page;
    std::string_view label;
    short ImpExpOptionValues::*member;
    std::span<const std::string_view> entries;
  };
  // A control that counts only while a switch has one value: it is disabled otherwise, and a check
  // box that `clears` is cleared then.
  struct enable_row {
    std::variant<int ImpExpOptionValues::*, short ImpExpOptionValues::*, std::string ImpExpOptionValues::*> control;
    std::variant<int ImpExpOptionValues::*, short ImpExpOptionValues::*> switch_member;
    int enabling_value;
    bool clears = false;
  };
  static std::span<const check_row> check_rows();
  static std::span<const list_row> list_rows();
  static std::span<const enable_row> enable_rows();
  // Whether the row's switch enables its control.
  static bool enabled(const enable_row& row, const ImpExpOptionValues& values);
  // Clears the check boxes the switches disable.
  static void follow_switches(ImpExpOptionValues& values);

  explicit CImportExportSheet(const CImportExportOptions& record);

  ImpExpOptionValues& values() { return values_; }
  ImpExpOptionValues GetValues() const { return values_; }
  int GetUseDefaultPathSaveAs() const { return use_path_[0]; }
  std::string GetDefaultPathSaveAs() const { return path_[0]; }
  int GetUseDefaultPathConvert() const { return use_path_[1]; }
  std::string GetDefaultPathConvert() const { return path_[1]; }
  int GetUseDefaultPathStyleSet() const { return use_path_[2]; }
  std::string GetDefaultPathStyleSet() const { return path_[2]; }
  // The Paths page's three groups: 0 Save As, 1 batch conversion, 2 style sets.
  int& use_path(int group) { return use_path_.at(static_cast<std::size_t>(group)); }
  std::string& path(int group) { return path_.at(static_cast<std::size_t>(group)); }

  // Factory Setting: every value to its factory value and the three folder flags off; the
  // folder texts stay.
  void factory_setting();
  // OK: the values, flags and folders into the options record.
  void accept(CImportExportOptions& record) const;

 private:
  ImpExpOptionValues values_;
  std::array<int, 3> use_path_{};
  std::array<std::string, 3> path_;
};

// The picture rates of the General page ("DIVevedav" "CopyRate" and "ExportRate", percent).
inline constexpr int default_copy_rate = 100;
inline constexpr int default_export_rate = 200;
struct rate_list {
  std::vector<std::string> entries;  // "50%" ... "800%", then the stored value when unlisted
  int selected = 0;
};
// The list for a stored rate: out of 50..800 the default is shown; a value none of the eleven
// entries holds is appended as a twelfth entry and selected.
rate_list make_rate_list(int stored, int default_rate);
// The rate a box's text gives: a trailing "%" dropped, a leading whole number read; text without
// one gives the default silently, a number outside 50..800 the default with `beep` set.
int read_rate(std::string_view text, int default_rate, bool& beep);

// "PNGRes": the entries of the resolution list and their values (0 = no resolution information).
struct png_resolution_entry {
  std::string_view text;
  int dpi;
};
std::span<const png_resolution_entry> png_resolution_entries();
// The entry a stored value selects: its own, "No Resolution info" for 0, else "72 dpi" (also for
// values outside 0..1200).
int png_resolution_index(int stored);
// The value an entry gives; no selection (-1) gives 72.
int png_resolution_value(int index);

// "ClipboardTextIdx": the text list's entries and their stored values (6 is not used).
struct clipboard_text_entry {
  std::string_view text;
  short value;
};
std::span<const clipboard_text_entry> clipboard_text_entries();
// The entry that holds the value, -1 for none.
int clipboard_text_index(short value);
// The value after OK: the selected entry's; without a selection the stored value stays, so an
// unlisted value is never replaced by -1.
short clipboard_text_value(int index, short stored);

// "LaTeXExpPackages": entry i of the package list stands for bit value 2 << i.
inline constexpr std::array<std::string_view, 9> latex_packages = {
    "color.sty", "latexsym.sty", "mathabx.sty", "txfonts.sty", "pxfonts.sty",
    "wasysym.sty", "MnSymbol.sty", "mathdesign.sty", "eurosym.sty",
};
std::vector<bool> package_selection(int mask);
int package_mask(const std::vector<bool>& selected);

// The Speech page's link: choice 2 takes the typed text (at most 127 characters); the other
// choices keep the stored link.
void store_speech_link(ImpExpOptionValues& values, short choice, std::string_view typed);

// The three picture settings the General page writes into "DIVevedav" on OK.
struct picture_settings {
  int copy_rate = default_copy_rate;
  int export_rate = default_export_rate;
  int png_resolution = 72;
};
picture_settings load_picture_settings(const platform::profile& profile);
bool store_picture_settings(platform::profile& profile, const picture_settings& settings);
