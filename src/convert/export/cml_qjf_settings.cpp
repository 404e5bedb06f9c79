#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "convert/export/cml_qjf_reader.h"
#include "convert/tree/cml_error_codes.h"

namespace {

// One key of the settings block in its short and long form. `count` sizes its list before the
// block's records are added.
struct setting_key {
  std::string_view shortKey;
  std::string_view longKey;
  void (*reserve)(CMlPreference& preference, std::size_t count);
  void (*add)(CMlPreference& preference, const std::vector<std::string_view>& fields);
};

int field_int(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? CMlQjfReader::ToInt(fields[index]) : 0;
}

double field_double(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? CMlQjfReader::ToDouble(fields[index]) : 0.0;
}

// The field cut to `capacity` - 1 bytes into a zeroed array, which keeps its terminating zero.
void copy_field(const std::vector<std::string_view>& fields, std::size_t index, char* out, std::size_t capacity) {
  if (index >= fields.size()) return;
  std::memcpy(out, fields[index].data(), std::min(fields[index].size(), capacity - 1));
}

template <typename Record>
void reserve_more(std::vector<Record>& records, std::size_t count) {
  records.reserve(records.size() + count);
}

// Records are made in place: a style or colour record is a few hundred bytes.
void add_style(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  StyleRecord& record = preference.styleRecords.emplace_back();
  record.id = field_int(fields, 0);
  copy_field(fields, 1, record.fontName.data(), record.fontName.size());
  record.flags = field_int(fields, 2);
}

void add_size(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.sizeRecords.push_back({field_int(fields, 0), field_int(fields, 1), field_double(fields, 2)});
}

void add_spacing(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.spacingRecords.push_back({field_int(fields, 0), field_int(fields, 1), field_int(fields, 2)});
}

void add_font_record(std::vector<FontRecord>& records, const std::vector<std::string_view>& fields) {
  FontRecord& record = records.emplace_back();
  record.id = field_int(fields, 0);
  copy_field(fields, 1, record.name.data(), record.name.size());
}

void add_qj_font(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  add_font_record(preference.qjFontRecords, fields);
}

void add_font(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  add_font_record(preference.fontRecords, fields);
}

// A colour's name keeps 255 bytes, as the engine's reader does.
constexpr std::size_t color_name_capacity = 256;

void add_color(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  ColorRecord& record = preference.colorRecords.emplace_back();
  record.id = field_int(fields, 0);
  copy_field(fields, 1, record.name.data(), color_name_capacity);
  record.red = field_double(fields, 2);
  record.green = field_double(fields, 3);
  record.blue = field_double(fields, 4);
  record.tint = field_double(fields, 5);
}

constexpr std::array<setting_key, 6> setting_keys = {{
    {"\\st", "\\STYLE", [](CMlPreference& p, std::size_t n) { reserve_more(p.styleRecords, n); }, add_style},
    {"\\sz", "\\SIZE", [](CMlPreference& p, std::size_t n) { reserve_more(p.sizeRecords, n); }, add_size},
    {"\\sp", "\\SPACING", [](CMlPreference& p, std::size_t n) { reserve_more(p.spacingRecords, n); }, add_spacing},
    {"\\mf", "\\QJFONTS", [](CMlPreference& p, std::size_t n) { reserve_more(p.qjFontRecords, n); }, add_qj_font},
    {"\\FONT", "\\FONT", [](CMlPreference& p, std::size_t n) { reserve_more(p.fontRecords, n); }, add_font},
    {"\\COLOR", "\\COLOR", [](CMlPreference& p, std::size_t n) { reserve_more(p.colorRecords, n); }, add_color},
}};

}  // namespace

