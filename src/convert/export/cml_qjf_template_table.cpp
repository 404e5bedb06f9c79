/*
 * Finds the CMlQjfReader member function for a template id by scanning a fixed table of id ranges.
 * An id in no range, such as 15 to 20 or a negative one, gives null, so a caller must test the
 * result before calling through it. A separate function maps three ids to other ids; the lookup
 * does not apply it.
 */
#include "convert/export/cml_qjf_template_table.h"

#include <array>

#include "model/tree/template_ids.h"

namespace {

struct template_reader_row {
  int firstId;
  int lastId;
  template_reader reader;
};

// Ids 15 to 20 are scripts that the content reader groups with their base.
constexpr std::array<template_reader_row, 23> template_readers = {{
    {0, 2, &CMlQjfReader::ReadFence},
    {3, 4, &CMlQjfReader::ReadUpperLowerHorizontal},
    {5, 5, &CMlQjfReader::ReadMid},
    {6, 10, &CMlQjfReader::ReadFraction},
    {11, 12, &CMlQjfReader::ReadRoot},
    {13, 14, &CMlQjfReader::ReadFraction},
    {21, 29, &CMlQjfReader::ReadScript},
    {30, 34, &CMlQjfReader::ReadIntegral},
    {35, 39, &CMlQjfReader::ReadSum},
    {40, 42, &CMlQjfReader::ReadLongArrow},
    {43, 46, &CMlQjfReader::ReadUnderOver},
    {47, 47, &CMlQjfReader::ReadMatrix},
    {48, 50, &CMlQjfReader::ReadAccent2},
    {51, 51, &CMlQjfReader::ReadEquationLines},
    {52, 52, &CMlQjfReader::ReadFraction},
    {53, 53, &CMlQjfReader::ReadWide},
    {54, 55, &CMlQjfReader::ReadFraction},
    {56, 56, &CMlQjfReader::ReadNegate},
    {57, 57, &CMlQjfReader::ReadTempBox},
    {58, 59, &CMlQjfReader::ReadSlot},
    {60, 60, &CMlQjfReader::ReadFraction},
    {61, 62, &CMlQjfReader::ReadRoot},
    {63, 63, &CMlQjfReader::ReadCenterArrow},
}};

}  // namespace

// The text targets read ids 60 to 62 as the ids they map to.
template_reader find_template_reader(int templateId) {
  // The ranges do not overlap, so at most one row matches and the order of rows does not change
  // the answer. Id 41 fails nine rows and stops at 40 to 42.
  for (const template_reader_row& row : template_readers) {
    if (templateId >= row.firstId && templateId <= row.lastId) return row.reader;
  }
  return nullptr;
}

int text_target_template_id(int templateId) {
  switch (templateId) {
    case template_angle_division: return template_rdivision;
    case template_rsqrt: return template_sqrt;
    case template_rroot_of: return template_root_of;
    default: return templateId;
  }
}
