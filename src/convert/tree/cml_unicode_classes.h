#pragma once

// The class of a character that decides the MathML token it is written as.
enum cml_unicode_class { unicode_other, unicode_letter, unicode_digit };

// Letters (every letter category) and decimal digits from U+0080 up to U+FFFF, which the own text can
// hold; ASCII and anything else are of no class here.
cml_unicode_class unicode_class_of(int codePoint);
