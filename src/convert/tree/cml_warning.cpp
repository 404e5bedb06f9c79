#include "convert/tree/cml_warning.h"

#include <algorithm>

namespace {

void copy_cut(std::string_view text, std::array<char, 256>& field) {
  const std::size_t length = std::min(text.size(), field.size() - 1);
  std::copy_n(text.data(), length, field.data());
  field[length] = '\0';
}

}  // namespace

void CMlWarning::AddWarning(std::string_view message, std::string_view construct) {
  Record& record = records.emplace_back();
  copy_cut(message, record.message);
  copy_cut(construct, record.construct);
}

void CMlWarning::AddWarningNumber(std::string_view message, int number) {
  AddWarning(message, std::to_string(number));
}

std::string CMlWarning::GetWarningText() const {
  std::string text;
  for (const Record& record : records) {
    text += record.message.data();
    text += " : ";
    text += record.construct.data();
    text += '\n';
  }
  return text;
}
