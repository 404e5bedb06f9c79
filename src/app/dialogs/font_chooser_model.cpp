/*
 * Turns a font request into the chooser's starting choices and the user's later picks into a font
 * answer. Typed and listed choices meet in the same state: a typed face name becomes an index into
 * the family list, while a size picked from the list becomes text in the size box. The answer is
 * therefore built from two indexes and one text, and only the text can make it fail.
 */
#include "app/dialogs/font_chooser_model.h"

#include <algorithm>
#include <charconv>

#include "platform/codepage.h"

namespace {

// Only A to Z are folded, so other letters must match byte for byte; names of different length
// never match.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole number of points a size text holds; none for anything else.
std::optional<int> whole_points(std::string_view text) {
  // Trimming comes first because from_chars does not skip leading blanks. The end check refuses
  // partly numeric text: "12.5" stops at the point and gives none.
  text = trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

font_chooser_model::font_chooser_model(std::vector<std::string> families, const command_dialogs::font_request& request)
    : families_(std::move(families)) {
  std::erase_if(families_, [](const std::string& family) {
    return family.empty() || platform::to_utf8(platform::from_utf8(family)) != family;
  });
  if (request.face_set) type_face(request.face);
  // Bit 1 bold, bit 2 italic, in the order of the style list.
  constexpr std::array<std::size_t, 4> style_of_bits = {0, 2, 1, 3};
  // The bits and the list count differently: bit value 1 (bold) gives entry 2, bit value 2
  // (italic) gives entry 1.
  if (request.style_set) style_ = style_of_bits[static_cast<std::size_t>(request.face_bits & 3)];
  if (request.size_set && request.points > 0) size_text_ = std::to_string(request.points);
}

std::optional<std::size_t> font_chooser_model::size_entry() const {
  const std::optional<int> points = whole_points(size_text_);
  // Text that is no number searches for 0, which is not in the list, so it ends as no entry.
  const auto* const found = std::find(sizes.begin(), sizes.end(), points.value_or(0));
  if (found == sizes.end()) return std::nullopt;
  return static_cast<std::size_t>(found - sizes.begin());
}

void font_chooser_model::choose_face(std::size_t index) {
  if (index < families_.size()) face_ = index;
}

void font_chooser_model::type_face(std::string_view name) {
  name = trimmed(name);
  const auto found = std::find_if(families_.begin(), families_.end(), [name](const std::string& f) { return same_name(f, name); });
  face_ = found == families_.end() ? std::nullopt : std::optional(static_cast<std::size_t>(found - families_.begin()));
}

void font_chooser_model::choose_style(std::size_t index) {
  if (index < styles.size()) style_ = index;
}

void font_chooser_model::choose_size(std::size_t index) {
  if (index < sizes.size()) size_text_ = std::to_string(sizes[index]);
}

void font_chooser_model::type_size(std::string_view text) { size_text_ = text; }

std::optional<command_dialogs::font_answer> font_chooser_model::answer() const {
  command_dialogs::font_answer answer;
  if (face_) {
    answer.face = families_[*face_];
    answer.face_chosen = true;
  }
  if (style_) {
    // Entries 1 and 3 are the italic ones, 2 and 3 the bold ones.
    answer.italic = (*style_ & 1) != 0;
    answer.bold = *style_ >= 2;
    answer.style_chosen = true;
  }
  // A blank box is no error: size_chosen simply keeps its initial value.
  if (!trimmed(size_text_).empty()) {
    const std::optional<int> points = whole_points(size_text_);
    if (!points || *points < min_points || *points > max_points) return std::nullopt;
    answer.points = *points;
    answer.size_chosen = true;
  }
  return answer;
}
