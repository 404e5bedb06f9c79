#pragma once

#include <string>
#include <string_view>

// Text between the program (8-bit Windows-1252) and XML nodes (UTF-16), converted by
// table so that the process locale never matters.

// A program text in UTF-16. Like the library, which takes texts up to their terminating null,
// it ends at the first null byte.
std::u16string program_to_xml(std::string_view program);
// Appends a program text in UTF-16 as program_to_xml gives it.
void append_xml_text(std::u16string& out, std::string_view program);

// A library text in the program's code page; a character the code page lacks becomes "?". A
// leading INVISIBLE TIMES (U+2062) is dropped: it has no program form.
std::string xml_to_program(std::u16string_view text);
// Appends a library text in the program's code page as xml_to_program gives it, a leading
// INVISIBLE TIMES included.
void append_program_text(std::string& out, std::u16string_view text);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// A plain program text for a text node whose ampersands the serialiser writes as they stand: each
// "&" becomes "&amp;".
std::string escape_ampersands(std::string_view text);
