/*
 * Drives an equation editor from a text script with one command per line. run_edit_script reads
 * and filters the lines, and script_runner parses each one and calls the editor. Key commands go
 * through the view's key handling under a temporary keyboard state, apart from two shortcuts
 * handled directly, while the other commands call editor methods. A line that cannot be parsed
 * ends the run with its number and reason, but a key the view does not know only writes a note.
 */
#include "editing/edit_script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/ceqn_editor.h"
#include "editing/view_keys.h"
#include "platform/fixed_key_state.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"
#include "model/tree/ceq.h"

namespace {

// The highest group accepted; the error text in run_line states the same range and has to change
// with it.
constexpr int last_insert_group = 17;
constexpr std::uint32_t last_bmp = 0xFFFF;

struct named_key {
  std::string_view name;
  std::int32_t virtual_key;
};

constexpr std::array<named_key, 13> named_keys = {{
    {"Left", platform::vk_left},
    {"Right", platform::vk_right},
    {"Up", platform::vk_up},
    {"Down", platform::vk_down},
    {"Home", platform::vk_home},
    {"End", platform::vk_end},
    {"PageUp", platform::vk_prior},
    {"PageDown", platform::vk_next},
    {"Tab", platform::vk_tab},
    {"BackSpace", platform::vk_back},
    {"Delete", platform::vk_delete},
    {"Return", platform::vk_return},
    {"ISO", platform::vk_iso_extra},  // the extra key of ISO keyboards
}};

// The punctuation keys by their US-layout characters.
constexpr std::string_view punctuation_keys = ";=,-./`[\\]'";
// The order must match punctuation_keys, because a character's index there selects the code here:
// ',' is at index 2 and gives vk_comma.
constexpr std::array<std::int32_t, 11> punctuation_virtual_keys = {
    platform::vk_semicolon, platform::vk_equals,       platform::vk_comma,      platform::vk_minus,
    platform::vk_period,    platform::vk_slash,        platform::vk_grave,      platform::vk_left_bracket,
    platform::vk_backslash, platform::vk_right_bracket, platform::vk_apostrophe};

struct key_press {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;   // the left Alt key
  bool caps = false;  // Caps Lock on
  bool apps = false;  // the Application key held
  std::int32_t virtual_key = 0;
};

// The virtual-key code of a key name; 0 for an unknown name.
std::int32_t virtual_key_of(std::string_view name) {
  for (const named_key& key : named_keys) {
    if (name == key.name) return key.virtual_key;
  }
  if (name.size() != 1) return 0;
  const char c = name[0];
  // Capital letters and digits have virtual-key codes equal to their character codes. Lower-case
  // letters are not accepted, so "a" is an unknown key and "A" is the way to name it.
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  const std::size_t punctuation = punctuation_keys.find(c);
  return punctuation == std::string_view::npos ? 0 : punctuation_virtual_keys[punctuation];
}

// "[MODS+]NAME"; the name may itself be '+'-free punctuation, so the last '+' ends the modifiers.
std::optional<key_press> parse_key(std::string_view text, std::string& error) {
  key_press key;
  // The search starts one character before the end, so a final '+' is never taken as the
  // separator. "ctrl+shift+Left" splits into the modifiers "ctrl+shift" and the name "Left". Texts
  // of one character skip the search, as size() - 2 would wrap.
  const std::size_t split = text.size() > 1 ? text.rfind('+', text.size() - 2) : std::string_view::npos;
  const std::string_view name = split == std::string_view::npos ? text : text.substr(split + 1);
  std::string_view mods = split == std::string_view::npos ? std::string_view{} : text.substr(0, split);
  while (!mods.empty()) {
    const std::size_t plus = mods.find('+');
    const std::string_view mod = mods.substr(0, plus);
    bool* const flag = mod == "ctrl"    ? &key.ctrl
                       : mod == "shift" ? &key.shift
                       : mod == "alt"   ? &key.alt
                       : mod == "caps"  ? &key.caps
                       : mod == "apps"  ? &key.apps
                                        : nullptr;
    // A repeated modifier is refused like an unknown one, so "ctrl+ctrl+A" is an error.
    if (flag == nullptr || *flag) {
      error = "bad modifier \"" + std::string(mod) + "\"";
      return std::nullopt;
    }
    *flag = true;
    mods = plus == std::string_view::npos ? std::string_view{} : mods.substr(plus + 1);
  }
  key.virtual_key = virtual_key_of(name);
  if (key.virtual_key == 0) {
    error = "unknown key \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  return key;
}

// UTF-8 to UTF-16 code units; characters beyond the 16-bit range cannot be typed.
std::optional<std::vector<std::uint16_t>> decode_text(std::string_view text, std::string& error) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a character.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // Also refuses a character cut off by the end of the text, which keeps the loop below inside
    // it.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    // The mask keeps the lead byte's payload bits: E2 82 AC starts with 2, becomes 0x82 after the
    // second byte and 0x20AC after the third.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        error = "the text is not valid UTF-8";
        return std::nullopt;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    // A character must use its shortest form: C0 AF would decode to 0x2F, which fits in one byte.
    // Surrogate values are refused as well, since they are not characters in UTF-8.
    const bool overlong = (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF)) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    // After this test each character fits in one 16-bit unit, so no surrogate pairs are needed.
    if (code > last_bmp) {
      error = "a character beyond U+FFFF cannot be typed";
      return std::nullopt;
    }
    units.push_back(static_cast<std::uint16_t>(code));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return units;
}

