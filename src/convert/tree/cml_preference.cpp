/*
 * Keeps the settings of one equation as lists of records: it fills them with built-in values,
 * finds records by id, turns colours from packed RGB numbers into record channels and back, and
 * writes the "\SETTING" block. The size commands read baseFontSize, so SetBaseFontSize has to run
 * after the size records are in place and before sizes are matched, or the default row for 11
 * points is used. Readings share one block through CMlSharedPreference, which copies it only when
 * a change needs that. Two thread-local memories, one for the written block and one for the last
 * colour gained, spare repeated work between conversions on a thread.
 */
#include "convert/tree/cml_preference.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_preference_defaults.h"
#include "convert/tree/cml_report.h"

namespace {

// The search for a free colour id starts here and goes upwards; the built-in "Normal Text" has id
// 0.
constexpr int first_new_color_id = 128;
// The own text's reader takes "\CLR" channels as 16-bit values.
constexpr double channel_full_scale = 65535;

template <typename Record>
const Record* find_by_id(const std::vector<Record>& records, int id) {
  for (const Record& record : records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

// Halves go up: 10.5 gives 11, and -2.5 gives -2.
int round_half_up(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// A channel in the record scale of the platform as a byte, cut towards zero; a channel beyond the
// scale is held to its ends, so that it cannot spill into the next channel.
int channel_byte(double channel, short platform) {
  // On Windows 0.5 gives 127.5 and so 127; on the other scale 65535 gives 255. The clamp comes
  // before the cast because casting a double that does not fit an int is undefined.
  const double byte = platform == platform_windows ? channel * 255 : channel / channel_full_scale * 255;
  return static_cast<int>(std::clamp(byte, 0.0, 255.0));
}

// The way back from channel_byte: 51 becomes 0.2 on Windows and 13107 elsewhere.
double channel_of_byte(int byte, short platform) {
  return platform == platform_windows ? byte / 255.0 : byte / 255.0 * channel_full_scale;
}

// A colour's channels as the platform's records keep them.
struct color_channels {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0xFF8000 is split into
// 255, 128 and 0. The masks drop anything above bit 23.
color_channels channels_of_rgb(int rgb, short platform) {
  return {channel_of_byte((rgb >> 16) & 0xff, platform), channel_of_byte((rgb >> 8) & 0xff, platform),
          channel_of_byte(rgb & 0xff, platform)};
}

void add_builtin_styles(CMlPreference& preference, int last_id) {
  for (const builtin_style& style : builtin_styles) {
    // Stopping at the first larger id relies on the table being in ascending order; a limit of 7
    // adds the eight styles 0 to 7.
    if (style.id > last_id) break;
    StyleRecord record;
    record.id = style.id;
    SetFixedText(record.fontName, style.fontName);
    record.flags = style.flags;
    preference.AddStyle(record);
  }
}

template <std::size_t N>
void add_builtin_sizes(CMlPreference& preference, const std::array<builtin_size, N>& sizes) {
  preference.sizeRecords.reserve(preference.sizeRecords.size() + sizes.size());
  for (const builtin_size& size : sizes) preference.AddSize({size.id, size.unit, size.value});
}

// Appends a record's bytes to a key that tells blocks apart; reals count by their bits.
template <typename T>
void add_key(std::string& key, const T& value) {
  // Refuses types with padding, whose stray bytes could make equal values look different, and
  // floating types, which go through the overload for double below.
  static_assert(std::has_unique_object_representations_v<T>);
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Comparing bits is stricter than comparing values: 0.0 and -0.0 give different keys, which costs
// one more writing of the block but cannot bring back a wrong one.
void add_key(std::string& key, double value) { add_key(key, std::bit_cast<std::uint64_t>(value)); }

// A name up to its NUL, as the block writes it.
template <std::size_t N>
void add_key(std::string& key, const std::array<char, N>& name) {
  // Bytes after the NUL are left out, and the length goes in before the text, so that neighbouring
  // names cannot run together: "ab", "c" and "a", "bc" give different keys.
  const std::string_view text(name.data(), ::strnlen(name.data(), N));
  add_key(key, text.size());
  key.append(text);
}

// The fields are listed by hand because the record as a whole does not pass the generic overload's
// assertion. A field added to the "\CLR" line has to be added here too.
void add_key(std::string& key, const ColorRecord& color) {
  add_key(key, color.id);
  add_key(key, color.name);
  add_key(key, color.red);
  add_key(key, color.green);
  add_key(key, color.blue);
  add_key(key, color.tint);
}

template <typename T>
void add_key(std::string& key, const std::vector<T>& records) {
  // The count keeps adjoining lists apart: {1, 2} followed by an empty list must not give the same
  // key as {1} followed by {2}.
  add_key(key, records.size());
  // The overload for names must be declared above this template. Otherwise the call for a
  // std::array would fall to the generic one and count the bytes after the NUL as well.
  for (const T& record : records) add_key(key, record);
}

// The block of the records it shows, written in place without a line builder's temporaries.
void append_settings_block(std::string& out, const CMlPreference& preference, bool fractions) {
  const auto channel = [fractions, &out](double value) {
    // Fractions are scaled and rounded, so 0.5 becomes 32768; other channels are already on the
    // 16-bit scale and only lose their fraction.
    AppendDecimal(out, fractions ? round_half_up(value * channel_full_scale) : static_cast<int>(value));
  };
  const auto command = [&out](std::string_view name, int value) {
    out += name;
    out += '(';
    AppendDecimal(out, value);
    out += ")\n";
  };
  out += "\\SETTING\n{\n";
  for (const auto& name : preference.setNames) {
    out += "\\SSNAME(";
    out += name.data();
    out += ")\n";
  }
  // The built-in black starts its line as "\CLR(0,Normal Text,1,1,0,0,0,0,", with the tint last.
  for (const ColorRecord& color : preference.colorRecords) {
    out += "\\CLR(";
    AppendDecimal(out, color.id);
    out += ',';
    out += color.name.data();
    out += ",1,1,";
    channel(color.red);
    out += ',';
    channel(color.green);
    out += ',';
    channel(color.blue);
    out += ",0,";
    out += FormatFixed(color.tint, 1);
    out += ")\n";
  }
  // An empty list writes no line, so fresh settings for Windows before 3.72 show only "\CLR" and
  // "\BKCLR" lines.
  for (const int value : preference.backgroundColors) command("\\BKCLR", value);
  for (const int value : preference.sumSettings) command("\\SUM", value);
  for (const int value : preference.intSettings) command("\\INT", value);
  for (const int value : preference.showBaseSettings) command("\\SHOWBASE", value);
  out += "}\n";
}

}  // namespace

// Appends to the lists without clearing them, apart from gapRows, so it expects an empty object:
// after a second call the lookups would still find the first records and the block would show
// lines twice.
void CMlPreference::InitSetting(short platform, int version) {
  const bool windows = platform == platform_windows;
  // Every conversion starts here: the records are large, so grow the list once.
  styleRecords.reserve(builtin_styles.size());
  // Keeps the default id 0 and zero channels, which are black on both channel scales.
  ColorRecord normal_text;
  SetFixedText(normal_text.name, "Normal Text");

  // The version counts for Windows only. The early return leaves set names, gap rows, arrowheads
  // and the sum, integral and base settings empty.
  if (windows && version < 372) {
    add_builtin_styles(*this, 7);
    add_builtin_sizes(*this, builtin_sizes_before_372);
    rootParams.push_back(builtin_root_windows);
    colorRecords.push_back(normal_text);
    backgroundColors.push_back(0);
    return;
  }
  std::array<char, 256> set_name{};
  SetFixedText(set_name, windows ? "User Setting" : "Default Setting");
  setNames.push_back(set_name);
  add_builtin_styles(*this, 10);
  add_builtin_sizes(*this, builtin_sizes);
  gapRows.assign(builtin_gap_rows.begin(), builtin_gap_rows.end());
  rootParams.push_back(windows ? builtin_root_windows : builtin_root_mac);
  backgroundColors.push_back(0);
  leftArrowheads.push_back(builtin_left_arrowhead);
  rightArrowheads.push_back(builtin_right_arrowhead);
  colorRecords.push_back(normal_text);
  sumSettings.push_back(2);
  intSettings.push_back(1);
  showBaseSettings.push_back(0);
}

// On a missing id the caller's record stays as it was, so defaults put there beforehand survive.
// GetStyle and GetColor work the same way.
bool CMlPreference::GetSize(int id, SizeRecord& record) const {
  const SizeRecord* found = find_by_id(sizeRecords, id);
  if (found != nullptr) record = *found;
  return found != nullptr;
}

bool CMlPreference::GetStyle(int id, StyleRecord& record) const {
  const StyleRecord* found = find_by_id(styleRecords, id);
  if (found != nullptr) record = *found;
  return found != nullptr;
}

bool CMlPreference::GetColor(int id, ColorRecord& record) const {
  const ColorRecord* found = find_by_id(colorRecords, id);
  if (found != nullptr) record = *found;
  return found != nullptr;
}

bool CMlPreference::HasColor(int id) const { return find_by_id(colorRecords, id) != nullptr; }

bool CMlPreference::HasFont(int id) const { return find_by_id(fontRecords, id) != nullptr; }

bool CMlPreference::GetFontSize(CMlConversionContext& context, int id, double& value, std::string& unit) const {
  static constexpr std::array<const char*, 6> unit_names = {"%", "pt", "q", "mm", "inch", "pc"};
  const SizeRecord* found = find_by_id(sizeRecords, id);
  if (found == nullptr) {
    ReportConverterError(context, cml_error_illegal_qjf, "CMlPreference::GetFontSize");
    return false;
  }
  // Set before the unit is checked, so an unknown unit still hands the number over with false; a
  // missing id leaves both outputs untouched.
  value = found->value;
  if (found->unit < 1 || found->unit > 6) {
    unit = "pt";
    return false;
  }
  // Unit codes start at 1 and the array at 0: code 4 reads index 3, "mm".
  unit = unit_names[static_cast<std::size_t>(found->unit - 1)];
  return true;
}

bool CMlPreference::GetColorRgb(int colorId, int& rgb, short platform) const {
  ColorRecord color;  // "Normal Text": black
  GetColor(colorId, color);
  // Each byte lies within 0 to 255, so the sums never carry into a neighbour. Windows channels 1,
  // 0.5 and 0 give 255, 127 and 0, which is 0xFF7F00.
  rgb = channel_byte(color.red, platform) * 65536 + channel_byte(color.green, platform) * 256 +
        channel_byte(color.blue, platform);
  return true;
}

int CMlPreference::FindColorId(int rgb, short platform) const {
  const color_channels wanted = channels_of_rgb(rgb, platform);
  for (const ColorRecord& record : colorRecords) {
    // The doubles are compared exactly, which works for channels made by the same conversion from
    // bytes. Name and tint play no part.
    if (record.red == wanted.red && record.green == wanted.green && record.blue == wanted.blue) return record.id;
  }
  return -1;
}

int CMlPreference::GetColorId(int rgb, bool add, short platform) {
  const int held = FindColorId(rgb, platform);
  if (held >= 0 || !add) return held;
  // Takes the lowest free id from 128 on: with 128 and 129 in use the new colour gets 130.
  int id = first_new_color_id;
  while (HasColor(id)) ++id;
  const color_channels channels = channels_of_rgb(rgb, platform);
  ColorRecord record;
  record.id = id;
  SetFixedText(record.name, "Color " + std::to_string(id));
  record.red = channels.red;
  record.green = channels.green;
  record.blue = channels.blue;
  colorRecords.push_back(record);
  return id;
}

int CMlPreference::GetFontId(const std::string& name, bool add) {
  for (const FontRecord& record : fontRecords) {
    if (name == record.name.data()) return record.id;
  }
  if (!add) return -1;
  // Font ids start at 0 and gaps are filled first: with 0 and 2 in use the new font gets 1.
  int id = 0;
  while (HasFont(id)) ++id;
  FontRecord record;
  record.id = id;
  SetFixedText(record.name, name);
  fontRecords.push_back(record);
  return id;
}

std::string CMlPreference::GenerateQjf(const ImportParams* params) const {
  std::string out;
  AppendQjf(out, params);
  return out;
}

// Every conversion writes this block, and nearly every one the same: the block last written on the
// thread is kept with the records it shows, and written again while they are the same.
void CMlPreference::AppendQjf(std::string& out, const ImportParams* params) const {
  // Windows records keep fractions; the reader of "\CLR" wants 16-bit channels on every platform.
  const bool fractions = params == nullptr || params->platform == platform_windows;
  struct remembered_block {
    std::string key;
    std::string text;
  };
  // One memory per thread needs no lock. The second string is kept only so that its buffer serves
  // again on the next call.
  thread_local remembered_block last;
  thread_local std::string key;
  key.clear();
  // The same records give different numbers under the two scales: a red of 1 is written as 65535
  // with fractions and as 1 without.
  add_key(key, fractions);
  // The key must cover every list append_settings_block reads; one left out would let an outdated
  // block be written. Styles and sizes are not in the block, so they are not in the key.
  add_key(key, setNames);
  add_key(key, colorRecords);
  add_key(key, backgroundColors);
  add_key(key, sumSettings);
  add_key(key, intSettings);
  add_key(key, showBaseSettings);
  if (last.text.empty() || key != last.key) {
    last.text.clear();
    append_settings_block(last.text, *this, fractions);
    // Swapped only after the block is written, so that key and text belong together; the old key's
    // buffer is cleared on the next call.
    last.key.swap(key);
  }
  out += last.text;
}

void CMlPreference::SetBaseFontSize(CMlConversionContext& context) {
  double value = 0;
  std::string unit;
  // Fails for a missing base size, which also reports an error, and for an unknown unit, which
  // does not.
  if (!GetFontSize(context, 0, value, unit)) {
    baseFontSize = 11;
    return;
  }
  const int n = round_half_up(value);
  // Holds the size to the three rows of the threshold table: 9 gives 10, 10.5 rounds to 11, and 14
  // gives 12. The unit is not looked at.
  baseFontSize = n <= 10 ? 10 : n >= 12 ? 12 : 11;
}

void CMlPreference::SetTextStyleFont(short) {
  // Both fonts the flag chooses between are "Times New Roman".
  for (StyleRecord& record : styleRecords) {
    if (std::ranges::find(text_style_record_ids, record.id) != text_style_record_ids.end()) {
      SetFixedText(record.fontName, "Times New Roman");
    }
  }
}

const std::array<int, 10>& CMlPreference::SizeThresholds() const {
  // Any base size other than 10 or 11 takes the third row.
  return LatexSizeThresholds[baseFontSize == 10 ? 0 : baseFontSize == 11 ? 1 : 2];
}

std::string CMlPreference::GetSizeCommand(double size) const {
  const int n = round_half_up(size);
  const std::array<int, 10>& thresholds = SizeThresholds();
  std::size_t command = 0;
  for (std::size_t i = 0; i < thresholds.size(); ++i) {
    // The last threshold not above the size wins, and a size below them all stays at "\tiny". With
    // base 11, 10.5 rounds to 11 and gives "\normalsize"; with base 12, 25 stands twice and gives
    // "\Huge".
    if (thresholds[i] <= n) command = i;
  }
  return std::string(LatexSizeCommands[command]);
}

std::string CMlPreference::GetScriptStyleCommand(double size) const {
  const int n = round_half_up(size);
  const std::array<int, 10>& thresholds = SizeThresholds();
  // With base 11, sizes below 8 are script-script, 8 and 9 are script, and from 10 on no command
  // is needed.
  if (n < thresholds[1]) return "\\scriptscriptstyle";
  if (n < thresholds[3]) return "\\scriptstyle";
  return {};
}

int CMlPreference::MatchSizeCommand(std::string_view text, std::size_t position, double& size) const {
  // substr throws for a position beyond the end; a position at the end gives an empty rest, which
  // matches nothing.
  if (position > text.size()) return 0;
  const std::string_view rest = text.substr(position);
  for (std::size_t i = 0; i < LatexSizeCommands.size(); ++i) {
    const std::string_view command = LatexSizeCommands[i];
    // The letter after the backslash rules out most commands without comparing the word.
    if (rest.size() < command.size() || rest[1] != command[1] || !rest.starts_with(command)) continue;
    const unsigned char next = rest.size() > command.size() ? static_cast<unsigned char>(rest[command.size()]) : 0;
    // A command must end where its word ends, so "\larger" does not count as "\large". The end of
    // the text gives 0, which ends the word too.
    const bool word_goes_on = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9');
    if (word_goes_on) continue;
    // The size depends on the base: "\small" is 9 with base 10 and 11 with base 12. Without a
    // match the caller's size is not touched.
    size = SizeThresholds()[i];
    return static_cast<int>(command.size());
  }
  return 0;
}

// Needs a holder that was given a block. After the first call own_ answers directly.
CMlPreference& CMlSharedPreference::Own() {
  if (own_ == nullptr) {
    if (block_.use_count() == 1) {
      // The const can be cast away because blocks are created as non-const objects and nobody else
      // holds this one.
      own_ = const_cast<CMlPreference*>(block_.get());
    } else {
      auto own = std::make_shared<CMlPreference>(*block_);
      // The pointer is taken before the move empties `own`. Other holders keep the old block
      // unchanged.
      own_ = own.get();
      block_ = std::move(own);
    }
  }
  return *own_;
}

int CMlSharedPreference::AddColor(int rgb, short platform) {
  // A block held here alone can take the colour directly, since no other reading would see the
  // change.
  if (own_ != nullptr || block_.use_count() == 1) return Own().GetColorId(rgb, true, platform);
  const int held = block_->FindColorId(rgb, platform);
  if (held >= 0) return held;
  // The block is immutable and kept alive here, so the same pointer is the same records.
  struct gained_color {
    std::shared_ptr<const CMlPreference> from;
    int rgb = 0;
    short platform = 0;
    std::shared_ptr<const CMlPreference> to;
  };
  thread_local gained_color last;
  // When two readings start from the same block and add the same new colour, the first makes the
  // copy and the second only takes over its pointer, with the same id.
  if (last.from != block_ || last.rgb != rgb || last.platform != platform) {
    auto gained = std::make_shared<CMlPreference>(*block_);
    gained->GetColorId(rgb, true, platform);
    last = {block_, rgb, platform, std::move(gained)};
  }
  // While the memory holds this block too, it counts as shared, so a later Own copies it instead
  // of changing what other readings receive.
  block_ = last.to;
  return block_->FindColorId(rgb, platform);
}

const CMlPreference* LinkedPreference(const CMlConversionContext& context) {
  // Also null when the linked holder has no block.
  return context.preference != nullptr ? context.preference->get() : nullptr;
}
