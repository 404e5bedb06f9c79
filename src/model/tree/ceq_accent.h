#pragma once

#include "model/tree/ceq_free.h"

class ceq;

// Accents of a char hang in its cinfo_char: one sibling chain per position, plus one chain in
// the order of attaching (through ceq::next_accent). An attach takes the accent and returns null
// once the char owns it; a char that cannot carry it (null, or without its info record) refuses
// it and hands it back, so the caller still owns it (dropping the result frees it).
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
