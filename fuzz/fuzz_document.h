#pragma once

#include <cstddef>
#include <cstdint>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"

// Reads the input as a whole document; the reader keeps its settings. Null when it does not read.
inline ceq_ptr read_document_input(const std::uint8_t* data, std::size_t size, ceqn_import_mgr& reader) {
  static constexpr std::uint8_t no_bytes[1] = {};
  mybufferinputstream stream(size == 0 ? no_bytes : data, static_cast<std::uint32_t>(size));
  return reader.import_document(&stream, 0);
}
