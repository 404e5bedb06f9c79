#pragma once

#include <cstddef>
#include <string>

#include "core/mystring.h"

class myinputstream;

// Why an import failed: a converter error code ("Illegal MTEF format", "This MathType Version is
// not supported") and the place, a byte offset into the MTEF data.
struct mtef_failure {
  int code = 0;
  std::size_t position = 0;
  std::string place;
};

// Turns MTEF data of versions 1 to 3 and 5 into a whole own-text document (information,
// settings and content), appended to out. With is_text the data is translator text (as
// mtef_text_from_eps collects it), otherwise raw MTEF bytes. False on any failure, with out
// unchanged and the reason in failure when one is given.
bool mtef_import(const unsigned char* data, int length, bool is_text, mystring& out,
                 mtef_failure* failure = nullptr);

// Appends the translator text that an EPS file carries in its "MTEF!" comment lines; true when the
// marker line was found.
bool mtef_text_from_eps(myinputstream& stream, mystring& out);
