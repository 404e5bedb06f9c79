#include "convert/tree/cml_information.h"

#include <ctime>
#include <span>
#include <utility>

#include "convert/tree/cml_line_string.h"
#include "convert/tree/cml_version_tables.h"
#include "platform/services.h"

namespace {

std::string two_digits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

bool CMlInformation::LookUpVersion() {
  maxSymbolId = -1;
  const std::span<const version_row> rows =
      platform == platform_windows ? std::span<const version_row>(windows_versions) : std::span<const version_row>(mac_versions);
  for (const version_row& row : rows) {
    if (row.firstVersion <= version) maxSymbolId = row.maxSymbolId;
  }
  return maxSymbolId != -1;
}

bool CMlInformation::SetVersionFromText(short newPlatform, const std::string& text) {
  platform = newPlatform;
  versionText = text;
  std::string digits;
  for (const char c : text) {
    if (digits.size() == 3) break;
    if (c >= '0' && c <= '9') digits += c;
  }
  digits.resize(3, '0');
  version = static_cast<short>(std::stoi(digits));
  return LookUpVersion();
}

bool CMlInformation::SetVersionFromNumber(short newPlatform, short number) {
  platform = newPlatform;
  version = number;
  const std::string digits = std::to_string(number);
  if (digits.size() != 3) {
    versionText = digits;
  } else if (platform == platform_windows && number < 372) {
    versionText = std::string{digits[0], '.', digits[1], '.', digits[2]};
  } else {
    versionText = std::string{digits[0], '.', digits[1], digits[2]};
  }
  return LookUpVersion();
}

std::string CMlInformation::GenerateQjf(const ImportParams*) const {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);

  CMlLineString lines("\n");
  lines.AddLine("\\INFORMATION");
  lines.AddLine("{");
  lines.AddCommand("\\CREATOR", std::string("Velmorant QJF converter ") + (platform == platform_windows ? "Win" : "Mac") +
                                    " v" + versionText);
  lines.AddCommand("\\DATE", std::to_string(local.tm_mon + 1) + ", " + std::to_string(local.tm_mday) + ", " +
                                 std::to_string(local.tm_year + 1900) + ", " + two_digits(local.tm_hour) + ":" +
                                 two_digits(local.tm_min) + ":" + two_digits(local.tm_sec));
  if (platform == platform_mac) lines.AddCommand("\\WINLOC", "100,100,600,800");
  lines.AddCommand("\\EXPLAIN", "");
  lines.AddLine("}");
  return std::move(lines).GetText();
}
