#pragma once

#include <chrono>
#include <ctime>

// The time point of a date and time in the local time zone (month 1-12).
inline std::chrono::system_clock::time_point local_time(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}
