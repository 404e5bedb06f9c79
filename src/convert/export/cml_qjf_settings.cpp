#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "convert/export/cml_qjf_reader.h"

namespace {

// One key of the settings block in its short and long form.
struct setting_key {
  std::string_view shortKey;
  std::string_view longKey;
  void (*add)(CMlPreference& preference, const std::vector<std::string_view>& fields);
};

int field_int(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? CMlQjfReader::ToInt(fields[index]) : 0;
}

double field_double(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? CMlQjfReader::ToDouble(fields[index]) : 0.0;
}

// The field cut to the array, which keeps its terminating zero.
template <std::size_t N>
void copy_field(const std::vector<std::string_view>& fields, std::size_t index, std::array<char, N>& out) {
  out = {};
  if (index >= fields.size()) return;
  std::memcpy(out.data(), fields[index].data(), std::min(fields[index].size(), N - 1));
}

void add_style(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  StyleRecord record;
  record.id = field_int(fields, 0);
  copy_field(fields, 1, record.fontName);
  record.flags = field_int(fields, 2);
  preference.AddStyle(record);
}

void add_size(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.AddSize({field_int(fields, 0), field_int(fields, 1), field_double(fields, 2)});
}

void add_spacing(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.AddSpacing({field_int(fields, 0), field_int(fields, 1), field_int(fields, 2)});
}

FontRecord font_record(const std::vector<std::string_view>& fields) {
  FontRecord record;
  record.id = field_int(fields, 0);
  std::array<char, 128> name{};
  copy_field(fields, 1, name);
  record.name = name;
  return record;
}

void add_qj_font(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.AddQJFont(font_record(fields));
}

void add_font(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  preference.AddFont(font_record(fields));
}

void add_color(CMlPreference& preference, const std::vector<std::string_view>& fields) {
  ColorRecord record;
  record.id = field_int(fields, 0);
  std::array<char, 256> name{};
  copy_field(fields, 1, name);
  std::memcpy(record.name.data(), name.data(), name.size());
  record.red = field_double(fields, 2);
  record.green = field_double(fields, 3);
  record.blue = field_double(fields, 4);
  record.tint = field_double(fields, 5);
  preference.AddColor(record);
}

constexpr std::array<setting_key, 6> setting_keys = {{
    {"\\st", "\\STYLE", add_style},
    {"\\sz", "\\SIZE", add_size},
    {"\\sp", "\\SPACING", add_spacing},
    {"\\mf", "\\QJFONTS", add_qj_font},
    {"\\FONT", "\\FONT", add_font},
    {"\\COLOR", "\\COLOR", add_color},
}};

bool ends_with(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

// One pass over the block's commands. Both key forms are read, as the engine's reader does: a block
// written in the other form than the record says still gives its records.
bool CMlQjfReader::ReadSettings(const std::string& settings) {
  std::vector<std::string_view> fields;
  std::size_t position = settings.find('\\');
  while (position != std::string::npos) {
    std::size_t end = position + 1;
    SkipLetters(settings, end);
    const std::string_view name = std::string_view(settings).substr(position, end - position);
    const setting_key* key = nullptr;
    for (const setting_key& row : setting_keys) {
      if (name == row.shortKey || name == row.longKey) key = &row;
    }
    if (key != nullptr) {
      const std::string_view group = GroupView(settings, end, 1);
      if (group.empty()) return Fail(3, "ReadQjf");
      SplitParameterViews(group, fields);
      key->add(*preference, fields);
    }
    position = settings.find('\\', std::max(end, position + 1));
  }
  return true;
}

bool CMlQjfReader::MakeBaseStyles(double& size0, std::string& unit0, int& rgb0) {
  if (!preference->GetFontSize(0, size0, unit0) || !preference->GetColorRgb(0, rgb0, platform)) return false;
  for (int n = 0; n < static_cast<int>(styles.size()); ++n) {
    CMlAttribute& style = styles[static_cast<std::size_t>(n)];
    style = CMlAttribute();
    StyleRecord record;
    if (!preference->GetStyle(n, record)) continue;
    const std::string name = record.fontName.data();
    style.explicitStyle = true;
    style.color = rgb0;
    style.colorId = 0;
    style.styleBits = ((record.flags & 1) != 0 ? style_bold : 0) | ((record.flags & 2) != 0 ? style_italic : 0);
    if (ends_with(name, " Bold Italic")) {
      style.styleBits |= style_bold | style_italic;
    } else if (ends_with(name, " Italic")) {
      style.styleBits |= style_italic;
    } else if (ends_with(name, " Bold")) {
      style.styleBits |= style_bold;
    }
    style.fontName = name;
  }
  return true;
}
