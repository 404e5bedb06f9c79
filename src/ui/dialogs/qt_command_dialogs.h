/*
 * Implements the command_dialogs interface with modal Qt dialogs, so that command code can ask for
 * a choice without knowing the toolkit. Functions that return bool give their result through
 * reference arguments, which count only when the return value is true.
 */
#pragma once

#include "app/commands/command_host.h"

class QWidget;

struct application_settings;

// The document commands' dialogs over Qt. The dialogs with a preview work on the active
// document of the host.
class qt_command_dialogs final : public command_dialogs {
 public:
  qt_command_dialogs(QWidget* parent, command_host& host, application_settings& settings)
      : parent_(parent), host_(host), settings_(settings) {}

  bool choose_font(const font_request& request, font_answer& answer) override;
  bool choose_other_size(float& points) override;
  bool choose_size_unit(std::int32_t current, std::int32_t& unit) override;
  bool choose_fence_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_template_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) override;
  bool choose_script_alignment(std::int32_t size_mode, std::int32_t& alignment, std::int32_t& second) override;
  void adjust_fence_height(CVelmorantDoc& document, std::int32_t height) override;
  void adjust_line_spacing(CVelmorantDoc& document) override;
  // Returns null on Cancel; otherwise the caller gets a newly made matrix to put in place of the
  // old one.
  ceq_ptr change_matrix(CVelmorantDoc& document, const ceq& matrix) override;
  void run_style_sets(CVelmorantDoc& document) override;
  void run_preferences(CVelmorantDoc& document) override;
  void define_style_sheet(CVelmorantDoc& document, std::int32_t page) override;

 private:
  // The parent, host and settings are borrowed, so the host and settings must outlive this object.
  // The host is asked for its active document at the time of a call, so no document pointer is
  // kept between calls.
  QWidget* parent_;
  command_host& host_;
  application_settings& settings_;
};