namespace {

struct setting_entry {
  const setting_key* key;
  std::string_view group;
};

// The records of blocks read before, newest first. Most own texts carry the block a new document
// is given, and reading its few hundred records costs more than the content of a typical equation;
// the records depend on the block's bytes alone, so readers share them.
struct remembered_settings {
  std::string block;
  short platform;
  short version;
  std::shared_ptr<const CMlPreference> records;
  std::size_t contentKeyAt;
};
constexpr std::size_t remembered_settings_count = 4;
constexpr std::size_t max_remembered_settings_size = 64 * 1024;
thread_local std::vector<remembered_settings> remembered_blocks;

const remembered_settings* find_remembered(std::string_view settings, short platform, short version) {
  const auto known = std::ranges::find_if(remembered_blocks, [&](const remembered_settings& remembered) {
    return remembered.block == settings && remembered.platform == platform && remembered.version == version;
  });
  if (known == remembered_blocks.end()) return nullptr;
  std::rotate(remembered_blocks.begin(), known, known + 1);
  return &remembered_blocks.front();
}

void remember_settings(std::string_view settings, short platform, short version,
                       const std::shared_ptr<const CMlPreference>& records, std::size_t contentKeyAt) {
  if (settings.size() > max_remembered_settings_size) return;
  if (remembered_blocks.size() == remembered_settings_count) remembered_blocks.pop_back();
  remembered_blocks.insert(remembered_blocks.begin(), {std::string(settings), platform, version, records, contentKeyAt});
}

// A list the block gives no record of holds the built-in records, as a document opened from the
// text would: the conversion writers leave out the lists a fresh document is given.
void fill_from_builtin(CMlPreference& records, short platform, short version) {
  CMlPreference builtin;
  builtin.InitSetting(platform, version);
  const auto fill = [](auto& list, auto& from) {
    if (list.empty()) list = std::move(from);
  };
  fill(records.setNames, builtin.setNames);
  fill(records.styleRecords, builtin.styleRecords);
  fill(records.sizeRecords, builtin.sizeRecords);
  fill(records.spacingRecords, builtin.spacingRecords);
  fill(records.gapRows, builtin.gapRows);
  fill(records.rootParams, builtin.rootParams);
  fill(records.leftArrowheads, builtin.leftArrowheads);
  fill(records.rightArrowheads, builtin.rightArrowheads);
  fill(records.colorRecords, builtin.colorRecords);
  fill(records.backgroundColors, builtin.backgroundColors);
  fill(records.sumSettings, builtin.sumSettings);
  fill(records.intSettings, builtin.intSettings);
  fill(records.showBaseSettings, builtin.showBaseSettings);
}

}  // namespace

// Both key forms are read, as the engine's reader does: a block written in the other form than the
// record says still gives its records. The first pass finds the records, so that every list is
// sized once before the second adds them.
bool CMlQjfReader::ReadSettings(std::string_view settings, std::size_t& contentKeyAt) {
  if (const remembered_settings* known = find_remembered(settings, platform, version)) {
    preference = CMlSharedPreference(known->records);
    contentKeyAt = known->contentKeyAt;
    return true;
  }
  std::vector<setting_entry> entries;
  entries.reserve(static_cast<std::size_t>(std::count(settings.begin(), settings.end(), '\\')));
  std::array<std::size_t, setting_keys.size()> counts{};
  std::size_t position = settings.find('\\');
  while (position != std::string_view::npos) {
    std::size_t end = position + 1;
    SkipLetters(settings, end);
    const std::string_view name = settings.substr(position, end - position);
    std::size_t row = setting_keys.size();
    for (std::size_t i = 0; i < setting_keys.size(); ++i) {
      if (name == setting_keys[i].shortKey || name == setting_keys[i].longKey) row = i;
    }
    if (row < setting_keys.size()) {
      const std::string_view group = GroupView(settings, end, 1);
      if (group.empty()) return Fail(cml_error_illegal_qjf, "ReadQjf");
      entries.push_back({&setting_keys[row], group});
      ++counts[row];
    }
    position = settings.find('\\', std::max(end, position + 1));
  }
  auto records = std::make_shared<CMlPreference>();
  for (std::size_t i = 0; i < setting_keys.size(); ++i) {
    if (counts[i] != 0) setting_keys[i].reserve(*records, counts[i]);
  }
  std::vector<std::string_view> fields;
  for (const setting_entry& entry : entries) {
    SplitParameterViews(entry.group, fields);
    entry.key->add(*records, fields);
  }
  fill_from_builtin(*records, platform, version);
  contentKeyAt = settings.find(content_key);
  remember_settings(settings, platform, version, records, contentKeyAt);
  preference = CMlSharedPreference(std::move(records));
  return true;
}

bool CMlQjfReader::MakeBaseStyles(double& size0, std::string& unit0, int& rgb0) {
  if (!preference->GetFontSize(context, 0, size0, unit0) || !preference->GetColorRgb(0, rgb0, platform)) return false;
  for (int n = 0; n < static_cast<int>(styles.size()); ++n) {
    CMlAttribute& style = styles[static_cast<std::size_t>(n)];
    style = CMlAttribute();
    const auto record = std::ranges::find(preference->styleRecords, n, &StyleRecord::id);
    if (record == preference->styleRecords.end()) continue;
    const std::string_view name = record->fontName.data();
    style.explicitStyle = true;
    style.color = rgb0;
    style.colorId = 0;
    style.styleBits = ((record->flags & 1) != 0 ? style_bold : 0) | ((record->flags & 2) != 0 ? style_italic : 0);
    if (name.ends_with(" Bold Italic")) {
      style.styleBits |= style_bold | style_italic;
    } else if (name.ends_with(" Italic")) {
      style.styleBits |= style_italic;
    } else if (name.ends_with(" Bold")) {
      style.styleBits |= style_bold;
    }
    style.SetFontName(name);
  }
  return true;
}
