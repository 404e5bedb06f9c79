/*
 * Loads and saves the import/export options by walking the keys() table instead of naming each
 * member. An entry holds one of five member-pointer types, so std::visit runs a generic lambda in
 * which member_of finds the member and its type picks the read or write overload.
 */
#include "app/settings/cimport_export_options.h"

#include <type_traits>

namespace {

template <typename Member>
struct member_class;
template <typename T, typename Class>
struct member_class<T Class::*> {
  using type = Class;
};

// The member a key names, in the value block or in the record itself.
template <typename Options, typename Member>
auto& member_of(Options& options, Member member) {
  // The class inside the pointer's type picks the object at compile time; a const record yields a
  // const reference, which Save relies on.
  if constexpr (std::is_same_v<typename member_class<Member>::type, ImpExpOptionValues>) {
    return options.values.*member;
  } else {
    return options.*member;
  }
}

std::string read(const platform::profile& from, std::string_view key, const std::string& default_value) {
  return from.get_string(import_export_section, key, default_value);
}
int read(const platform::profile& from, std::string_view key, int default_value) {
  return from.get_int(import_export_section, key, default_value);
}

bool write(platform::profile& to, std::string_view key, const std::string& value) {
  return to.write_string(import_export_section, key, value);
}
bool write(platform::profile& to, std::string_view key, int value) {
  return to.write_int(import_export_section, key, value);
}

}  // namespace

// Both members copy the folder before the body moves it into the value block.
CImportExportOptions::CImportExportOptions(std::string documents_folder)
    : DefaultPathSaveAs_(documents_folder), DefaultPathConvert_(documents_folder) {
  values.default_path_style_set = std::move(documents_folder);
}

void CImportExportOptions::Load(const platform::profile& from, const platform::folders& folders) {
  // Fallbacks come from a fresh record built on the user's documents folder, so what this record
  // held before is not kept for a missing key.
  const CImportExportOptions defaults(folders.documents_folder().string());
  for (const option_key& entry : keys()) {
    std::visit(
        [&](auto member) {
          auto& target = member_of(*this, member);
          // The short members keep the low 16 bits of what is stored.
          target = static_cast<std::remove_reference_t<decltype(target)>>(
              read(from, entry.key, member_of(defaults, member)));
        },
        entry.member);
  }
  // The last block's "end" clause only makes sense with "end" clauses for all blocks.
  if (values.math_speech_all_end_clause == 0) {
    values.math_speech_end_clause = 0;
  }
}

bool CImportExportOptions::Save(platform::profile& to) const {
  bool stored = true;
  for (const option_key& entry : keys()) {
    // write stands before && stored, so one failure does not stop the keys after it.
    std::visit([&](auto member) { stored = write(to, entry.key, member_of(*this, member)) && stored; },
               entry.member);
  }
  return stored;
}
