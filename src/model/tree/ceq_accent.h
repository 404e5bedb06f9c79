#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"

class ceq;
class cinfo_char;

// A char's cinfo_char is made at its first use: a char without accents outside a function name,
// most of the chars of a document, goes without one. Null for a node that is not a char.
cinfo_char* ceq_char_record(ceq* chr);
// The index of the function name the char belongs to; -1 outside one, and for a node without a
// char record.
std::int32_t ceq_function_index(const ceq* node);
// Sets a char's function index; -1 makes no record. Nothing for a node that is not a char.
void ceq_set_function_index(ceq* node, std::int32_t index);

// Accents of a char hang in its cinfo_char: one sibling chain per position, plus one chain in
// the order of attaching (through ceq::next_accent). An attach takes the accent and returns null
// once the char owns it; a node that cannot carry it (null, or not a char) refuses it and hands it
// back, so the caller still owns it (dropping the result frees it).
ceq_ptr ceq_attach_accent_left(ceq* chr, ceq_ptr accent);
ceq_ptr ceq_attach_accent_right(ceq* chr, ceq_ptr accent);
ceq_ptr ceq_attach_accent_above(ceq* chr, ceq_ptr accent);
ceq_ptr ceq_attach_accent_reserved(ceq* chr, ceq_ptr accent);
ceq_ptr ceq_attach_accent_overlay(ceq* chr, ceq_ptr accent);
// Attaches the accent at the position its subtype names; an accent of an unknown position is
// kept on the attach-order chain only, so that freeing the char frees it.
ceq_ptr ceq_attach_accent_at(ceq* chr, ceq_ptr accent);

// Detaches the most recently attached accent and hands it over, or null when there is none.
[[nodiscard]] ceq_ptr ceq_remove_last_accent(ceq* chr);
