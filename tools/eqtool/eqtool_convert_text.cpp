/*
 * Converts the own text of documents to other text formats, singly or for a whole folder.
 * eqtool_option_values turns the job's NAME=VALUE strings into option values, and
 * eqtool_convert_text looks up the target and calls export_text with them. eqtool_convert_batch
 * works the options out once and uses them for every document. The first two report a failure as
 * false with a reason in error, while the batch prints its messages to err.
 */
#include "eqtool_convert_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <variant>

#include "app/settings/cimport_export_options.h"
#include "app/clipboard/export_texts.h"
#include "convert/tree/cml_error.h"

namespace {

struct text_target_row {
  std::string_view word;
  export_target target;
};

constexpr std::array<text_target_row, 8> text_targets = {{
    {"mathml", export_target::mathml},
    {"latex", export_target::latex},
    {"ams", export_target::ams_latex},
    {"texvc", export_target::mediawiki},
    {"latex-body", export_target::latex_body},
    {"asciimath", export_target::asciimath},
    {"wolfram", export_target::wolfram_alpha},
    {"speech", export_target::speech},
}};

const text_target_row* target_of(std::string_view word) {
  for (const text_target_row& row : text_targets) {
    if (row.word == word) return &row;
  }
  return nullptr;
}

// The number has to fill the whole text: "12" is accepted, while "12x", " 12", "+12" and an empty
// text are not. A number too large for the type also fails and leaves value as it was.
template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  return code == std::errc() && end == text.data() + text.size();
}

bool read_file(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

bool eqtool_is_text_target(std::string_view target) { return target_of(target) != nullptr; }

bool eqtool_option_values(const eqtool_text_job& job, ImpExpOptionValues& values, std::string& error) {
  // Starting from the defaults makes the result depend on this job alone. When an option is given
  // twice, the later one wins.
  values = ImpExpOptionValues();
  for (const std::string& option : job.options) {
    // The first equals sign splits the option, so a value may contain more of them: "a=b=c" is the
    // name "a" with the value "b=c". "NAME=" gives an empty value, which a string option takes and
    // a number refuses.
    const std::size_t equals = option.find('=');
    const std::string_view name = std::string_view(option).substr(0, equals);
    const std::string_view value =
        equals == std::string::npos ? std::string_view() : std::string_view(option).substr(equals + 1);
    const auto keys = CImportExportOptions::keys();
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& row) { return row.key == name; });
    bool ok = equals != std::string::npos && key != keys.end();
    if (ok) {
      // The row holds a pointer to a member of the values, and that member's type decides how the
      // text is read. An option of a type other than int, short or string is refused.
      ok = std::visit(
          [&](auto member) {
            using member_type = decltype(member);
            if constexpr (std::is_same_v<member_type, int ImpExpOptionValues::*> ||
                          std::is_same_v<member_type, short ImpExpOptionValues::*>) {
              return parse_number(value, values.*member);
            } else if constexpr (std::is_same_v<member_type, std::string ImpExpOptionValues::*>) {
              values.*member = std::string(value);
              return true;
            } else {
              return false;
            }
          },
          key->member);
    }
    if (!ok) {
      error = "--option " + option + ": not an import/export option NAME=VALUE with a value it takes";
      // Options before the bad one are already stored in values, so a caller should use values
      // only after true.
      return false;
    }
  }
  return true;
}

bool eqtool_convert_text(std::string_view target, const ImpExpOptionValues& values, const std::string& qjf,
                         std::string& out, std::string& error, CMlWarning& warnings) {
  const text_target_row* row = target_of(target);
  if (row == nullptr) {
    error = "unknown conversion target " + std::string(target);
    return false;
  }
  // The result goes to a local first, so out changes only on success; warnings is replaced on
  // failure too.
  std::string text;
  const CMlConversionResult result = export_text(row->target, values, qjf, export_use::file, text);
  warnings = result.warnings;
  if (result) {
    out = std::move(text);
    return true;
  }
  error = "cannot convert: " + result.error.GetErrorText();
  return false;
}

namespace {

bool is_document_name(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-casing lets "A.QJF" count as a document. The cast to unsigned char is needed because
  // tolower is undefined for negative values other than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".qjf";
}

}  // namespace

int eqtool_convert_batch(const eqtool_text_job& job, const std::string& folder, std::ostream& err) {
  ImpExpOptionValues values;
  std::string error;
  // Options are checked before the folder is touched, so a bad one stops the run at once.
  if (!eqtool_option_values(job, values, error)) {
    err << "eqtool: " << error << '\n';
    return 1;
  }
  std::error_code code;
  std::vector<std::filesystem::path> files;
  std::size_t skipped = 0;
  // Only documents are converted: pictures, notes and other files in the folder are counted and left.
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    if (!entry.is_regular_file()) continue;
    if (is_document_name(entry.path())) {
      files.push_back(entry.path());
    } else {
      ++skipped;
    }
  }
  // With an error code passed in, a folder that cannot be opened gives an empty loop instead of an
  // exception, so the code is looked at afterwards.
  if (code) {
    err << "eqtool: cannot read the folder " << folder << '\n';
    return 1;
  }
  std::sort(files.begin(), files.end());
  // All texts are read before the clock starts, so disk time stays out of the rate. An unreadable
  // file ends the run, whereas a failed conversion below is just counted.
  std::vector<std::string> texts(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!read_file(files[i], texts[i])) {
      err << "eqtool: cannot read " << files[i].string() << '\n';
      return 1;
    }
  }
  int failures = 0;
  std::string out;
  CMlWarning warnings;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!eqtool_convert_text(job.target, values, texts[i], out, error, warnings)) {
      err << "eqtool: " << files[i].string() << ": " << error << '\n';
      ++failures;
    }
  }
  if (skipped != 0) err << "eqtool: skipped " << skipped << " files that are not documents (*.qjf)\n";
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The lower bound prevents a division by zero. As an example, 50 documents in 0.25 s give 200
  // documents/s.
  const double seconds = std::max(elapsed.count(), 1e-9);
  err << texts.size() << " documents in " << seconds << " s: " << static_cast<long>(texts.size() / seconds)
      << " documents/s\n";
  // A folder without documents has no failures and gives 0.
  return failures == 0 ? 0 : 1;
}
