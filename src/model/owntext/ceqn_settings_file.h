#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "model/settings/ceqn_settings.h"

// Reads settings-only text into a record that holds the built-in defaults; false when the text
// is no readable settings block.
using settings_reader = bool (*)(std::span<const char> bytes, ceqn_settings& into);

inline constexpr const char* default_settings_file_name = "DefaultSetting7.5.qjd";

// The default-settings file in the style-set folder; nullopt when there is no such folder.
std::optional<std::filesystem::path> default_settings_path();

enum class settings_file_result { missing, unreadable, corrupt, loaded };

// Fills the record with the built-in defaults, then reads the file over them. Unless the answer
// is `loaded` the record keeps exactly the built-in defaults: a file the reader refuses is not
// applied in part.
settings_file_result read_settings_file(const std::filesystem::path& path, settings_reader read,
                                        ceqn_settings& into);

// Tells the user, through the installed prompt, that the settings file is damaged.
void report_corrupt_settings_file(const std::filesystem::path& path);
