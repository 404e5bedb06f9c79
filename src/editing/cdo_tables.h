/*
 * Declares the item tables behind the insert palettes, one span of insertion functions per group:
 * 18 template groups and 18 symbol groups. A ceqn_do built on such a span calls an item by its
 * position, so the order within a table decides which insertion an index runs. A null entry is
 * answered as unsupported, while cdo_reserved holds a place that does nothing silently.
 */
#pragma once

#include <span>

#include "editing/ceqn_do.h"

// The items of each insert group, defined in the file of the group's family.

// Template groups.
extern const std::span<const cdo_item> cdo_fence_items;
// A const object at namespace scope has internal linkage by default, so the defining file must see
// this declaration, or say extern itself, for the table to be found at link time.
extern const std::span<const cdo_item> cdo_fraction_items;
extern const std::span<const cdo_item> cdo_sbspscript_items;
extern const std::span<const cdo_item> cdo_accent_items;
extern const std::span<const cdo_item> cdo_negate_items;
extern const std::span<const cdo_item> cdo_root_items;
extern const std::span<const cdo_item> cdo_integral_items;
extern const std::span<const cdo_item> cdo_sum_items;
extern const std::span<const cdo_item> cdo_largeop_items;
extern const std::span<const cdo_item> cdo_limit_items;
extern const std::span<const cdo_item> cdo_overbar_items;
extern const std::span<const cdo_item> cdo_overarrow_items;
extern const std::span<const cdo_item> cdo_longarrow_items;
extern const std::span<const cdo_item> cdo_matrix_items;
extern const std::span<const cdo_item> cdo_box_items;
extern const std::span<const cdo_item> cdo_space_items;
extern const std::span<const cdo_item> cdo_phantom_items;
extern const std::span<const cdo_item> cdo_align_items;

// Symbol groups.
extern const std::span<const cdo_item> cdo_ugreek_items;
// A ceqn_do copies only the span's pointer and length, so the array behind it has to outlive the
// group.
extern const std::span<const cdo_item> cdo_lgreek_items;
extern const std::span<const cdo_item> cdo_arrow_items;
extern const std::span<const cdo_item> cdo_cup_items;
extern const std::span<const cdo_item> cdo_ncup_items;
extern const std::span<const cdo_item> cdo_leq_items;
extern const std::span<const cdo_item> cdo_nleq_items;
extern const std::span<const cdo_item> cdo_triangle_items;
extern const std::span<const cdo_item> cdo_dddot_items;
extern const std::span<const cdo_item> cdo_doteqdot_items;
extern const std::span<const cdo_item> cdo_pm_items;
extern const std::span<const cdo_item> cdo_oplus_items;
extern const std::span<const cdo_item> cdo_therefore_items;
extern const std::span<const cdo_item> cdo_etc_items;
extern const std::span<const cdo_item> cdo_shap_items;
extern const std::span<const cdo_item> cdo_mathbb_items;
extern const std::span<const cdo_item> cdo_mathcal_items;
extern const std::span<const cdo_item> cdo_mathfrak_items;
