#include "convert/import/cml_reader_text.h"

#include "platform/codepage.h"

std::string ReaderText(const std::string& utf8) {
  unsigned bits = 0;
  for (const char c : utf8) bits |= static_cast<unsigned char>(c);
  return bits < 0x80 ? utf8 : platform::from_utf8(utf8);
}
