#pragma once

#include <cstdint>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

// The content command "\T": an optional attribute list (size level, colour), the argument list
// whose first item is the template id, then the template's body, read by the class of that id.
class ctempl_reader final : public ceqn_element {
 public:
  // Null for an id of 64 or more (a negative one too), whose body is passed over; a bad id or
  // body throws the syntax error 2 and leaves no node behind.
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

extern const ctempl_reader ctempl_reader_behaviour;
