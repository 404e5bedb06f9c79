/*
 * Checks the tests for XML names, characters and white space, which look at one UTF-16 unit at a
 * time. A character beyond the basic plane is thus seen as two surrogates, and neither half is
 * accepted. The tables sit on both sides of range edges, where an off-by-one slip would show.
 */
#include "convert/tree/cml_xml_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlChars, NamesFollowTheNameProductionsUnitByUnit) {
  struct name_case {
    // A string with its own length can hold a null unit. In the three-unit case the exclamation
    // mark is no name character, yet the name is valid because reading stops at the null before
    // it.
    std::u16string name;
    bool valid;
  };
  const name_case cases[] = {
      {u"", false},
      {u"mi", true},
      {u"m:mi", true},
      {u":", true},
      {u"_x", true},
      {u"1a", false},
      {u"a1", true},
      {u"-a", false},
      {u"a-.", true},
      {u"a b", false},
      // Name characters that may not start a name: middle dot, combining marks, undertie.
      {u"\u00B7", false},
      {u"a\u00B7", true},
      {u"\u0300", false},
      {u"a\u036F", true},
      {u"\u203F", false},
      {u"a\u2040", true},
      // Edges of the start ranges.
      {u"\u00C0\u00D6\u00D8\u00F6\u00F8\u02FF", true},
      {u"\u00D7", false},
      {u"\u00F7", false},
      {u"\u037E", false},
      {u"\u037F", true},
      {u"\u200B", false},
      {u"\u200C", true},
      {u"\u2190", false},
      {u"\u3000", false},
      {u"\u3001", true},
      {u"\uD7FF", true},
      {u"\uFDD0", false},
      {u"\uFDF0", true},
      {u"\uFFFD", true},
      {u"\uFFFE", false},
      // Surrogates are not name characters, even as a pair.
      {u"a\U0001D465", false},
      {u"\U00010000", false},
      // A name ends at its first null unit.
      {std::u16string(u"a\0!", 3), true},
      {std::u16string(u"\0a", 2), false},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(is_xml_name(c.name), c.valid) << std::string(c.name.begin(), c.name.end());
  }
}

TEST(XmlChars, CharactersAndSpacesAtTheirEdges) {
  struct unit_case {
    char16_t unit;
    bool character;
    bool space;
  };
  // White space is narrower than in Unicode: 0x00A0 and 0x3000 are characters but not spaces. The
  // surrogate gap runs from 0xD800 to 0xDFFF, with valid units on both sides.
  const unit_case cases[] = {
      {0x0000, false, false}, {0x0008, false, false}, {0x0009, true, true},  {0x000A, true, true},
      {0x000B, false, false}, {0x000C, false, false}, {0x000D, true, true},  {0x001F, false, false},
      {0x0020, true, true},   {0x00A0, true, false},  {0xD7FF, true, false}, {0xD800, false, false},
      {0xDFFF, false, false}, {0xE000, true, false},  {0xFFFD, true, false}, {0xFFFE, false, false},
      {0xFFFF, false, false}, {0x3000, true, false},
  };
  for (const unit_case& c : cases) {
    EXPECT_EQ(is_xml_char(c.unit), c.character) << static_cast<int>(c.unit);
    EXPECT_EQ(is_xml_space(c.unit), c.space) << static_cast<int>(c.unit);
  }
}

}  // namespace
