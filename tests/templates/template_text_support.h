#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"

using tree = ceq_ptr;

// A content reader over a copy of the text.
struct content_reader {
  explicit content_reader(std::string_view source)
      : text(source), stream(text.data(), static_cast<std::uint32_t>(text.size())) {
    reader.set_stream(&stream);
  }

  // The element read; what reads must be a sound tree.
  tree read(std::uint32_t level = 0) {
    tree node(reader.read_content_element(level));
    EXPECT_EQ(ceq_check(node.get()), "");
    return node;
  }

  std::string text;
  mybufferinputstream stream;
  ceqn_import_mgr reader;
};

// The code the reader throws for the text, 0 when it reads.
inline unsigned long thrown_code(std::string_view text) {
  content_reader input(text);
  try {
    input.read();
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}

// The text the writer makes of one element.
inline std::string written(ceq* node) {
  EXPECT_EQ(ceq_check(node), "");
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, node, nullptr);
  return std::string(out.view());
}
