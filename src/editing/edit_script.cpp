#include "editing/edit_script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/ceqn_editor.h"

namespace {

constexpr int last_insert_group = 17;
constexpr std::uint32_t last_bmp = 0xFFFF;

constexpr std::array<std::string_view, 10> named_keys = {"Left", "Right", "Up",     "Down",      "Home",
                                                         "End",  "Tab",   "BackSpace", "Delete", "Return"};
constexpr std::string_view punctuation_keys = ";=,-./`[\\]'";

struct key_press {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string_view name;
};

bool is_key_name(std::string_view name) {
  for (const std::string_view key : named_keys) {
    if (name == key) return true;
  }
  if (name.size() != 1) return false;
  const char c = name[0];
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || punctuation_keys.find(c) != std::string_view::npos;
}

// "[MODS+]NAME"; the name may itself be '+'-free punctuation, so the last '+' ends the modifiers.
std::optional<key_press> parse_key(std::string_view text, std::string& error) {
  key_press key;
  const std::size_t split = text.size() > 1 ? text.rfind('+', text.size() - 2) : std::string_view::npos;
  key.name = split == std::string_view::npos ? text : text.substr(split + 1);
  std::string_view mods = split == std::string_view::npos ? std::string_view{} : text.substr(0, split);
  while (!mods.empty()) {
    const std::size_t plus = mods.find('+');
    const std::string_view mod = mods.substr(0, plus);
    bool* const flag = mod == "ctrl" ? &key.ctrl : mod == "shift" ? &key.shift : mod == "alt" ? &key.alt : nullptr;
    if (flag == nullptr || *flag) {
      error = "bad modifier \"" + std::string(mod) + "\"";
      return std::nullopt;
    }
    *flag = true;
    mods = plus == std::string_view::npos ? std::string_view{} : mods.substr(plus + 1);
  }
  if (!is_key_name(key.name)) {
    error = "unknown key \"" + std::string(key.name) + "\"";
    return std::nullopt;
  }
  return key;
}

// UTF-8 to UTF-16 code units; characters beyond the 16-bit range cannot be typed.
std::optional<std::vector<std::uint16_t>> decode_text(std::string_view text, std::string& error) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    std::uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        error = "the text is not valid UTF-8";
        return std::nullopt;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF)) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    if (code > last_bmp) {
      error = "a character beyond U+FFFF cannot be typed";
      return std::nullopt;
    }
    units.push_back(static_cast<std::uint16_t>(code));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return units;
}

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
  if (code != std::errc() || end != word.data() + word.size() || value < 0 || value > last) return std::nullopt;
  return value;
}

class script_runner {
 public:
  script_runner(ceqn_editor& editor, std::ostream& notes) : editor_(editor), notes_(notes) {}

  // False, with the reason, for a line that cannot be parsed.
  bool run_line(std::size_t number, std::string_view line, std::string& error) {
    if (line.starts_with("type ")) return type_text(line.substr(5), error);
    const std::vector<std::string_view> words = split_words(line);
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
    const std::optional<std::vector<std::uint16_t>> units = decode_text(text, error);
    if (!units) return false;
    for (const std::uint16_t unit : *units) editor_.type_char(unit, false);
    return true;
  }

  void press(std::size_t number, const key_press& key, std::string_view text) {
    const bool plain = !key.ctrl && !key.shift && !key.alt;
    if (plain && key.name == "Delete") {
      editor_.delete_forward();
    } else if (plain && key.name == "BackSpace") {
      editor_.delete_backward();
    } else if (plain && key.name == "Return") {
      editor_.insert_return();
    } else {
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
    ++number;
    std::string_view line = text;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('#') || line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string error;
    if (!runner.run_line(number, line, error)) return {false, number, error};
  }
  return {};
}
