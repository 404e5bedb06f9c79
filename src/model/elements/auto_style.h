#pragma once

#include <cstdint>

class ceq;

// Automatic styles of a row: letters are variables, digits numbers, runs of letters that spell a
// function name take the Function style. The "AutoStyle_*" settings of the installed services
// switch the three rules.

// A text char of subtype 0 without explicit format whose code's low byte is an ASCII letter.
bool is_plain_letter(const ceq* node);

// The function name spelled by the run of plain letters that starts at the node (at most
// max_function_length letters, ending after a letter that carries accents). False, with entry
// and length 0, when nothing matches.
bool match_function_name(const ceq* node, std::int32_t& entry, std::int32_t& length);

// Styles every child of the box's row; answers the first child (null for a null box).
ceq* apply_auto_styles(ceq* box);

// Finds the function names of every row below the node again (the boxes among its descendants and a
// phantom's content), across the commands the letters were read from, as typing finds them: the
// letters of a name take the Function style, a letter left out of every name loses it. Other children
// keep their styles. A name read from one command and one read across two must style alike in every
// row, or a save that joins the commands reads otherwise.
void restyle_function_names_below(ceq* node);

// Restyles the letter run around a node (null: the first child) and answers the node where the
// relayout must start, or null when there is no run to restyle.
ceq* restyle_run(ceq* box, ceq* node);

// The start of the relayout after an edit at a node (null: the first child); null for a null or
// empty box.
ceq* restyle_after_edit(ceq* box, ceq* node);
