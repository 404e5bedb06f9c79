/*
 * Keeps the session's title counter and the recent-file list in memory.
 */
#include "app/document/document_manager.h"

#include <algorithm>

std::string document_manager::next_new_title(std::string_view base) {
  ++new_documents_;
  std::string title = std::string(base) + "-" + std::to_string(new_documents_);
  if (title.size() > max_title_length) title.resize(max_title_length);
  return title;
}

void document_manager::add_recent_file(std::string_view path) {
  if (path.empty()) return;
  const auto found = std::find(recent_.begin(), recent_.end(), path);
  // The old entry goes first so that a path is listed once: adding c to a, b, c, d gives c, a, b,
  // d.
  if (found != recent_.end()) recent_.erase(found);
  recent_.insert(recent_.begin(), std::string(path));
  if (recent_.size() > recent_file_count) recent_.resize(recent_file_count);
}
