#pragma once

#include <cstdint>
#include <span>

class ceq;
class ceqn_export_mgr;
class mystring;

// Writes one node (a character writer may write a run, up to and with stop when given) and gives
// the node after what it wrote.
using qjf_element_writer = ceq* (*)(ceqn_export_mgr& writer, mystring& out, ceq* node, ceq* stop);

struct qjf_element_write {
  std::int32_t kind;
  qjf_element_writer write;
};

// The writers of the node kinds the content writer knows; a node of another kind writes nothing.
std::span<const qjf_element_write> qjf_element_writers();
