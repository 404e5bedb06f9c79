#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/elements/celem.h"
#include "model/owntext/qjf_content_commands.h"

namespace {

// A reader of the registered commands uses the index made at registration, which must hold the
// commands registered from above (\T, \V) as well as the model's own.
TEST(QjfCommandIndex, FindsEveryContentCommandAndNothingElse) {
  const qjf_command_index built(qjf_content_commands());
  for (const qjf_command_index* index : {&built, &qjf_content_command_index()}) {
    for (const qjf_content_command& command : qjf_content_commands()) {
      const qjf_content_command* found = index->find(command.word);
      ASSERT_NE(found, nullptr) << command.word;
      EXPECT_EQ(found->word, command.word);
      EXPECT_EQ(found->behaviour, command.behaviour) << command.word;
    }
    for (const char* word : {"", "\\", "\\b", "\\MSX", "\\MSA ", "\\BB", "x", "\\INFORMATION", "\\c"}) {
      EXPECT_EQ(index->find(word), nullptr) << word;
    }
  }
  EXPECT_NE(qjf_content_command_index().find("\\T"), nullptr);
  EXPECT_NE(qjf_content_command_index().find("\\V"), nullptr);
}

TEST(QjfCommandIndex, FirstOfTwoEqualWordsWinsAndCollisionsAreProbed) {
  const ceqn_element first_behaviour;
  const ceqn_element second_behaviour;
  // Enough words that several share a slot of the table.
  std::vector<std::string> words;
  for (int i = 0; i < 100; ++i) words.push_back("\\W" + std::to_string(i));
  std::vector<qjf_content_command> commands;
  commands.push_back({"\\X", &first_behaviour});
  commands.push_back({"\\X", &second_behaviour});
  for (const std::string& word : words) commands.push_back({word, &second_behaviour});
  const qjf_command_index index(commands);
  ASSERT_NE(index.find("\\X"), nullptr);
  EXPECT_EQ(index.find("\\X")->behaviour, &first_behaviour);
  for (const std::string& word : words) EXPECT_NE(index.find(word), nullptr) << word;
  EXPECT_EQ(index.find("\\W100"), nullptr);
}

}  // namespace
