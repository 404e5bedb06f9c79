#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>


// Everything a conversion converted imperfectly, oldest first.
class CMlWarning {
 public:
  // Two fixed texts of at most 255 characters each; longer texts are cut.
  struct Record {
    std::array<char, 256> message{};
    std::array<char, 256> construct{};
  };

  void AddWarning(std::string_view message, std::string_view construct);
  void AddWarningNumber(std::string_view message, int number);
  void Clear() { records.clear(); }
  // One line "message : construct\n" per record.
  std::string GetWarningText() const;
  const std::vector<Record>& GetRecords() const { return records; }

 private:
  std::vector<Record> records;
};
