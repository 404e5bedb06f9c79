#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "convert/tex/tex_import.h"
#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"

// The own text of a node as the writer makes it.
inline std::string own_text(ceq* node) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, node, nullptr);
  return std::string(out.view());
}

// The own text of what the TeX import makes of the text; "!" and the error when it fails or
// makes an unsound tree.
inline std::string imported(std::string_view tex) {
  tex_import_result result;
  if (!tex_import(tex, result)) return "!" + result.error;
  if (const std::string fault = ceq_check(result.root.get()); !fault.empty()) return "!unsound tree: " + fault;
  return own_text(result.root.get());
}

// One element read from own text.
inline tex_tree read_own_text(std::string_view text) {
  std::string copy(text);
  mybufferinputstream stream(copy.data(), static_cast<std::uint32_t>(copy.size()));
  ceqn_import_mgr reader;
  reader.set_stream(&stream);
  try {
    return tex_tree(reader.read_content_element(0));
  } catch (unsigned long) {
    return nullptr;
  }
}
