/*
 * Collects conversion warnings as fixed-size records and joins them into one text in the order
 * they were added.
 */
#include "convert/tree/cml_warning.h"

#include "convert/tree/cml_fixed_text.h"

void CMlWarning::AddWarning(std::string_view message, std::string_view construct) {
  Record& record = records.emplace_back();
  SetFixedText(record.message, message);
  SetFixedText(record.construct, construct);
}

void CMlWarning::AddWarningNumber(std::string_view message, int number) {
  AddWarning(message, std::to_string(number));
}

std::string CMlWarning::GetWarningText() const {
  std::string text;
  for (const Record& record : records) {
    // Each array is read as a C string up to its first null, so a stored text must leave room for
    // the terminator.
    text += record.message.data();
    text += " : ";
    text += record.construct.data();
    text += '\n';
  }
  return text;
}
