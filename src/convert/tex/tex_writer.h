#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/tex/tex_export.h"

class ceq;

// The TeX writer of one export: its output, options and warnings.
class tex_writer {
 public:
  tex_writer(mystring& out, const tex_export_options& options, std::vector<std::string>* warnings)
      : out_(out), options_(options), warnings_(warnings) {}

  void top(const ceq* root);
  // A box or multibox, in braces when asked.
  void box(const ceq* node, bool top, bool braces);
  // {X}: the child box written with braces.
  void child(const ceq* node) { box(node, false, true); }
  void text(std::string_view s);
  void warn(std::string_view what);
  const tex_export_options& options() const { return options_; }

 private:
  void multibox(const ceq* node, bool top, bool braces);
  void run(const ceq* first);
  const ceq* node(const ceq* n);
  const ceq* function_run(const ceq* n);
  const ceq* text_run(const ceq* n);
  void character(const ceq* n);
  void accented(const ceq* n, const std::vector<const ceq*>& order, std::size_t k);
  void char_code(const ceq* n);
  void template_node(const ceq* n);

  mystring& out_;
  const tex_export_options& options_;
  std::vector<std::string>* warnings_;
  bool after_backslash_ = false;   // the output ends with a backslash that starts a command
  bool in_control_word_ = false;   // the output ends with a control word
  const ceq* phantom_content_ = nullptr;  // the content box of the phantom being written
};

// The writer of one template id, found in a table by id.
using tex_template_writer = void (*)(tex_writer& w, const ceq* node);
tex_template_writer tex_template_writer_of(std::uint32_t id);

// The command of an accent type at a position (left, above or across; right); null for none.
const char* tex_accent_command(std::int32_t type, bool right);
// The spelling of a fence side by stretchy code; null for a code the dialect has no word for.
const char* tex_delimiter_spelling(std::int32_t code);
// The sign a fence side alone in a row is written as, by stretchy code; null for a code the dialect has none for.
const char* tex_lone_sign(std::uint32_t code);
// The command of a space type.
const char* tex_space_command(std::uint32_t type);
