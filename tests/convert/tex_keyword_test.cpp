/*
 * Looks words up in the keyword index and compares the token stored in the matching table row,
 * which shows that several spellings can share one token and that near misses, another case or a
 * missing backslash find nothing.
 */
#include <gtest/gtest.h>

#include "convert/tex/tex_grammar.hpp"
#include "convert/tex/tex_keywords.h"

namespace {

int token_of(const char* word) {
  const int index = tex_lookup_keyword(word);
  return index < 0 ? -1 : tex_keyword_table()[static_cast<std::size_t>(index)].token;
}

TEST(TexKeywords, WholeWordsOnly) {
  // Lookups need the index built first.
  build_tex_keyword_index();
  EXPECT_EQ(tex_keyword_table().size(), 209u);  // the dialect's 193 words and the writer's 16
  EXPECT_EQ(token_of("\\Big"), KW_Big);
  EXPECT_EQ(token_of("\\Bigg"), KW_Big);
  EXPECT_EQ(token_of("\\Biggl"), KW_Bigl);
  EXPECT_EQ(token_of("\\sb"), SUB);
  EXPECT_EQ(token_of("\\sp"), SUP);
  EXPECT_EQ(token_of("\\xoint"), KW_xoint);
  EXPECT_EQ(token_of("\\above"), KW_above);
  EXPECT_EQ(token_of("\\spdot"), PRIME);
  for (const char* word : {"\\", "\\bi", "\\bigge", "\\xointx", "\\ABOVE", "above", "\\zzz"}) {
    EXPECT_EQ(tex_lookup_keyword(word), -1) << word;
  }
}

}  // namespace
