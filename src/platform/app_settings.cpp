/*
 * Loads the settings from the profile and changes them one at a time, finding key, default and
 * member in the shared key table.
 */
#include "platform/app_settings.h"

namespace platform {

namespace {

const app_setting_key* find_key(std::string_view key) {
  for (const app_setting_key& entry : app_setting_keys()) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

void app_settings::load(const profile& from) {
  for (const app_setting_key& entry : app_setting_keys()) {
    this->*entry.member = from.get_int(settings_section, entry.key, entry.default_value);
  }
  ask_older_version = true;
  ask_newer_version = true;
}

bool app_settings::set(profile& to, std::string_view key, int value) {
  const app_setting_key* entry = find_key(key);
  if (entry == nullptr) return false;
  // The member changes before the write, so a value the profile could not store still applies in
  // memory.
  this->*entry->member = value;
  return to.write_int(settings_section, entry->key, value);
}

}  // namespace platform
