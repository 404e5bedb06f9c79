/*
 * Checks the two state machines that turn key presses into items to insert, one for prefix
 * shortcuts and one for palette choices. Both keep their progress in an integer owned by the
 * caller and passed by reference, so a sequence works only if the same variable goes into each
 * press. The tables run whole sequences and look at the outcome of the last press: the item,
 * whether the key was taken, and the state left behind. The closing test goes through the editor,
 * which holds one state per machine and reads the modifiers from the platform's key state.
 */
#include "editing/shortcut_keys.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "platform/platform_doubles.h"
#include "platform/virtual_keys.h"

namespace {

using platform::vk_apps;
using platform::vk_control;
using platform::vk_menu;

// Modifiers belong to the single press because they may change within a sequence: Ctrl+K can be
// followed by a plain 3. Letters are given as capitals whether or not Shift is held.
struct press {
  std::int32_t key;
  key_modifiers held;
};

// Designated initialisers must follow the order in which the members are declared, so shift comes
// before ctrl and ctrl before caps; flags left out keep their defaults.
constexpr key_modifiers none{};
constexpr key_modifiers ctrl{.ctrl = true};
constexpr key_modifiers ctrl_shift{.shift = true, .ctrl = true};
constexpr key_modifiers ctrl_caps{.ctrl = true, .caps = true};
constexpr key_modifiers ctrl_shift_caps{.shift = true, .ctrl = true, .caps = true};
constexpr key_modifiers shift{.shift = true};
constexpr key_modifiers shift_caps{.shift = true, .caps = true};
constexpr key_modifiers caps{.caps = true};
constexpr key_modifiers apps{.apps = true};

// Shorthand for the tables below: T(5, 0) is item 0 of group 5 among the templates, counted from
// zero.
constexpr insert_item T(std::int32_t group, std::int32_t item) { return {insert_table::templates, group, item}; }
constexpr insert_item S(std::int32_t group, std::int32_t item) { return {insert_table::symbols, group, item}; }

// Taken and inserted are separate results: a press that inserts is expected with taken false, and
// so is a lone Ctrl that merely leaves a chosen palette in place.
struct sequence_case {
  const char* name;
  std::vector<press> presses;
  insert_item inserted;  // by the last press
  bool taken;            // the last press started a prefix or a palette
  std::int32_t state;    // the state after the last press
};

// Comparing text makes a failure readable, as T(3, 10) prints as "T 3.10". With no table the group
// and item are ignored, so two results that insert nothing are equal whatever their numbers.
std::string describe(const insert_item& item) {
  if (item.table == insert_table::none) return "nothing";
  return std::string(item.table == insert_table::templates ? "T " : "S ") + std::to_string(item.group) + "." +
         std::to_string(item.item);
}

// Runs the presses of a case from state 0 through one of the two key machines.
void expect_sequence(const sequence_case& c, key_step (*machine)(std::int32_t&, std::int32_t, const key_modifiers&)) {
  std::int32_t state = 0;
  key_step step;
  // The state carries over from press to press while the step is overwritten, so the checks below
  // see the last press alone. A case needs at least one press.
  for (const press& p : c.presses) step = machine(state, p.key, p.held);
  EXPECT_EQ(describe(step.insert), describe(c.inserted)) << c.name;
  EXPECT_EQ(step.taken, c.taken) << c.name;
  EXPECT_EQ(state, c.state) << c.name;
}

TEST(ShortcutKeys, PrefixKeysInsertFromTheirTables) {
  // A modifier pressed alone arrives as a key of its own and must not use up the prefix, or
  // Ctrl+T, Ctrl, R would never reach T(5, 0). A second key without an item still ends the prefix,
  // with state 0. Shift and Caps count separately: after Ctrl+T, Shift+period gives T(3, 10), and
  // with Caps on T(3, 11).
  const sequence_case cases[] = {
      {"Ctrl+T, Ctrl alone, R", {{'T', ctrl}, {vk_control, ctrl}, {'R', ctrl}}, T(5, 0), false, 0},
      {"Alt alone keeps the prefix", {{'T', ctrl}, {vk_menu, none}, {'R', none}}, T(5, 0), false, 0},
      {"Ctrl+T then Z", {{'T', ctrl}, {'Z', none}}, {}, false, 0},
      {"Ctrl+T starts a prefix", {{'T', ctrl}}, {}, true, 1},
      {"Ctrl+K starts a prefix", {{'K', ctrl}}, {}, true, 2},
      {"Ctrl+G starts a prefix", {{'G', ctrl}}, {}, true, 3},
      {"T without Ctrl", {{'T', none}}, {}, false, 0},
      {"Ctrl+M", {{'M', ctrl}}, {}, false, 0},
      {"Ctrl+M, Caps", {{'M', ctrl_caps}}, T(13, 2), false, 0},
      {"Ctrl+Shift+M, Caps", {{'M', ctrl_shift_caps}}, T(13, 5), false, 0},
      {"Ctrl+F, Caps with Shift", {{'F', ctrl_shift_caps}}, T(1, 4), false, 0},
      {"Ctrl+Shift+grave", {{platform::vk_grave, ctrl_shift}}, T(3, 19), false, 0},
      {"Ctrl+extra ISO key", {{platform::vk_iso_extra, ctrl}}, T(0, 4), false, 0},
      {"Ctrl+Shift+backslash", {{platform::vk_backslash, ctrl_shift}}, T(0, 5), false, 0},
      {"Ctrl+9", {{'9', ctrl}}, T(0, 0), false, 0},
      {"Ctrl+K then Shift+3", {{'K', ctrl}, {'3', shift}}, {}, false, 0},
      {"Ctrl+K then 3", {{'K', ctrl}, {'3', none}}, T(15, 18), false, 0},
      {"Ctrl+K then Shift+=, Caps", {{'K', ctrl}, {platform::vk_equals, shift_caps}}, S(9, 7), false, 0},
      {"Ctrl+T then F, Caps", {{'T', ctrl}, {'F', caps}}, T(1, 8), false, 0},
      {"Ctrl+T then Shift+., Caps off", {{'T', ctrl}, {platform::vk_period, shift}}, T(3, 10), false, 0},
      {"Ctrl+T then Shift+., Caps on", {{'T', ctrl}, {platform::vk_period, shift_caps}}, T(3, 11), false, 0},
      {"Ctrl+T then Shift+H", {{'T', ctrl}, {'H', shift}}, {}, false, 0},
      {"Ctrl+G then Q", {{'G', ctrl}, {'Q', none}}, S(1, 7), false, 0},
      {"Ctrl+G then Shift+W", {{'G', ctrl}, {'W', shift}}, S(0, 23), false, 0},
      {"Ctrl+G then Shift+J", {{'G', ctrl}, {'J', shift}}, S(1, 28), false, 0},
      {"Ctrl+G then V, Caps", {{'G', ctrl}, {'V', caps}}, S(1, 27), false, 0},
  };
  for (const sequence_case& c : cases) expect_sequence(c, &shortcut_key_step);
}

TEST(ShortcutKeys, AStateOutsideThePrefixesIsReset) {
  // The prefixes use states 1 to 3, so 7 belongs to none of them. R would insert after Ctrl+T;
  // here it must insert nothing and bring the state back to 0, ready for a new prefix.
  std::int32_t state = 7;
  const key_step step = shortcut_key_step(state, 'R', ctrl);
  EXPECT_FALSE(step.taken);
  EXPECT_EQ(step.insert.table, insert_table::none);
  EXPECT_EQ(state, 0);
}

TEST(ShortcutKeys, PaletteKeysPickAGroupThenAnItem) {
  // The state is the chosen group plus one, which keeps 0 free for no choice: 5 gives state 5 and
  // group 4, and 0 counts as ten, giving state 10 and group 9. Items run 1 to 9, then 0, then A to
  // Z from index 10, so C is 12 and Z is 35. Once a palette is chosen, the next key picks an item
  // even with the Application key still held, as H then 0 shows.
  const sequence_case cases[] = {
      {"Application key + 5, then C", {{'5', apps}, {'C', none}}, T(4, 12), false, 0},
      {"Application key + I, then 1", {{'I', apps}, {'1', none}}, S(0, 0), false, 0},
      {"Application key + H, then 0", {{'H', apps}, {'0', apps}}, T(17, 9), false, 0},
      {"Application key + Z, then Z", {{'Z', apps}, {'Z', none}}, S(17, 35), false, 0},
      {"Application key + 0 chooses group 9", {{'0', apps}}, {}, true, 10},
      {"Application key + space", {{platform::vk_space, apps}}, {}, false, 0},
      {"5 without the Application key", {{'5', none}}, {}, false, 0},
      {"Ctrl alone keeps the choice", {{'5', apps}, {vk_control, ctrl}}, {}, false, 5},
      {"A chosen palette and a key without an item", {{'5', apps}, {platform::vk_comma, none}}, {}, false, 0},
  };
  for (const sequence_case& c : cases) expect_sequence(c, &palette_key_step);
}

TEST(ShortcutKeys, TheEditorKeepsItsStatesAndReadsTheKeyState) {
  // Stands in for the platform's keyboard, so the presses and releases below decide which
  // modifiers the editor finds held.
  installed_doubles doubles;
  ceqn_editor editor;
  doubles.keys.press(vk_control);
  EXPECT_TRUE(editor.handle_shortcut_key('K'));
  EXPECT_EQ(editor.prefix_state, 2);
  // Ctrl has to be up before the 3, so that the second key is read as a plain one.
  doubles.keys.release(vk_control);
  editor.handle_shortcut_key('3');
  EXPECT_EQ(editor.prefix_state, 0);
  doubles.keys.press(vk_apps);
  EXPECT_TRUE(editor.handle_palette_key('B'));
  EXPECT_EQ(editor.palette_key_state, 12);
  // A second document keeps its own states.
  ceqn_editor other;
  // The first editor still holds 12 here, so a palette state shared between editors would show up.
  EXPECT_EQ(other.palette_key_state, 0);
  EXPECT_EQ(other.prefix_state, 0);
}

}  // namespace
