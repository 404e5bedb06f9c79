#pragma once

#include <cstdint>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn_import_mgr;

// Reads a stretchy symbol after its "\V": an optional attribute list, then the parameter list
// whose first item is the code. A code the table does not hold shows "Found a Variable template
// that is not supported in this version. Please use a newer version." and gives null. Throws the
// reader's code 2 when the parameter list is missing or malformed.
ceq_ptr read_variable(ceqn_import_mgr& reader, std::uint32_t level);

// The content command "\V".
class cvariable_command final : public ceqn_element {
 public:
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

extern const cvariable_command cvariable_command_behaviour;
