#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/myinputstream.h"
#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/settings/ceqn_setting_values.h"
#include "model/settings/ceqn_settings.h"
#include "model/owntext/qjf_content_commands.h"
#include "model/owntext/qjf_font_table.h"
#include "model/owntext/qjf_lexer.h"
#include "model/owntext/qjf_list.h"

class ceq;

// Reads a document of the program's own text format: the information section, the settings
// section into the settings block, and the content through a table of content commands. One
// reader serves one document. Entry points catch every thrown code and answer null or false.
class ceqn_import_mgr : public qjf_lexer {
 public:
  static constexpr std::int32_t current_version = 570;

  // The settings block starts at the built-in defaults; content commands are the registered ones
  // (qjf_content_commands), or those of the table given.
  ceqn_import_mgr();
  explicit ceqn_import_mgr(std::span<const qjf_content_command> commands);

  // The root of the document's content, which the caller frees with ceq_free; null on any error
  // or a null stream. Nodes start at the size level unless an attribute list gives one.
  ceq_ptr import_document(myinputstream* stream, std::uint32_t level);
  // The information and settings sections only. False on any error; the block is then back at
  // the built-in defaults, so a failed read never hands on half a style sheet.
  bool import_settings(myinputstream* stream);

  void read_information();
  void read_settings();
  ceq_ptr read_content(std::uint32_t level);
  // One element of content, or null where there is none. Element readers call it for the
  // elements of their groups; nesting deeper than qjf_max_nesting_depth throws code 2.
  ceq_ptr read_content_element(std::uint32_t level);
  // Set by an accent group's reader for the element that takes its accent, and taken by the next
  // read_content_element: a char command read as that element gives its first char alone, as the
  // writer does, and elements nested in it do not.
  void mark_accented_element() { accented_next_ = true; }
  bool reading_accented_element() const { return accented_; }

  // major * 100 + minor * 10 + patch; 0 for a document without "\VERSION".
  std::int64_t version_number() const;

  // Set by the paste command before its read: a pasted document asks no version question.
  void set_pasting(bool pasting) { pasting_ = pasting; }

  const ceqn_settings& settings() const;
  // The colours alone may change after a read: the values below hold none.
  ceqn_color_table& colors();
  // The settings' values as an equation lays out with them: shared with every reader and
  // equation given the same block when the block is the built-in one or one read before.
  std::shared_ptr<const ceqn_setting_values> setting_values() const;
  const qjf_font_table& fonts() const { return fonts_; }
  const std::array<float, 5>& root_values() const { return root_values_; }
  const mystring& creator() const { return creator_; }
  bool creator_is_mac() const { return creator_is_mac_; }

 private:
  void reset_settings();
  // The reader's own record, made from the built-in or the shared one it stands for, so that it
  // may be changed.
  ceqn_settings& own_settings();
  // Settings read from a block seen before, with the same version and creator, when the reader
  // holds the built-in settings; the stream is then past the block.
  bool reuse_settings_block(myinputstream& in);
  void remember_settings_block(std::string_view block);
  void ask_version_question() const;

  void read_style(const qjf_list& items);
  void read_size(const qjf_list& items);
  void read_spacing(const qjf_list& items);
  void read_gap(const qjf_list& items);
  void read_font(const qjf_list& items);
  void read_glyph(const qjf_list& items);
  void read_root(const qjf_list& items);
  void read_font_name(const qjf_list& items);
  void read_clr(const qjf_list& items);
  void read_color(const qjf_list& items);
  void read_back_color(const qjf_list& items);
  void read_sum(const qjf_list& items);
  void read_int(const qjf_list& items);
  void read_left_arrowhead(const qjf_list& items);
  void read_right_arrowhead(const qjf_list& items);

  std::unique_ptr<const qjf_command_index> own_commands_;  // for a table given; else null
  const qjf_command_index* commands_;
  // The settings are the built-in record while settings_builtin_, else shared_settings_ when set
  // (a block read before), else the reader's own record, made only when one is needed.
  std::unique_ptr<ceqn_settings> settings_;
  std::shared_ptr<const ceqn_settings> shared_settings_;
  std::shared_ptr<const ceqn_setting_values> values_;  // those of the settings while known; else null
  std::array<float, 5> root_values_{};
  qjf_font_table fonts_;
  mystring creator_;
  std::int32_t version_major_ = 0;
  std::int32_t version_minor_ = 0;
  std::int32_t version_patch_ = 0;
  bool creator_is_mac_ = false;
  bool clr_seen_ = false;
  bool settings_builtin_ = true;  // nothing has changed the settings since reset_settings
  bool pasting_ = false;
  bool accented_next_ = false;
  bool accented_ = false;
  int depth_ = 0;
};