// The words are views into the given text and stay valid only as long as it does. Runs of blanks
// and tabs count as one separator, and blanks at the end add no empty word.
std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<int> parse_index(std::string_view word, int last) {
  int value = 0;
  const auto [end, code] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be a number, so "12x" and an empty word fail, and a value too large for
  // int fails through the error code.
  if (code != std::errc() || end != word.data() + word.size() || value < 0 || value > last) return std::nullopt;
  return value;
}

// A refused nudge (no selection) is not an error.
bool run_nudge(ceqn_editor& editor, std::string_view way) {
  if (way == "left") {
    editor.nudge_left();
  } else if (way == "right") {
    editor.nudge_right();
  } else if (way == "up") {
    editor.nudge_up();
  } else if (way == "down") {
    editor.nudge_down();
  } else if (way == "reset") {
    // Sets the offsets to zero outright instead of taking a step, so its effect does not depend on
    // the view rate.
    editor.set_nudge(0, 0);
  } else {
    return false;
  }
  return true;
}

// "LINE.COUNT": the line of the root (0 for a root of one line) and the number of its elements
// left of the position.
bool find_position(const ceqn_editor& editor, std::string_view word, ceq*& box, ceq*& node, std::string& error) {
  const std::size_t dot = word.find('.');
  const std::optional<int> line = dot == std::string_view::npos ? std::nullopt : parse_index(word.substr(0, dot), INT32_MAX);
  // The count is parsed only after a valid line, so the single test of count below covers both
  // halves.
  const std::optional<int> count = line ? parse_index(word.substr(dot + 1), INT32_MAX) : std::nullopt;
  if (!count) {
    error = "a position is LINE.COUNT, as 0.2";
    return false;
  }
  ceq* const root = editor.root();
  box = root != nullptr && root->kind == kind_multibox ? root->child : root;
  for (int i = 0; i < *line && box != nullptr; ++i) box = box->next;
  if (box == nullptr || (root->kind != kind_multibox && *line != 0)) {
    error = "no line " + std::to_string(*line);
    return false;
  }
  // A null node is the position before the first element, so "0.0" is the start of the line and
  // "0.2" ends on its second element.
  node = nullptr;
  for (int i = 0; i < *count; ++i) {
    node = node == nullptr ? box->child : node->next;
    if (node == nullptr) {
      error = "line " + std::to_string(*line) + " has fewer than " + std::to_string(*count) + " elements";
      return false;
    }
  }
  return true;
}

// Selects from one position to another, in one line or across lines of the root.
bool select_range(ceqn_editor& editor, std::string_view from, std::string_view to, std::string& error) {
  ceq* anchor_box = nullptr;
  ceq* anchor_node = nullptr;
  ceq* end_box = nullptr;
  ceq* end_node = nullptr;
  // Both positions are resolved before the editor is touched, so a bad one leaves the caret and
  // selection as they were.
  if (!find_position(editor, from, anchor_box, anchor_node, error) ||
      !find_position(editor, to, end_box, end_node, error)) {
    return false;
  }
  // The caret is set first, so the selection fields written below have the last word.
  editor.set_caret(end_box, end_node);
  editor.sel_anchor_box = anchor_box;
  editor.sel_anchor_node = anchor_node;
  editor.sel_end_box = end_box;
  editor.sel_end_node = end_node;
  // Two equal positions select nothing and just place the caret.
  editor.has_selection = anchor_box != end_box || anchor_node != end_node ? 1 : 0;
  return true;
}

class script_runner {
 public:
  // Only references are kept, so the editor and the stream must outlive the runner.
  script_runner(ceqn_editor& editor, std::ostream& notes) : editor_(editor), notes_(notes) {}

