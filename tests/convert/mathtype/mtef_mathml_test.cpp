/*
 * Compares the MathML made from sample equation objects with reference MathML stored beside them.
 * Each object is imported, opened and saved again, exported, and reduced to its token texts, and
 * the .mml file of the same base name is reduced the same way. Files on the reference_choices list
 * are expected to differ and the others to be equal, so the list and the fixtures have to be
 * changed together.
 */
#include <filesystem>
#include <iostream>
#include <map>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_error.h"
#include "convert/mathtype/mathml_tokens.h"
#include "convert/mathtype/mtef_test_support.h"
#include "convert/cml_test_context.h"

namespace {

// Files whose reference makes choices of its own, and what they are.
const std::map<std::string, std::string> reference_choices = {
    {"424.bin", "a pre-superscript's text before the subscripts where ours keeps the script order"},
    {"450.bin", "U+FFFD for the capital Phi it cannot map, and a superscript before its subscript"},
    {"478.bin", "a superscript before its subscript"},
    {"embellishments.bin", "embellishments the own text has no accent for (four dots, frown, smile under,"
                           " arrows as harpoons), and a hat as U+005E"},
    {"embellishments_roots_long_divisions.bin", "tilde, hat, arc and brackets over a slot as spacing characters"},
    {"equation10.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
    {"equation3.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
    {"equation7.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
    {"equation8.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
    {"equation9.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
    {"equation14.bin", "the double-struck Z and a barred lambda (U+019B) our symbols lack"},
    {"unions_and_intersections.bin", "the n-ary union and intersection signs as U+222A and U+2229, the binary signs, where ours writes U+22C3 and U+22C2"},
};

// Our import, exported as MathML the way the program exports an opened document, carries the same
// token texts as the MathML another converter made from the same equation objects.
TEST(MtefMathML, TokenTextsMatchTheReference) {
  const std::filesystem::path folder = mtef_corpora() / "mtef" / "mathtype_to_mathml";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora at " << folder;
  std::set<std::filesystem::path> objects;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".bin") objects.insert(entry.path());
  }
  int matched = 0;
  for (const auto& path : objects) {
    const std::string name = path.filename().string();
    const std::string document = mtef_document(mtef_of_equation_object(path));
    ASSERT_FALSE(document.starts_with("!")) << name << ": " << document;
    const std::string saved = mtef_saved_document(document);
    ASSERT_FALSE(saved.empty()) << name;
    std::string mathml;
    const MathMLExportParams params = linked(MathMLExportParams());
    ASSERT_TRUE(ConvertQjfToMathML(saved, mathml, &params, "", "", "")) << name;
    std::filesystem::path reference = path;
    reference.replace_extension(".mml");
    // A reference that cannot be opened raises no error here: it reads as an empty string and
    // shows up only in the comparison below.
    std::ifstream in(reference, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    const std::u32string ours = token_texts(mathml);
    const std::u32string theirs = token_texts(expected);
    // Two empty texts would compare equal, so an export that lost its tokens is caught here first.
    EXPECT_FALSE(ours.empty()) << name;
    const auto choice = reference_choices.find(name);
    if (choice == reference_choices.end()) {
      EXPECT_EQ(shown(ours), shown(theirs)) << name;
      // EXPECT_EQ does not leave the loop, so this counts the files that are not on the list, even
      // one whose texts differ. A mismatch therefore does not upset the total below as well.
      ++matched;
    } else if (ours == theirs) {
      // A listed file that agrees is a failure on purpose: it keeps outdated exceptions from
      // hiding a later difference.
      ADD_FAILURE() << name << " now matches: take it off the list of the reference's choices";
    }
  }
  // The 12 listed names and 20 other files make 32. Taking a name off the list moves its file from
  // one term to the other, so the sum changes only when fixtures are added or removed.
  EXPECT_EQ(matched + static_cast<int>(reference_choices.size()), 32);
}

}  // namespace
