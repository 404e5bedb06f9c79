#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace chars_test {

using owned_chain = ceq_ptr;

// Content elements read from a piece of text, one at a time.
struct content_text {
  explicit content_text(std::string_view source)
      : text(source), stream(text.data(), static_cast<std::uint32_t>(text.size())) {
    reader.set_stream(&stream);
  }

  ceq_ptr read(std::uint32_t level = 0) { return reader.read_content_element(level); }

  // Every element up to the end of the text, linked in reading order.
  ceq_ptr read_all(std::uint32_t level = 0) {
    ceq_ptr row;
    while (stream.available() > 0) {
      ceq_ptr element = read(level);
      if (element == nullptr) continue;
      if (row == nullptr) {
        row = std::move(element);
        continue;
      }
      ceq_append_siblings(row.get(), std::move(element));
    }
    return row;
  }

  std::string text;
  mybufferinputstream stream;
  ceqn_import_mgr reader;
};

// The thrown code of reading one element, or 0 when it reads; what it built is freed.
inline unsigned long read_error(std::string_view source) {
  content_text content(source);
  try {
    owned_chain read(content.read());
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}

// The chain as the writer writes it, node after node.
inline std::string written(ceq* first) {
  ceqn_export_mgr writer;
  mystring out;
  for (ceq* node = first; node != nullptr;) node = writer.write_element(out, node, nullptr);
  return std::string(out.view());
}

// Text read and written back.
inline std::string rewritten(std::string_view source) {
  content_text content(source);
  owned_chain read(content.read_all());
  return written(read.get());
}

inline int chain_length(const ceq* first) {
  int n = 0;
  for (; first != nullptr; first = first->next) ++n;
  return n;
}

}  // namespace chars_test
