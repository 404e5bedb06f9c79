#include "model/qjf_content_commands.h"

#include <array>

#include "model/celem_controls.h"

namespace {

constexpr std::array content_commands = {
    qjf_content_command{"#", &celem_tab_behaviour},
    qjf_content_command{"\\VP", &celem_vphantom_behaviour},
    qjf_content_command{"\\HP", &celem_hphantom_behaviour},
};

}  // namespace

std::span<const qjf_content_command> qjf_content_commands() { return content_commands; }
