/*
 * Runs SVG texts through svg_read_equation_data and checks both its answer and the string it
 * fills. Data counts when its comment is a direct child of the root element and starts with the
 * marker word; line ends inside it are dropped, and of two such comments the first wins. Text that
 * is not XML or that uses an external entity gives no data.
 */
#include "pictures/equation_data/picture_data_svg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SvgData, OnlyARootLevelDataCommentCounts) {
  struct svg_case {
    const char* what;
    std::string xml;
    bool found;
    std::string data;
  };
  const svg_case cases[] = {
      {"under the root", "<svg><!--QJFDATAQJF.abc.qjf--><g/></svg>", true, "QJF.abc.qjf"},
      {"after other comments", "<svg><!-- drawn --><g/><!--QJFDATAxyz--></svg>", true, "xyz"},
      {"the first of two", "<svg><!--QJFDATAone--><!--QJFDATAtwo--></svg>", true, "one"},
      {"empty data", "<svg><!--QJFDATA--></svg>", true, ""},
      // XML reading makes every line end a line feed, which the picture never held.
      {"only a carriage return", "<svg><!--QJFDATA\r--></svg>", true, ""},
      {"only a line end", "<svg><!--QJFDATA\r\n--></svg>", true, ""},
      {"data over lines", "<svg><!--QJFDATA\nQJF.ab\r\ncd\r.qjf\n--></svg>", true, "QJF.abcd.qjf"},
      {"inside a group", "<svg><g><!--QJFDATAabc--></g></svg>", false, ""},
      {"outside the root", "<!--QJFDATAabc--><svg/>", false, ""},
      {"another word", "<svg><!--QJFDATxabc--></svg>", false, ""},
      {"no XML", "QJFDATAabc", false, ""},
      {"an external entity", "<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/passwd\">]><svg>&e;<!--QJFDATAa--></svg>", false,
       ""},
  };
  for (const svg_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = "untouched";
    EXPECT_EQ(svg_read_equation_data(c.xml, data), c.found);
    // After a failure the caller's string must still hold its old value, while empty data is a
    // success that clears it.
    EXPECT_EQ(data, c.found ? c.data : "untouched");
  }
}

}  // namespace
