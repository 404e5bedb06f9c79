/*
 * Checks the file's size, reads the whole file into memory and parses it into a tree that is used
 * only to tell whether the equation is empty.
 */
#include "app/document/probe_equation_file.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "core/blob.h"
#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"

// empty must not be null: it is set to true first, so each early return leaves it so. An empty
// equation that parses still returns true.
bool probe_equation_file(const std::filesystem::path& file, bool* empty) {
  *empty = true;
  std::error_code error;
  // With the error code, a missing file gives false instead of an exception.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // An equation's text is never larger than what a blob may carry.
  if (error || size > blob_max_unpacked_size) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (in.bad()) return false;
  mybufferinputstream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ceqn_import_mgr reader;
  const ceq_ptr root(reader.import_document(&stream, 0));
  if (!root) return false;
  *empty = root->child == nullptr && root->next == nullptr;
  return true;
}
