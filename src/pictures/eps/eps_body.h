#pragma once

#include <cstdint>
#include <string>

#include "core/myrbtree.h"

struct epsf_t;
struct eps_export_context;

// Writes the drawing commands of the drawing-item tree into the body, entry by entry in the
// tree's order: the font line, the colour, then the drawer of the entry's node kind, which draws
// the entry and every item chained behind it.
void eps_write_body(eps_export_context& ctx, const myrbtree<epsf_t*>& items, std::string& body);

// The colour line (and the overprint line) of a colour id; `fallback` is the grey level written
// when the colour table does not hold the id.
void eps_color_command(eps_export_context& ctx, std::string& out, std::uint32_t color_id, int fallback);
