#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"

// An editor holding the content of a document (the part inside "\CONTENT{...}") under the given
// settings lines, laid out, with the caret at the start of its root; null when the content does
// not read.
inline std::unique_ptr<ceqn_editor> editor_with_content(std::string_view content,
                                                        std::string_view settings = "\\BKCLR(0)\r") {
  const std::string text = "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r" +
                           std::string(settings) + "}\r\\CONTENT\r{\r" + std::string(content) + "\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr owned_root = reader.import_document(&stream, 0);
  ceq* const root = owned_root.get();
  if (root == nullptr) return nullptr;
  EXPECT_EQ(ceq_check(root), "");
  auto editor = std::make_unique<ceqn_editor>();
  editor->set_root(std::move(owned_root));
  editor->relayout(root);
  editor->set_caret(root, nullptr);
  return editor;
}
