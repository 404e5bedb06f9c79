/*
 * Holds the fixed table that ties each content command of the text format to the behaviour object
 * that reads it. The table stores only addresses of objects defined elsewhere, and
 * qjf_content_commands gives callers a read-only view of it.
 */
#include "model/qjf_content_commands.h"

#include <array>

#include "model/celem_accent.h"
#include "model/celem_char.h"
#include "model/celem_controls.h"
#include "model/celem_operators.h"
#include "model/celem_rows.h"
#include "model/celem_widesymbol.h"
#include "templates/ctempl_reader.h"
#include "stretchy/cvariable_reader.h"

namespace {

// The array takes its size from the entries, so a new command needs only a new row. Some words
// begin others, as "\M", "\MS" and "\MSA" do, so a lookup must compare whole words. Two words may
// share a behaviour: "|" and "\MS" do.
constexpr std::array content_commands = {
    qjf_content_command{"\\B", &celem_box_behaviour},
    qjf_content_command{"\\M", &celem_multibox_behaviour},
    qjf_content_command{"\\R", &celem_rowbox_behaviour},
    qjf_content_command{"#", &celem_tab_behaviour},
    qjf_content_command{"&", &celem_align_behaviour},
    qjf_content_command{"|", &celem_mathstrut_behaviour},
    qjf_content_command{"\\VP", &celem_vphantom_behaviour},
    qjf_content_command{"\\HP", &celem_hphantom_behaviour},
    qjf_content_command{"\\C", &celem_char_text_command},
    qjf_content_command{"\\S", &celem_char_symbol_command},
    qjf_content_command{"\\W", &celem_char_wide_command},
    qjf_content_command{"\\u", &celem_char_unicode_command},
    qjf_content_command{"\\A", &celem_accent_reader},
    qjf_content_command{"\\L", &celem_largeop_behaviour},
    qjf_content_command{"\\I", &celem_integral_behaviour},
    qjf_content_command{"\\VS", &celem_widesymbol_behaviour},
    qjf_content_command{"\\HF", &celem_hfill_behaviour},
    qjf_content_command{"\\MS", &celem_mathstrut_behaviour},
    qjf_content_command{"\\MSA", &celem_mathstrut_ascent_behaviour},
    qjf_content_command{"\\MSD", &celem_mathstrut_descent_behaviour},
    qjf_content_command{"\\MSH", &celem_mathstrut_h_behaviour},
    qjf_content_command{"\\SP", &celem_space_behaviour},
    qjf_content_command{"\\LS", &celem_linespace_behaviour},
    qjf_content_command{"\\T", &ctempl_reader_behaviour},
    qjf_content_command{"\\V", &cvariable_command_behaviour},
};

}  // namespace

// The span points at static storage and stays valid while the program runs.
std::span<const qjf_content_command> qjf_content_commands() { return content_commands; }
