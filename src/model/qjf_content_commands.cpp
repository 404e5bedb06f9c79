#include "model/qjf_content_commands.h"

#include <array>

namespace {

constexpr std::array content_commands = {
    qjf_content_command{"#", qjf_read_nothing},
    qjf_content_command{"\\VP", qjf_read_nothing},
    qjf_content_command{"\\HP", qjf_read_nothing},
};

}  // namespace

std::span<const qjf_content_command> qjf_content_commands() { return content_commands; }

ceq* qjf_read_nothing(ceqn_import_mgr&, std::uint32_t) { return nullptr; }
