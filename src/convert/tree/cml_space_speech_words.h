#pragma once
// Spoken forms of function names ("sin" is said "sine") and of punctuation characters ("!" is said
// "exclamation mark"), for the speech writers and, reversed, the speech reader.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct cml_speech_word_row {
  std::string_view text;  // function name or one character
  std::string_view spoken;
};

std::span<const cml_speech_word_row> function_name_speech_table();
std::span<const cml_speech_word_row> punctuation_speech_table();

// The spoken form of the whole text; "" when none.
std::string speech_of_function_name(const std::string& name);
std::string speech_of_punctuation(const std::string& character);

// The first row whose spoken form stands at `position` and ends the text or is followed by a blank: its
// name or character, `position` moved past the spoken form (not past the blank). "" and `position`
// unchanged when none.
std::string match_function_name_by_speech(const std::string& text, std::size_t& position);
std::string match_punctuation_by_speech(const std::string& text, std::size_t& position);
