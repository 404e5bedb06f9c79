/*
 * Reads the settings block of a text-format document into a ceqn_settings record. The free
 * import_settings wraps the bytes in a stream and runs a ceqn_import_mgr, whose read_settings
 * looks up each command in a table and passes its items to a member function. The reader's
 * settings stand in one of three places: the built-in record, a record shared with an earlier
 * read, or its own copy, which own_settings makes before a change. Blocks read from the built-in
 * state can be remembered per thread and reused. Version and creator must be known before the
 * block is read.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/mybufferinputstream.h"
#include "model/settings/ceqn_color.h"
#include "model/settings/ceqn_color_convert.h"
#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_font_fix.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_mac_faces.h"
#include "model/owntext/qjf_style_order.h"
#include "platform/installed_fonts.h"
#include "platform/services.h"

namespace {

using item_list = qjf_list;

constexpr std::int64_t first_file_order_version = 389;
constexpr std::int64_t last_version_with_old_spacing_129 = 510;
constexpr std::uint32_t old_spacing_129 = 129;
constexpr std::int32_t max_unit_code = cunit::pc;

mystring item_text(const item_list& items, std::uint32_t i) {
  mystring text;
  const std::string_view bytes = items[i];
  text.assign_bytes(bytes.data(), bytes.size());
  return text;
}

std::int32_t number(const item_list& items, std::uint32_t i) { return qjf_lexer::read_integer(items[i]); }

float real_number(const item_list& items, std::uint32_t i) { return qjf_lexer::read_real(items[i]); }

// An index read as unsigned, so that a negative one is out of range too.
std::uint32_t index_number(const item_list& items, std::uint32_t i) {
  // An item of -1 becomes 4294967295, which fails the callers' size checks, so the record is
  // dropped without an error.
  return static_cast<std::uint32_t>(number(items, i));
}

std::int32_t unit_code(const item_list& items, std::uint32_t i) {
  const std::int32_t unit = number(items, i);
  if (unit < 0 || unit > max_unit_code) throw qjf_error_syntax;
  return unit;
}

std::uint16_t component(const item_list& items, std::uint32_t i) {
  const std::int32_t value = number(items, i);
  // Checked before the cast, which would turn 65536 into 0.
  if (value < 0 || value > 0xFFFF) throw qjf_error_syntax;
  return static_cast<std::uint16_t>(value);
}

// Cuts white space at the front only: std::from_chars does not skip it as a scan would, and it
// stops by itself at the first byte after the number.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// The leading real of a text by "%f" scan rules; 0 when there is none or it is not finite.
float scanned_real(std::string_view text) {
  const std::string_view digits = trimmed(text);
  float value = 0.0f;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // std::from_chars also accepts "inf" and "nan"; the finite check turns those into 0.
  return result.ec == std::errc{} && std::isfinite(value) ? value : 0.0f;
}

// The leading integer of a text by "%d" scan rules; 0 when there is none or it does not fit.
std::int32_t scanned_int(std::string_view text) {
  const std::string_view digits = trimmed(text);
  std::int32_t value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc{} ? value : 0;
}

// A component of the older colour form: a fraction of full intensity when it holds a ".",
// otherwise an 8-bit value.
std::uint16_t older_component(std::string_view text) {
  if (text.find('.') != std::string_view::npos) {
    // Clamping first keeps the cast in range: "0.5" gives 32768 and "1.5" gives 65535.
    const float fraction = std::clamp(scanned_real(text), 0.0f, 1.0f);
    return static_cast<std::uint16_t>(fraction * 65535.0f + 0.5f);
  }
  return static_cast<std::uint16_t>(scanned_int(text) & 0xFF);
}

std::uint8_t display_byte(std::uint16_t c) {
  // Scales 16 bits to 8 with rounding: 65535 gives 255 and 32768 gives 128.
  return static_cast<std::uint8_t>(static_cast<float>(c) / 65535.0f * 255.0f + 0.5f);
}

// Derives the display colour from the model and the components, so both must be set before the
// call. Gray repeats its one component three times.
void set_display_color(color_unit_t& color) {
  color_rgb16 rgb;
  switch (color.model) {
    case color_model_rgb:
    case color_model_web_rgb:
      rgb = {color.components[0], color.components[1], color.components[2]};
      break;
    case color_model_cmyk:
      rgb = color_cmyk_to_rgb(color.components[0], color.components[1], color.components[2],
                              color.components[3]);
      break;
    case color_model_gray:
      rgb = {color.components[0], color.components[0], color.components[0]};
      break;
    default:
      // Reached from read_clr, which takes any 16-bit model number.
      color.display = {};
      return;
  }
  color.display = {display_byte(rgb.r), display_byte(rgb.g), display_byte(rgb.b), 0};
}

// The Mac name suffixes of a style and the style bits each stands for, first match wins.
struct mac_style_suffix {
  std::string_view text;
  std::int32_t bits;
};
// The combined suffix must stand first: a search for " Bold" also succeeds in a name ending in "
// Bold Italic" and would lose the italic bit.
constexpr mac_style_suffix mac_style_suffixes[] = {
    {" Bold Italic", ceqn_style::bold | ceqn_style::italic},
    {" Bold", ceqn_style::bold},
    {" Italic", ceqn_style::italic},
};

void read_arrowhead(const item_list& items, ceqn_glyph& into) {
  const std::int32_t count = number(items, 0);
  const std::int32_t value = number(items, 1);
  const std::int32_t width = number(items, 2);
  const std::int32_t height = number(items, 3);
  std::vector<mypoint> outline;
  // Ends at the stated count or at the last complete pair, whichever comes first. With 14 items
  // the pairs start at items 4, 6, 8, 10 and 12, so at most five points are read; a negative count
  // gives an empty outline. The 64-bit index keeps the sum from overflowing when the count is
  // huge.
  for (std::int64_t i = 0; i < count && 4 + 2 * i + 1 < items.count(); ++i) {
    const auto x_item = static_cast<std::uint32_t>(4 + 2 * i);
    outline.push_back(mypoint{number(items, x_item), number(items, x_item + 1)});
  }
  into = ceqn_glyph(value, width, height, std::move(outline));
}

// The two records must be different objects, because the target's colours are removed before the
// source's are read. Colours are added one by one in their old order.
void copy_settings(const ceqn_settings& from, ceqn_settings& into) {
  copy_settings_but_colors(from, into);
  into.colors.remove_all();
  color_unit_t color;
  for (std::size_t i = 0; from.colors.get(i, color); ++i) into.colors.add(color);
}

// The settings of blocks read before, newest first. Most documents carry the block a new
// document is given, and reading its few hundred commands costs several times what the content
// of a typical equation does. A block is known by its bytes and the version and creator that
// steer how it is read.
struct remembered_block {
  std::string bytes;  // from after the opening brace to the closing one, both braces included
  std::int64_t version = 0;
  bool creator_is_mac = false;
  std::shared_ptr<const ceqn_settings> settings;
  std::shared_ptr<const ceqn_setting_values> values;
  std::array<float, 5> root_values{};
  bool clr_seen = false;
};
constexpr std::size_t remembered_block_count = 4;
// With four blocks a thread holds at most 256 KiB of block bytes.
constexpr std::size_t max_remembered_block_size = 64 * 1024;
// Each thread has its own list, so no lock is needed. The records are shared pointers, so a reader
// can go on using one after its block has been dropped from the list.
thread_local std::vector<std::unique_ptr<remembered_block>> remembered_blocks;

// The built-in settings with the faces a reader holds them in, made once per process.
const ceqn_settings& builtin_reader_settings() {
  // A local static is initialised once even when threads race for it, and the record is not
  // deleted, so references to it hold until the process ends.
  static const ceqn_settings* const settings = [] {
    auto* const made = new ceqn_settings;
    load_builtin_settings(*made);
    for (mystring& name : made->fonts) fix_variable_font_name(name);
    return made;
  }();
  return *settings;
}

}  // namespace

// Expects the stream just after the opening brace. A block changes only the entries it names, so
// its result depends on the state it started from; remembered results started from the built-in
// settings and fit only a reader still in that state.
bool ceqn_import_mgr::reuse_settings_block(myinputstream& in) {
  if (!settings_builtin_) return false;
  const std::string_view window = in.window();
  const std::int64_t version = version_number();
  for (auto it = remembered_blocks.begin(); it != remembered_blocks.end(); ++it) {
    const remembered_block& block = **it;
    // Version and creator count because read_style and read_spacing treat the same bytes
    // differently by them. The stored bytes end with the closing brace, so a match covers the
    // whole block.
    if (block.version != version || block.creator_is_mac != creator_is_mac_ || !window.starts_with(block.bytes)) {
      continue;
    }
    shared_settings_ = block.settings;
    values_ = block.values;
    root_values_ = block.root_values;
    clr_seen_ = block.clr_seen;
    settings_builtin_ = false;
    // Leaves the stream after the closing brace, where a full read would leave it.
    in.skip(static_cast<std::uint32_t>(block.bytes.size()));
    // Moves the block found to the front and keeps the order of the others: A B C D with a hit on
    // C becomes C A B D. The last block is thus the one unused for longest.
    std::rotate(remembered_blocks.begin(), it, it + 1);
    return true;
  }
  return false;
}

void ceqn_import_mgr::remember_settings_block(std::string_view bytes) {
  // A "\FONT" record also reports missing faces as it is read, so such a block is read each time.
  if (bytes.size() > max_remembered_block_size || !fonts_.empty()) return;
  auto block = std::make_unique<remembered_block>();
  block->bytes = bytes;
  block->version = version_number();
  block->creator_is_mac = creator_is_mac_;
  auto settings = std::make_shared<ceqn_settings>();
  // A copy is needed because settings_ stays with this reader, which may still change it, while
  // the remembered record is shared and must not change.
  copy_settings(*settings_, *settings);
  block->settings = std::move(settings);
  values_ = resolve_setting_values(*settings_);
  block->values = values_;
  block->root_values = root_values_;
  block->clr_seen = clr_seen_;
  // Dropping the last block before the insertion keeps the list at four.
  if (remembered_blocks.size() == remembered_block_count) remembered_blocks.pop_back();
  remembered_blocks.insert(remembered_blocks.begin(), std::move(block));
}

// The order of the tests matters: settings_ may still hold the record of an earlier document while
// one of the other two sources is in force.
const ceqn_settings& ceqn_import_mgr::settings() const {
  if (settings_builtin_) return builtin_reader_settings();
  return shared_settings_ != nullptr ? *shared_settings_ : *settings_;
}

// Gives out a table that can be changed, so it first moves the reader to its own copy, even for a
// caller that only looks.
ceqn_color_table& ceqn_import_mgr::colors() { return own_settings().colors; }

// Makes settings_ the record in force, filled from the source used until now. Once that is done,
// further calls copy nothing until reset_settings or a reused block changes the source.
ceqn_settings& ceqn_import_mgr::own_settings() {
  if (settings_ == nullptr) settings_ = std::make_unique<ceqn_settings>();
  if (settings_builtin_) {
    copy_settings_but_colors(builtin_reader_settings(), *settings_);
    // The colour table starts empty here, whatever an earlier document left in settings_, so that
    // it gets only colours added from now on.
    settings_->colors.remove_all();
    settings_builtin_ = false;
  } else if (shared_settings_ != nullptr) {
    copy_settings(*shared_settings_, *settings_);
    shared_settings_.reset();
  }
  return *settings_;
}

// Most documents carry a block read before: a record is copied only when something changes it.
void ceqn_import_mgr::reset_settings() {
  shared_settings_.reset();
  values_ = builtin_setting_values();
  for (std::size_t i = 0; i < root_values_.size(); ++i) {
    root_values_[i] = ceqn_table::root_ratio(static_cast<std::int32_t>(i));
  }
  fonts_.clear();
  clr_seen_ = false;
  settings_builtin_ = true;
}

// Gives false for a null stream and for a failed read. The information part comes first because it
// precedes the block whose reading it steers.
bool ceqn_import_mgr::import_settings(myinputstream* stream) {
  if (stream == nullptr) return false;
  set_stream(stream);
  bool read = false;
  try {
    read_information();
    read_settings();
    // Set last, so that a throw from either step leaves it false.
    read = true;
  } catch (unsigned long) {
  } catch (const std::exception&) {
  }
  set_stream(nullptr);
  // A failed read falls back to the built-in settings, so no half-read block stays in force.
  if (!read) reset_settings();
  return read;
}

void ceqn_import_mgr::read_settings() {
  struct command {
    std::string_view word;
    std::string_view short_word;
    std::uint32_t min_items;
    void (ceqn_import_mgr::*read)(const item_list&);
  };
  static constexpr command commands[] = {
      {"\\STYLE", "\\st", 3, &ceqn_import_mgr::read_style},
      {"\\SIZE", "\\sz", 3, &ceqn_import_mgr::read_size},
      {"\\SPACING", "\\sp", 3, &ceqn_import_mgr::read_spacing},
      {"\\GAP", "\\GAP", 12, &ceqn_import_mgr::read_gap},
      {"\\FONT", "\\FONT", 2, &ceqn_import_mgr::read_font},
      {"\\GLYPH", "\\GLYPH", 7, &ceqn_import_mgr::read_glyph},
      {"\\ROOT", "\\ROOT", 5, &ceqn_import_mgr::read_root},
      {"\\QJFONTS", "\\mf", 2, &ceqn_import_mgr::read_font_name},
      {"\\CLR", "\\CLR", 9, &ceqn_import_mgr::read_clr},
      {"\\COLOR", "\\COLOR", 6, &ceqn_import_mgr::read_color},
      {"\\BKCLR", "\\BKCLR", 1, &ceqn_import_mgr::read_back_color},
      {"\\SUM", "\\SUM", 1, &ceqn_import_mgr::read_sum},
      {"\\INT", "\\INT", 1, &ceqn_import_mgr::read_int},
      {"\\ARROWLEFT", "\\al", 14, &ceqn_import_mgr::read_left_arrowhead},
      {"\\ARROWRIGHT", "\\ar", 14, &ceqn_import_mgr::read_right_arrowhead},
  };

  myinputstream& in = require_stream();
  std::string word;
  read_command(word);
  if (word != "\\SETTING") throw qjf_error_syntax;
  skip_white_space();
  if (in.peek() != '{') throw qjf_error_syntax;
  in.get();
  // On a hit the commands are not parsed at all. Remembered records are stored before a default
  // colour is added, so the current one is added here when the block gave none.
  if (reuse_settings_block(in)) {
    if (settings().colors.count() == 0) own_settings().colors.add_default_color(current_user_default_color());
    return;
  }
  const std::string_view block = in.window();
  // Noted before own_settings clears the flag; the test after the loop needs it.
  const bool from_builtin = settings_builtin_;
  // The read functions write through settings_ directly and rely on this call having made and
  // filled it.
  own_settings();
  // The resolved values belong to the settings before this block.
  values_.reset();
  // At least one command is required: for "{}" read_command meets the brace and throws the syntax
  // code.
  do {
    read_command(word);
    const command* found = nullptr;
    for (const command& c : commands) {
      if (word == c.word || word == c.short_word) found = &c;
    }
    // Once a "\CLR" has been read, later "\COLOR" records are skipped like unknown commands; those
    // read earlier stay in the table.
    if (found == nullptr || (found->read == &ceqn_import_mgr::read_color && clr_seen_)) {
      skip_arguments();
    } else {
      item_list items;
      try {
        // The table gives only a lower bound; extra items pass unless the read function checks for
        // them itself.
        if (read_list('(', ')', items) < found->min_items) throw qjf_error_syntax;
        (this->*found->read)(items);
      } catch (unsigned long code) {
        throw code == qjf_error_number ? qjf_error_syntax : code;
      }
    }
    skip_white_space();
  } while (in.peek() != '}');
  in.get();
  // Only a block the window held whole is known by its bytes.
  const std::string_view rest = in.window();
  // Equal end addresses show that the window still ends where it did at the start. If it held 1000
  // bytes then and 200 are left, the block is the first 800, closing brace included.
  if (from_builtin && rest.data() + rest.size() == block.data() + block.size()) {
    remember_settings_block(block.substr(0, block.size() - rest.size()));
  }
  // Added after the block is remembered, so that the user's default colour does not become part of
  // the shared record.
  if (settings_->colors.count() == 0) settings_->colors.add_default_color(current_user_default_color());
}

void ceqn_import_mgr::read_style(const item_list& items) {
  const std::uint32_t position = index_number(items, 0);
  // Both numbers are read before the position is checked, so a malformed one fails the block even
  // when the entry would be dropped.
  const std::int32_t code = number(items, 2);
  if (position >= settings_->styles.size()) return;
  // Newer documents list the styles in file order; each entry goes straight to its memory place,
  // so the defaults of entries a document leaves out stay where they belong.
  const std::uint32_t index =
      version_number() >= first_file_order_version ? style_memory_index(position) : position;
  ceqn_style& style = settings_->styles[index];
  style.font_name = item_text(items, 1);
  style.bits = code;
  const std::string_view name = style.font_name.view();
  if (!creator_is_mac_ || !names_mac_styled_face(name)) return;
  for (const mac_style_suffix& suffix : mac_style_suffixes) {
    const std::size_t at = name.find(suffix.text);
    if (at == std::string_view::npos) continue;
    mystring cut;
    style.font_name.substring(0, at, cut);
    style.font_name = std::move(cut);
    // Replaces the bits the record gave: on a Mac document "QJa Century Bold Italic" becomes "QJa
    // Century" with bold and italic. The name view points into the old font name, so the loop must
    // end here.
    style.bits = suffix.bits;
    return;
  }
}

void ceqn_import_mgr::read_size(const item_list& items) {
  const std::uint32_t level = index_number(items, 0);
  const cunit size(unit_code(items, 1), real_number(items, 2));
  if (level < settings_->sizes.size()) settings_->sizes[level] = size;
}

void ceqn_import_mgr::read_spacing(const item_list& items) {
  const std::uint32_t index = index_number(items, 0);
  cunit spacing(unit_code(items, 1), real_number(items, 2));
  if (index >= settings_->spacings.size()) return;
  const std::int64_t version = version_number();
  // Entry 129 of versions up to 510 is set to 0 percent whatever the document says; version 0 and
  // versions from 511 on keep the value read.
  if (index == old_spacing_129 && version != 0 && version <= last_version_with_old_spacing_129) {
    spacing = cunit(cunit::percent, 0.0f);
  }
  settings_->spacings[index] = spacing;
}

void ceqn_import_mgr::read_gap(const item_list& items) {
  if (items.count() != 12) throw qjf_error_syntax;
  const std::uint32_t row = index_number(items, 0);
  std::array<std::int32_t, class_matrix_columns> values{};
  // The row is collected first and stored whole, so a bad number cannot leave it half changed.
  for (std::uint32_t i = 0; i < values.size(); ++i) values[i] = number(items, i + 1);
  if (row < settings_->class_matrix.size()) settings_->class_matrix[row] = values;
}

void ceqn_import_mgr::read_font(const item_list& items) {
  const std::int32_t font_number = number(items, 0);
  const mystring face = item_text(items, 1);
  // A filled font list also keeps remember_settings_block from storing this block.
  fonts_.add(font_number, face);
  platform::app_state& state = platform::current_services().state;
  if (state.settings.check_missing_font == 1 && !platform::is_font_installed(face.c_str())) {
    state.missing_fonts.add(face.view());
  }
}

void ceqn_import_mgr::read_glyph(const item_list& items) {
  // The values are not kept; reading them only makes a malformed number fail the block.
  for (std::uint32_t i = 0; i < items.count(); ++i) number(items, i);
}

void ceqn_import_mgr::read_root(const item_list& items) {
  std::array<float, 5> values{};
  for (std::uint32_t i = 0; i < values.size(); ++i) values[i] = real_number(items, i);
  root_values_ = values;
}

void ceqn_import_mgr::read_font_name(const item_list& items) {
  const std::uint32_t index = index_number(items, 0);
  if (index >= settings_->fonts.size()) return;
  settings_->fonts[index] = item_text(items, 1);
  fix_variable_font_name(settings_->fonts[index]);
}

void ceqn_import_mgr::read_clr(const item_list& items) {
  color_unit_t color;
  color.id = number(items, 0);
  color.set_name(items[1]);
  color.model = component(items, 2);
  color.separation = component(items, 3);
  for (std::uint32_t i = 0; i < 4; ++i) color.components[i] = component(items, 4 + i);
  // Unlike the numbered items, text that is no number gives 0 here and does not fail the block.
  color.real_value = scanned_real(items[8]);
  color.int_value = items.count() > 9 ? number(items, 9) : 1;
  set_display_color(color);
  settings_->colors.add(color);
  clr_seen_ = true;
}

void ceqn_import_mgr::read_color(const item_list& items) {
  color_unit_t color;
  color.id = number(items, 0);
  color.set_name(items[1]);
  for (std::uint32_t i = 0; i < 3; ++i) color.components[i] = older_component(items[2 + i]);
  color.real_value = scanned_real(items[5]);
  color.model = color_model_rgb;
  color.separation = 1;
  color.int_value = 1;
  set_display_color(color);
  settings_->colors.add(color);
}

void ceqn_import_mgr::read_back_color(const item_list& items) {
  const std::int32_t value = number(items, 0);
  // Both 0 and 1 are stored as 0; other values are kept as read.
  settings_->back_color = value == 0 || value == 1 ? 0 : value;
}

void ceqn_import_mgr::read_sum(const item_list& items) { settings_->sum_variant = number(items, 0); }

void ceqn_import_mgr::read_int(const item_list& items) { settings_->int_variant = number(items, 0); }

void ceqn_import_mgr::read_left_arrowhead(const item_list& items) {
  read_arrowhead(items, settings_->left_arrowhead);
}

void ceqn_import_mgr::read_right_arrowhead(const item_list& items) {
  read_arrowhead(items, settings_->right_arrowhead);
}

std::shared_ptr<const ceqn_setting_values> ceqn_import_mgr::setting_values() const {
  // Without cached values each call resolves them anew, since a const member does not store the
  // result.
  return values_ != nullptr ? values_ : resolve_setting_values(settings());
}

bool import_settings(std::span<const char> bytes, ceqn_settings& into) {
  // The stream takes a 32-bit size; a cast of 4294967296 would give 0.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  static constexpr char no_bytes[1] = {};
  try {
    // An empty span may have a null data pointer, so the stream gets a real address instead.
    mybufferinputstream stream(bytes.empty() ? no_bytes : bytes.data(),
                               static_cast<std::uint32_t>(bytes.size()));
    ceqn_import_mgr reader;
    if (!reader.import_settings(&stream)) return false;
    // Copied only after a successful read, so a malformed block leaves the target untouched.
    copy_settings(reader.settings(), into);
    return true;
  } catch (unsigned long) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}
