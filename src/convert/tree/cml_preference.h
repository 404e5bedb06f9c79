#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/tree/cml_fixed_text.h"
#include "convert/tree/cml_params.h"

// Size units of SizeRecord.
inline constexpr int size_unit_percent = 1;
inline constexpr int size_unit_point = 2;

struct StyleRecord {
  int id = 0;
  std::array<char, 256> fontName{};  // NUL-ended
  int flags = 0;
};

struct SizeRecord {
  int id = 0;  // 0 base size, 1 script, 2 script-script
  int unit = size_unit_point;  // 1 "%", 2 "pt", 3 "q", 4 "mm", 5 "inch", 6 "pc"
  double value = 0;
};

struct SpacingRecord {
  int id = 0;
  int unit = 0;
  int value = 0;
};

struct GapRow {
  int row = 0;
  std::array<int, 11> values{};
};

using RootParams = std::array<double, 5>;

struct FontRecord {
  int id = 0;
  std::array<char, 128> name{};  // NUL-ended
};

using ArrowheadRecord = std::array<int, 14>;

// Channels are fractions 0 to 1 for a Windows own text and 0 to 65535 for a Mac one.
struct ColorRecord {
  int id = 0;
  std::array<char, 260> name{};  // NUL-ended
  double red = 0;
  double green = 0;
  double blue = 0;
  double tint = 1.0;
};

// The settings block of one equation as typed lists; every lookup takes the first record whose
// key matches.
class CMlPreference {
 public:
  virtual ~CMlPreference() = default;

  // The built-in records of a fresh own text for the platform and version it targets.
  void InitSetting(short platform, int version);
  void AddStyle(const StyleRecord& record) { styleRecords.push_back(record); }
  void AddSize(const SizeRecord& record) { sizeRecords.push_back(record); }
  void AddColor(const ColorRecord& record) { colorRecords.push_back(record); }

  bool GetSize(int id, SizeRecord& record) const;
  bool GetStyle(int id, StyleRecord& record) const;
  bool GetColor(int id, ColorRecord& record) const;
  bool HasColor(int id) const;
  bool HasFont(int id) const;
  // Reports error 3 for a missing id; a unit code outside 1 to 6 gives "pt" and false.
  bool GetFontSize(CMlConversionContext& context, int id, double& value, std::string& unit) const;
  // A missing colour is black; always true.
  bool GetColorRgb(int colorId, int& rgb, short platform) const;
  // -1 for a colour not held and not to be added.
  int GetColorId(int rgb, bool add, short platform);
  // The id of the colour held; -1 for none.
  int FindColorId(int rgb, short platform) const;
  int GetFontId(const std::string& name, bool add);
  // The "\SETTING" block.
  std::string GenerateQjf(const ImportParams* params) const;
  void AppendQjf(std::string& out, const ImportParams* params) const;
  void SetBaseFontSize(CMlConversionContext& context);
  void SetTextStyleFont(short flag);

  std::string GetSizeCommand(double size) const;
  std::string GetScriptStyleCommand(double size) const;
  // The length of the size command at position (0 when none), with its size.
  int MatchSizeCommand(std::string_view text, std::size_t position, double& size) const;

  std::vector<std::array<char, 256>> setNames;
  std::vector<StyleRecord> styleRecords;
  std::vector<SizeRecord> sizeRecords;
  std::vector<SpacingRecord> spacingRecords;
  std::vector<GapRow> gapRows;
  std::vector<RootParams> rootParams;
  std::vector<FontRecord> qjFontRecords;
  std::vector<FontRecord> fontRecords;
  std::vector<ArrowheadRecord> leftArrowheads;
  std::vector<ArrowheadRecord> rightArrowheads;
  std::vector<ColorRecord> colorRecords;
  std::vector<int> backgroundColors;
  std::vector<int> sumSettings;
  std::vector<int> intSettings;
  std::vector<int> showBaseSettings;
  int baseFontSize = 11;  // 10, 11 or 12 points; 11 until SetBaseFontSize says otherwise

 private:
  const std::array<int, 10>& SizeThresholds() const;
};

// A reading's settings, shared read-only with other readings until it changes them: the first
// change copies them. Nearly every reading keeps the built-in settings, which are large to copy.
// Every block is made non-const (std::make_shared<CMlPreference>), so that one held here alone may
// become this holder's own without a copy.
class CMlSharedPreference {
 public:
  CMlSharedPreference() = default;
  explicit CMlSharedPreference(std::shared_ptr<const CMlPreference> block) : block_(std::move(block)) {}

  const CMlPreference* get() const { return block_.get(); }
  const CMlPreference& operator*() const { return *block_; }
  const CMlPreference* operator->() const { return block_.get(); }
  // The settings as this holder's own: copied the first time, unless no one else holds them.
  CMlPreference& Own();
  // GetColorId with adding. A colour held is found without a copy, and a block still shared gains a
  // colour as it did in the reading before on the thread: the same block is shared again.
  int AddColor(int rgb, short platform);

 private:
  std::shared_ptr<const CMlPreference> block_;
  CMlPreference* own_ = nullptr;  // `block_` once it is this holder's alone
};

// The settings linked to a conversion's writers; null where none are.
const CMlPreference* LinkedPreference(const CMlConversionContext& context);
