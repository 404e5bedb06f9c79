/*
 * Checks that the conversion globals are set when a CMlConversionScope is built, fall back to
 * their defaults when it ends, and start from those defaults even if code outside a scope had
 * changed them.
 */
#include <gtest/gtest.h>

#include "convert/tree/cml_conversion_scope.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_xml_node.h"

namespace {

TEST(CMlConversionScope, StateLastsForOneConversionOnly) {
  CMlPreference first;
  {
    const CMlConversionScope scope(&first, 715, "mml:");
    EXPECT_EQ(CurrentPreference, &first);
    EXPECT_EQ(gTargetMaxSymbolId, 715);
    EXPECT_EQ(gMarkColor, 0xFF0000);
    EXPECT_EQ(xml_name_prefix(), "mml:");
    // Changed inside the scope so that the check after the block proves the mark colour is
    // restored.
    gMarkColor = 0x00FF00;
  }
  EXPECT_EQ(CurrentPreference, nullptr);
  EXPECT_EQ(gTargetMaxSymbolId, -1);
  EXPECT_EQ(gMarkColor, 0xFF0000);
  EXPECT_EQ(xml_name_prefix(), "");

  // A conversion starts clean even after code outside any scope changed the state.
  set_xml_name_prefix("m:");
  gTargetMaxSymbolId = 600;
  CMlPreference second;
  const CMlConversionScope scope(&second);
  EXPECT_EQ(CurrentPreference, &second);
  EXPECT_EQ(gTargetMaxSymbolId, -1);
  EXPECT_EQ(xml_name_prefix(), "");
}

}  // namespace
