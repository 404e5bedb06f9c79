/*
 * Checks symbol lookup by name: once the index is built, each table name returns its code, while a
 * bare prefix, a longer name and an empty one return -1.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "model/settings/ceqn_table.h"
#include "model/settings/symbol_name_index.h"

namespace {

TEST(SymbolNameIndex, EverySymbolIsFoundByItsName) {
  build_symbol_index();
  for (std::int32_t code = 0; code < ceqn_table::symbol_count; ++code) {
    const char* const name = ceqn_table::symbol(code).name;
    EXPECT_EQ(tex_lookup_symbol(name), code) << name;
  }
  EXPECT_EQ(tex_lookup_symbol("\\in"), 226);
  EXPECT_EQ(tex_lookup_symbol("\\i"), -1);
  EXPECT_EQ(tex_lookup_symbol("\\alphabet"), -1);
  EXPECT_EQ(tex_lookup_symbol(""), -1);
}

}  // namespace