  // False, with the reason, for a line that cannot be parsed.
  bool run_line(std::size_t number, std::string_view line, std::string& error) {
    // Tested before the line is split so that blanks in the text survive: "type a  b" types both
    // blanks. The command must start the line; after leading blanks it reaches the error below.
    if (line.starts_with("type ")) return type_text(line.substr(5), error);
    const std::vector<std::string_view> words = split_words(line);
    // Needs at least one word, which run_edit_script ensures by skipping blank lines.
    const std::string_view verb = words.front();
    if (verb == "type") return fail(error, "type needs one blank and then the text");
    if (verb == "key") {
      if (words.size() != 2) return fail(error, "key needs one key");
      const std::optional<key_press> key = parse_key(words[1], error);
      if (!key) return false;
      press(number, *key, words[1]);
      return true;
    }
    if (verb == "template" || verb == "symbol") {
      if (words.size() != 3) return fail(error, std::string(verb) + " needs a group and an item");
      const std::optional<int> group = parse_index(words[1], last_insert_group);
      if (!group) return fail(error, "the group must be a number from 0 to 17");
      const std::optional<int> item = parse_index(words[2], INT32_MAX);
      if (!item) return fail(error, "the item must be a number from 0");
      if (verb == "template") {
        editor_.insert_template(*group, *item);
      } else {
        editor_.insert_symbol(*group, *item);
      }
      return true;
    }
    if (verb == "nudge") {
      // The nudge itself runs inside this condition, and only when the word count is right.
      if (words.size() != 2 || !run_nudge(editor_, words[1])) {
        return fail(error, "nudge needs one of left, right, up, down, reset");
      }
      return true;
    }
    if (verb == "select") {
      if (words.size() != 3) return fail(error, "select needs two positions LINE.COUNT");
      return select_range(editor_, words[1], words[2], error);
    }
    if (verb == "undo" || verb == "redo" || verb == "select-all") {
      if (words.size() != 1) return fail(error, std::string(verb) + " takes no argument");
      if (verb == "undo") {
        editor_.undo();
      } else if (verb == "redo") {
        editor_.redo();
      } else {
        editor_.select_all();
      }
      return true;
    }
    return fail(error, "unknown command \"" + std::string(verb) + "\"");
  }

 private:
  static bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }

  bool type_text(std::string_view text, std::string& error) {
    // The whole text is decoded before the first character is typed, so invalid text changes
    // nothing.
    const std::optional<std::vector<std::uint16_t>> units = decode_text(text, error);
    if (!units) return false;
    for (const std::uint16_t unit : *units) editor_.type_char(unit, false);
    return true;
  }

  // The key goes through the view's key handling with its modifiers held for the one press.
  // The window's accelerators take two keys first: Ctrl+Shift+Z is Redo, Ctrl+Y Show Controls.
  void press(std::size_t number, const key_press& key, std::string_view text) {
    // With Alt or the Application key also held, the press goes to the view instead. Caps Lock
    // makes no difference to the two shortcuts.
    if (key.ctrl && !key.alt && !key.apps) {
      if (key.shift && key.virtual_key == 'Z') {
        editor_.redo();
        return;
      }
      // Only without Shift; Ctrl+Shift+Y goes on to the view's key handling.
      if (!key.shift && key.virtual_key == 'Y') {
        editor_.view_options.show_controls = editor_.view_options.show_controls != 0 ? 0 : 1;
        return;
      }
    }
    // Declared before the override that refers to it, so it is destroyed after it.
    platform::fixed_key_state keys;
    // Alt sets two codes, the general one and the left one, so a query for either finds it down.
    const std::pair<bool, std::int32_t> held[] = {{key.ctrl, platform::vk_control}, {key.shift, platform::vk_shift},
                                                  {key.alt, platform::vk_menu},     {key.alt, platform::vk_lmenu},
                                                  {key.apps, platform::vk_apps}};
    for (const auto& [down, virtual_key] : held) {
      if (down) keys.press(virtual_key);
    }
    // Caps Lock is a toggled state, not a held key, so it is set apart from the others.
    keys.set_toggled(platform::vk_capital, key.caps);
    const platform::services& current = platform::current_services();
    // The other services are passed on from the current set and only the key state is replaced.
    // The override is a named object so that it lasts through press_view_key.
    const platform::services_override with_keys(platform::services{current.app_profile, current.prompter,
                                                                   current.clock_source, current.folder_source,
                                                                   current.state, current.fonts, keys});
    // An unknown key is noted and the script carries on; it does not count as a script error.
    if (press_view_key(editor_, key.virtual_key) == view_key_result::unknown) {
      not_available(number, std::string("key ") + std::string(text));
    }
  }

  void not_available(std::size_t number, std::string_view command) {
    notes_ << "line " << number << ": " << command << ": not available yet\n";
  }

  ceqn_editor& editor_;
  std::ostream& notes_;
};

}  // namespace

edit_script_result run_edit_script(ceqn_editor& editor, std::istream& script, std::ostream& notes) {
  script_runner runner(editor, notes);
  std::string text;
  std::size_t number = 0;
  while (std::getline(script, text)) {
    // Skipped lines are counted too, so the reported number is the line's place in the script.
    ++number;
    std::string_view line = text;
    // getline leaves the carriage return of a CR LF ending, which would otherwise become part of
    // the last word or of the typed text.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A comment needs its '#' in the first column; after a blank it would be read as a command and
    // refused.
    if (line.starts_with('#') || line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string error;
    // Stops at the first bad line. Commands already run are not undone, so the editor keeps their
    // effects.
    if (!runner.run_line(number, line, error)) return {false, number, error};
  }
  return {};
}
