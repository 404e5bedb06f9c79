/*
 * Fills the engine's tables at start-up: start_engine registers the stretchy symbols, the
 * templates, the readers of two content commands and the template spacing, so it has to run before
 * code that looks them up.
 */
#include "templates/engine_tables.h"

#include <array>

#include "model/elements/class_spacing.h"
#include "model/owntext/qjf_content_commands.h"
#include "platform/freed_memory.h"
#include "stretchy/celem_stretchy_table.h"
#include "stretchy/cvariable_reader.h"
#include "templates/ctempl_reader.h"
#include "templates/template_spacing.h"

namespace {

constexpr std::array upper_content_commands = {
    qjf_content_command{"\\T", &ctempl_reader_behaviour},
    qjf_content_command{"\\V", &cvariable_command_behaviour},
};

}  // namespace

void start_engine() {
  platform::keep_freed_memory();
  register_stretchy_table();
  register_template_table();
  register_content_commands(upper_content_commands);
  // All the gaps are set before the struct is handed over; a field added to it needs its own line
  // here.
  template_pair_gaps gaps;
  gaps.text_template = advance_text_template;
  gaps.symbol_template = advance_symbol_template;
  gaps.wide_template = advance_wide_template;
  gaps.template_text = advance_template_text;
  gaps.template_symbol = advance_template_symbol;
  gaps.template_wide = advance_template_wide;
  gaps.template_template = advance_template_template;
  register_template_pair_gaps(gaps);
}
