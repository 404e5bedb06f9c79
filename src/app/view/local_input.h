#pragma once

#include <string_view>

// The input method composes text in the user's own language when its composition starts with a
// letter (a pinyin spelling, a syllable, kana): such text is typed into the local input box,
// "Input local statement", where the composition shows, and goes into the equation on OK. A
// composition that starts with a mark or a symbol is a dead key or a compose sequence and stays
// with the view.
bool opens_local_input(std::string_view preedit_utf8);
