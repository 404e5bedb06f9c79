/*
 * Holds explanatory data only: a map from a fixture to the reason its two readings differ. A key
 * is the parent folder's name, a slash and the file name, the form in which the road tests name
 * their fixtures; the folder is needed because names such as arrows.bin occur in two of them. Some
 * reasons only point to another entry, as "as mathtype5/equation5.bin" does, so that entry cannot
 * be renamed or removed alone. Being inline, the map is one object however many sources include
 * the header.
 */
#pragma once

// The MathType files whose equation the two MTEF roads (the direct reader into the own text and
// the reader into the conversion tree) read apart, by folder and file name, and why.

#include <map>
#include <string>

// Shared by the arrows.bin entries of both folders, so their reason stays the same. As a constexpr
// pointer it is set before the map, which is built at run time, copies the text into its strings.
inline constexpr const char* mtef_paired_arrows =
    "the arrow template's paired arrows and harpoons are one long-arrow node with the paired character (U+21C4,"
    " U+21CC, U+21C0 U+21BD); the direct road stacks two arrows with the labels between them";

// Fixtures where the roads part, and why.
inline const std::map<std::string, std::string> mtef_road_differences = {
    {"mathtype5/arrows.bin", mtef_paired_arrows},
    {"mathtype_to_mathml/arrows.bin", mtef_paired_arrows},
    {"mathtype5/equation5.bin", "a paired harpoon template is one node (U+21C0 U+21BD); the direct road stacks two arrows"},
    {"mathtype_to_mathml/equation5.bin", "as mathtype5/equation5.bin"},
    {"mathtype5/integrals.bin", "clockwise contour integrals keep their direction (U+2232, U+2233); the direct road writes U+222E"},
    {"mathtype_to_mathml/integrals.bin", "as mathtype5/integrals.bin"},
    {"mathtype5/embellishments.bin", "harpoon embellishments stay harpoons where the direct road writes arrows; the frown accent,"
                                     " which the MathML writer has no character for, is written as \"?\""},
    {"mathtype_to_mathml/embellishments.bin", "as mathtype5/embellishments.bin, and the symbol table's MathType columns give"
                                              " U+22D2 and an unknown character where the direct road's map gives the coproduct"},
    {"mathtype_to_mathml/281.bin", "the symbol table's MathType columns give the Symbol font's dot operator a symbol without a"
                                   " MathML character (\"?\") and its position 176 the degree sign, where the direct road writes"
                                   " U+00B7 and U+2218"},
    {"mathtype_to_mathml/embellishments_roots_long_divisions.bin",
     "tilde and hat over a slot are accents with their characters where the direct road writes \"?\" and U+2227; harpoons"
     " stay harpoons; the long division's boxes are filled in the order the template tables give its objects"},
    {"mathtype_to_mathml/equation14.bin", "letters of the explicit fonts 1 to 3 take the double-struck, script and fraktur"
                                          " styles by font number, where the direct road styles them by the font definitions"},
};
