/*
 * Compares files by canonical path rather than by spelling, so "a/../b" and "b" count as one file;
 * both sides go through canonical_form, because comparing a resolved path with a raw one would
 * miss matches.
 */
#include "app/document/already_open.h"

#include <system_error>

std::filesystem::path canonical_form(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
  return error ? file.lexically_normal() : resolved;
}

bool is_already_open(const std::filesystem::path& file, std::span<const std::filesystem::path> open_files) {
  if (file.empty()) return false;
  const std::filesystem::path wanted = canonical_form(file);
  for (const std::filesystem::path& open : open_files) {
    if (!open.empty() && canonical_form(open) == wanted) return true;
  }
  return false;
}
