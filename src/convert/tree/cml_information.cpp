/*
 * Resolves a target platform and version to the highest symbol id that version knows, and writes
 * the dated header block naming them. Both setters store platform, version and version text, then
 * finish with the table lookup, whose result they return. The header reads only the stored
 * platform and text, so a setter has to run before it for the target to show.
 */
#include "convert/tree/cml_information.h"

#include <chrono>
#include <ctime>
#include <span>
#include <string>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_version_tables.h"
#include "platform/services.h"

namespace {

void append_two_digits(std::string& out, int value) {
  if (value < 10) out += '0';
  AppendDecimal(out, value);
}

}  // namespace

bool CMlInformation::LookUpVersion() {
  // Reset first, so a failed lookup cannot keep the id of an earlier version.
  maxSymbolId = -1;
  const std::span<const version_row> rows =
      platform == platform_windows ? std::span<const version_row>(windows_versions) : std::span<const version_row>(mac_versions);
  // The last row that starts at or below the version wins, so the rows must ascend. A version
  // below every start leaves -1.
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
    // Only the first three digits count: "10.01" gives 100.
    if (digits.size() == 3) break;
    if (c >= '0' && c <= '9') digits += c;
  }
  // Short texts are filled with zeros on the right, so "9" becomes 900. A text without digits
  // gives 0, and stoi never sees an empty string.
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

std::string CMlInformation::GenerateQjf(const ImportParams* params) const {
  std::string out;
  AppendQjf(out, params);
  return out;
}

// Every conversion writes this header: the text is appended in place, without a line builder's
// temporaries.
void CMlInformation::AppendQjf(std::string& out, const ImportParams*) const {
  const std::time_t now = std::chrono::system_clock::to_time_t(platform::current_services().clock_source.now());
  std::tm local{};
  localtime_r(&now, &local);

  out += "\\INFORMATION\n{\n\\CREATOR(Velmorant QJF converter ";
  out += platform == platform_windows ? "Win" : "Mac";
  out += " v";
  out += versionText;
  out += ")\n\\DATE(";
  // std::tm counts months from 0 and years from 1900, hence the two additions.
  AppendDecimal(out, local.tm_mon + 1);
  out += ", ";
  AppendDecimal(out, local.tm_mday);
  out += ", ";
  AppendDecimal(out, local.tm_year + 1900);
  out += ", ";
  append_two_digits(out, local.tm_hour);
  out += ':';
  append_two_digits(out, local.tm_min);
  out += ':';
  append_two_digits(out, local.tm_sec);
  out += ")\n";
  if (platform == platform_mac) out += "\\WINLOC(100,100,600,800)\n";
  out += "\\EXPLAIN()\n}\n";
}
