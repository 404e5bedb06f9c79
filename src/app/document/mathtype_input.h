#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The MTEF of MathType data as users have it: raw MTEF, an equation object (a compound file whose
// "Equation Native" stream holds the equation header and the MTEF), an EPS file or a text with
// translator text, a metafile or a PICT with the MTEF in it. Both MTEF readers read what is
// found here, so they always start from the same bytes.
struct mathtype_input {
  std::vector<std::uint8_t> mtef;
  // Empty when the MTEF was found; else what the bytes were found to be, for an error message.
  std::string error;

  explicit operator bool() const { return error.empty(); }
};

mathtype_input find_mathtype_input(std::string_view bytes);

// The MTEF of an equation object's "Equation Native" stream: the stream after the header whose
// length its first word gives, as long as the header's MTEF length says. Empty error on success.
mathtype_input mtef_of_equation_native(const std::vector<std::uint8_t>& stream);
