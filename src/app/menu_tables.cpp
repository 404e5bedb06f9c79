/*
 * Holds the menus and keyboard shortcuts as constant flat arrays and answers lookups on them. A
 * menu tree is stored in reading order: a popup row is followed by its contents one level deeper,
 * so nesting is carried by the level numbers and the row order alone. The stand-alone and in-place
 * sets are copied out as they stand, while the embedded set is derived from the stand-alone arrays
 * on request, so an edit to those usually reaches both. A key press is resolved to a command id
 * through the set's accelerator table first and the equation view's own keys second, with 0
 * meaning no command.
 */
#include "app/menu_tables.h"

#include <array>

#include "platform/virtual_keys.h"

namespace {

using enum menu_row_kind;

// The level has to match the neighbouring rows. A sep(0) placed inside a menu would make
// top_menu_at end that menu early, because it stops at the first row of level 0.
constexpr menu_row sep(std::uint8_t level) { return {level, separator, 0, ""}; }

// Menu bar 128: the main window of a stand-alone start.
constexpr std::array main_rows = {
    menu_row{0, popup, 0, "&File"},
    menu_row{1, item, 57600, "&New\tCtrl+N"},
    menu_row{1, item, 57601, "&Open...\tCtrl+O"},
    menu_row{1, item, 32901, "&Close\tCtrl+W"},
    menu_row{1, item, 32902, "C&lose All"},
    sep(1),
    menu_row{1, item, 57603, "&Save\tCtrl+S"},
    menu_row{1, item, 57604, "Save &As...\tCtrl+Shift+S"},
    menu_row{1, item, 32881, "Save Cop&y As..."},
    menu_row{1, item, 32773, "Convert...\tCtrl+Shift+K"},
    menu_row{1, item, 32772, "Import/Export Options...\tCtrl+Shift+E"},
    sep(1),
    menu_row{1, item, 57606, "P&rint Setup..."},
    menu_row{1, item, 57609, "Print Pre&view"},
    menu_row{1, item, 57607, "&Print...\tCtrl+P"},
    sep(1),
    menu_row{1, item, 57616, "Recent File"},
    sep(1),
    menu_row{1, item, 57665, "E&xit\tAlt+F4"},
    menu_row{0, popup, 0, "&Edit"},
    menu_row{1, item, 57643, "&Undo\tCtrl+Z"},
    menu_row{1, item, 57644, "&Redo\tCtrl+Shift+Z"},
    sep(1),
    menu_row{1, item, 57635, "Cu&t\tCtrl+X"},
    menu_row{1, item, 57634, "&Copy\tCtrl+C"},
    menu_row{1, item, 57637, "&Paste\tCtrl+V"},
    menu_row{1, item, 32927, "&Paste as Text\tCtrl+shift+V"},
    menu_row{1, item, 32825, "&Delete\tDel"},
    sep(1),
    menu_row{1, item, 57642, "Select &All\tCtrl+A"},
    sep(1),
    menu_row{1, item, 33112, "Copy As PN&G"},
    menu_row{1, item, 32923, "Copy As &MathML\tCtrl+Alt+C"},
    menu_row{1, item, 32924, "Copy As &AMS LaTeX\tCtrl+Alt+Shift+C"},
    menu_row{1, item, 32925, "Copy As &LaTeX"},
    menu_row{1, item, 32921, "Copy As Plain Te&X\tCtrl+Shift+C"},
    menu_row{1, item, 32926, "Copy As Media&Wiki (TeXvc)"},
    menu_row{1, item, 32998, "Copy As Asc&iiMath"},
    menu_row{1, item, 32999, "Copy As Sp&eech Text"},
    menu_row{1, item, 32979, "Copy As &Google Docs equation"},
    menu_row{1, item, 32980, "Copy As &Zoho equation"},
    menu_row{1, item, 32300, "Copy As &Wolfram Alpha"},
    menu_row{1, item, 33113, "Copy As Edm&odo"},
    sep(1),
    menu_row{1, item, 32922, "Con&vert TeX to equation\tShift+return"},
    menu_row{1, item, 33000, "Sp&eak Selection\tShift+Ctrl+Alt+T"},
    menu_row{1, item, 33001, "See the result in &Wolfram Alpha\tCtrl+Alt+A"},
    sep(1),
    menu_row{1, item, 32896, "&Template Input follows\tCtrl+T"},
    menu_row{1, item, 32897, "&Symbol Input follows\tCtrl+K"},
    menu_row{1, item, 32898, "&Greek Input follows\tCtrl+G"},
    sep(1),
    menu_row{1, item, 32819, "&Make a Clip\tCtrl+M"},
    menu_row{1, item, 32876, "Use Orvek Application &key"},
    sep(1),
    menu_row{1, item, 32900, "St&yleSet...\tCtrl+E"},
    menu_row{1, item, 32875, "P&references...\tCtrl+;"},
    menu_row{0, popup, 0, "&View"},
    menu_row{1, item, 32847, "&100%\tCtrl+1"},
    menu_row{1, item, 32848, "1&50%"},
    menu_row{1, item, 32849, "&200%\tCtrl+2"},
    menu_row{1, item, 32850, "&300%\tCtrl+3"},
    menu_row{1, item, 32851, "&400%\tCtrl+4"},
    menu_row{1, item, 32852, "&600%"},
    menu_row{1, item, 32853, "&800%"},
    menu_row{1, item, 32854, "&1600%"},
    menu_row{1, item, 32855, "&3200%"},
    menu_row{1, item, 32946, "- 1&00%\tCtrl+Shift+1"},
    menu_row{1, item, 32947, "+ 1&00%\tCtrl+Shift+2"},
    menu_row{1, item, 32948, "+ 1&0%\tCtrl+Shift+3"},
    menu_row{1, item, 32949, "+ &1%\tCtrl+Shift+4"},
    sep(1),
    menu_row{1, popup, 0, "&Palette Size"},
    menu_row{2, item, 32991, "Palette list in &100%"},
    menu_row{2, item, 32992, "Palette list in &150%"},
    menu_row{2, item, 32993, "Palette list in &200%"},
    menu_row{2, item, 33107, "Palette list in &300%"},
    sep(2),
    menu_row{2, item, 32994, "Palette window in &100%"},
    menu_row{2, item, 32995, "Palette window in &150%"},
    menu_row{2, item, 32996, "Palette window in &200%"},
    menu_row{2, item, 33108, "Palette window in &300%"},
    sep(2),
    menu_row{2, item, 33003, "Legacy View"},
    menu_row{2, item, 33004, "Light Gray View"},
    menu_row{2, item, 33005, "Dark Gray View"},
    sep(1),
    menu_row{1, item, 32775, "&Refresh\tCtrl+D"},
    menu_row{1, item, 32824, "Show &Controls\tCtrl+Y"},
    menu_row{1, item, 32911, "Show Empty &Slots"},
    menu_row{1, item, 32965, "Show &Nesting Level\tCtrl+Shift+Y"},
    menu_row{1, item, 32966, "Show &Master Baseline\tCtrl+Alt+Y"},
    menu_row{1, item, 32917, "Show &Baselines"},
    menu_row{1, item, 32916, "Show B&ounds\tCtrl+Alt+Shift+Y"},
    menu_row{1, item, 32967, "Show M&aster Center Line"},
    menu_row{1, item, 32945, "Show C&enter Lines"},
    menu_row{1, item, 32958, "Show N&udged Parts"},
    menu_row{1, item, 32959, "Show Max. Width Mar&gin"},
    menu_row{1, item, 32877, "Show Curso&r"},
    sep(1),
    menu_row{1, item, 32951, "Insert Baseline when E&xporting"},
    menu_row{1, item, 32952, "Show Color in &Gray"},
    menu_row{0, popup, 0, "&Style"},
    menu_row{1, item, 32777, "&Font..."},
    sep(1),
    menu_row{1, item, 32778, "&Math Default\tCtrl+Shift+D"},
    menu_row{1, item, 32779, "F&unction"},
    menu_row{1, item, 32780, "&Variable"},
    menu_row{1, item, 32781, "V&ector"},
    menu_row{1, item, 32782, "&Number"},
    menu_row{1, item, 32783, "&Text"},
    menu_row{1, item, 32960, "User &1\tCtrl+U"},
    menu_row{1, item, 32961, "User &2\tCtrl+Shift+U"},
    sep(1),
    menu_row{1, popup, 0, "More Te&X Styles"},
    menu_row{2, item, 32985, "&Blackboard Bold"},
    menu_row{2, item, 32986, "&Calligraphic"},
    menu_row{2, item, 32987, "&Fraktur"},
    menu_row{2, item, 32988, "&Sans Serif"},
    menu_row{2, item, 32989, "&Monospace"},
    sep(2),
    menu_row{2, item, 32990, "&Define More Styles..."},
    sep(1),
    menu_row{1, item, 32872, "&Plain\tCtrl+Shift+P"},
    menu_row{1, item, 32799, "&Bold\tCtrl+B"},
    menu_row{1, item, 32798, "&Italic\tCtrl+Shift+I"},
    menu_row{1, item, 32943, "B&old Italic"},
    sep(1),
    menu_row{1, item, 32811, "&Define Style...\tCtrl+Shift+5"},
    menu_row{1, popup, 0, "&Auto Apply Style"},
    menu_row{2, item, 32812, "&Function"},
    menu_row{2, item, 32813, "&Variable"},
    menu_row{2, item, 32814, "&Number"},
    menu_row{0, popup, 0, "S&ize"},
    menu_row{1, item, 32784, "&Full"},
    menu_row{1, item, 32785, "&Subscript"},
    menu_row{1, item, 32786, "S&ub-subscript"},
    menu_row{1, item, 32787, "S&ymbol"},
    menu_row{1, item, 32788, "Sub-sy&mbol"},
    menu_row{1, item, 32962, "User 1\tCtrl+Alt+U"},
    menu_row{1, item, 32963, "User 2\tCtrl+Alt+Shift+U"},
    menu_row{1, item, 32964, "User 3"},
    sep(1),
    menu_row{1, item, 32862, "&6 pt"},
    menu_row{1, item, 32863, "&7 pt"},
    menu_row{1, item, 32864, "&8 pt"},
    menu_row{1, item, 32865, "&9 pt"},
    menu_row{1, item, 32866, "1&0 pt"},
    menu_row{1, item, 32867, "1&1 pt"},
    menu_row{1, item, 32868, "1&2 pt"},
    menu_row{1, item, 32869, "1&4 pt"},
    menu_row{1, item, 32870, "18 &pt"},
    menu_row{1, item, 32871, "24 p&t"},
    menu_row{1, item, 32873, "&Other Size...\tCtrl+Shift+O"},
    sep(1),
    menu_row{1, item, 32912, "+ 1 pt\tCtrl+."},
    menu_row{1, item, 32913, "+ 0.1 pt\tCtrl+Shift+."},
    menu_row{1, item, 32914, "- 1 pt\tCtrl+,"},
    menu_row{1, item, 32915, "- 0.1 pt\tCtrl+Shift+,"},
    sep(1),
    menu_row{1, item, 32874, "&Define Size...\tCtrl+Alt+5"},
    menu_row{1, item, 32970, "Change Si&ze Unit..."},
    menu_row{0, popup, 0, "F&ormat"},
    menu_row{1, item, 32789, "Align &Left\tCtrl+Alt+L"},
    menu_row{1, item, 32790, "Align &Center\tCtrl+Alt+J"},
    menu_row{1, item, 32791, "Align &Right\tCtrl+Alt+R"},
    menu_row{1, item, 32940, "Align at =<> ..."},
    menu_row{1, item, 32941, "Align All Lines at =<> ..."},
    menu_row{1, item, 32942, "Align at ."},
    menu_row{1, item, 32950, "Align at ,"},
    sep(1),
    menu_row{1, item, 32938, "Define &Spacing...\tCtrl+5"},
    menu_row{1, item, 32937, "Line Spacing for this Line..."},
    sep(1),
    menu_row{1, popup, 0, "&Nudge"},
    menu_row{2, item, 32953, "Nudge &Left \tCtrl+Alt+Left arrow"},
    menu_row{2, item, 32954, "Nudge &Right \tCtrl+Alt+Right arrow"},
    menu_row{2, item, 32955, "Nudge &Up \tCtrl+Alt+Up arrow"},
    menu_row{2, item, 32956, "Nudge &Down \tCtrl+Alt+Down arrow"},
    sep(2),
    menu_row{2, item, 32957, "&Reset Nudge"},
    sep(2),
    menu_row{2, item, 32968, "&Nudge Window"},
    sep(1),
    menu_row{1, popup, 0, "L&ine between Boxes"},
    menu_row{2, item, 33101, "Add Line &Above"},
    menu_row{2, item, 33102, "   &This Box Wide"},
    menu_row{2, item, 33103, "   &Max. Box Wide"},
    sep(2),
    menu_row{2, item, 33104, "Add Line &Below"},
    menu_row{2, item, 33105, "   &This Box Wide"},
    menu_row{2, item, 33106, "   &Max. Box Wide"},
    menu_row{1, popup, 0, "Matri&x Reloaded"},
    menu_row{2, item, 32932, "Add &Matrix...\tCtrl+Shift+M"},
    menu_row{2, item, 32933, "&Change Matrix...\tCtrl+Alt+M"},
    sep(2),
    menu_row{2, item, 32982, "Add Row &Above"},
    menu_row{2, item, 32983, "Add Row &Below"},
    menu_row{2, item, 32934, "Add Column &Left"},
    menu_row{2, item, 32929, "Add Column &Right"},
    sep(2),
    menu_row{2, item, 32930, "&Delete Row"},
    menu_row{2, item, 32931, "D&elete Column"},
    sep(2),
    menu_row{2, item, 32792, "Align &Top"},
    menu_row{2, item, 32793, "Align &Base"},
    menu_row{2, item, 32794, "Align Botto&m"},
    menu_row{1, popup, 0, "&Fence Adjustment"},
    menu_row{2, item, 32795, "&Fence Alignment...\tCtrl+6"},
    menu_row{2, item, 32918, "F&ence Alignment Rotate\tCtrl+Shift+6"},
    sep(2),
    menu_row{2, item, 32971, "&Increase Fence Height\tCtrl+Alt+6"},
    menu_row{2, item, 32972, "&Decrease Fence Height\tCtrl+Alt+Shift+6"},
    menu_row{2, item, 32973, "&Reset Fence Height"},
    menu_row{2, item, 32974, "&Adjust Fence Height..."},
    sep(2),
    menu_row{2, item, 33122, "Change Fence Type..."},
    sep(1),
    menu_row{1, item, 32975, "S&uper/Subscript Alignment...\tCtrl+7"},
    menu_row{1, item, 32976, "Su&per/Subscript Alignment Rotate\tCtrl+Shift+7"},
    menu_row{1, item, 32796, "&Template Alignment..."},
    menu_row{1, item, 32919, "Te&mplate Alignment Rotate\tCtrl+Alt+7"},
    menu_row{1, item, 32977, "Large &Operator Alignment..."},
    menu_row{1, item, 32978, "Larg&e Operator Alignment Rotate\tCtrl+Alt+Shift+7"},
    menu_row{1, item, 33120, "Change Integral Height"},
    menu_row{1, item, 33121, "Change Limit Position"},
    menu_row{0, popup, 0, "&Window"},
    menu_row{1, item, 57650, "&Cascade"},
    menu_row{1, item, 57651, "&Tile"},
    sep(1),
    menu_row{1, item, 59392, "&Main Toolbar"},
    menu_row{1, item, 32832, "Tem&plate Bar"},
    menu_row{1, item, 32833, "S&ymbol Bar"},
    menu_row{1, item, 32823, "&User Item Toolbar"},
    sep(1),
    menu_row{1, item, 32822, "C&lips Window"},
    menu_row{1, item, 32904, "C&olor Window"},
    menu_row{1, item, 32968, "&Nudge Window"},
    menu_row{1, item, 32969, "Size &Info Window"},
    menu_row{1, item, 32984, "&Reset Loc of all floating windows"},
    sep(1),
    menu_row{1, item, 32981, "Hide all Detached &Palettes"},
    menu_row{1, item, 32997, "Close all Detached &Palettes"},
    sep(1),
    menu_row{1, item, 59393, "&Status Bar"},
    menu_row{1, item, 33123, "Math Input Panel"},
    menu_row{0, popup, 0, "&Help"},
    menu_row{1, item, 57664, "&About Velmorant..."},
    menu_row{1, item, 32903, "Ti&p of the day..."},
    menu_row{1, item, 32840, "Velmorant &HomePage"},
    menu_row{1, item, 32841, "Velmorant &Shortcut Keys"},
    sep(1),
    menu_row{1, item, 32842, "Report a &Bug..."},
    menu_row{1, item, 32843, "Ask a &Question"},
    sep(1),
    menu_row{1, item, 59403, "Check for Update..."},
};

// Menu bar 5 differs from 128 in its File menu and in a Window menu without Cascade and Tile.
constexpr std::array embedded_file_rows = {
    menu_row{0, popup, 0, "&File"},
    menu_row{1, item, 57610, "&Update\tCtrl+S"},
    menu_row{1, item, 32881, "Save Copy &As..."},
    menu_row{1, item, 32772, "Import/Export Options...\tCtrl+Shift+E"},
    sep(1),
    menu_row{1, item, 57606, "P&rint Setup..."},
    menu_row{1, item, 57609, "Print Pre&view"},
    menu_row{1, item, 57607, "&Print...\tCtrl+P"},
    sep(1),
    menu_row{1, item, 57665, "E&xit\tAlt+F4"},
};

// Menu bar 4: the two top-level separators mark where the container merges its menus.
constexpr std::array in_place_rows = {
    menu_row{0, popup, 0, "&Edit"},
    menu_row{1, item, 57643, "&Undo\tCtrl+Z"},
    sep(1),
    menu_row{1, item, 57635, "Cu&t\tCtrl+X"},
    menu_row{1, item, 57634, "&Copy\tCtrl+C"},
    menu_row{1, item, 57637, "&Paste\tCtrl+V"},
    menu_row{1, item, 32927, "&Paste as Text\tCtrl+shift+V"},
    menu_row{0, popup, 0, "&View"},
    menu_row{1, item, 59392, "&Toolbar"},
    sep(0),
    sep(0),
    menu_row{0, popup, 0, "&Help"},
    menu_row{1, item, 57664, "&About Velmorant..."},
};

// Short names keep the tables below readable. They are bit flags joined with |, and an entry's
// modifiers must list the full combination, since accelerator_command compares for equality.
constexpr std::uint8_t C = accel_ctrl;
constexpr std::uint8_t S = accel_shift;
constexpr std::uint8_t A = accel_alt;

// Win32 virtual-key codes for digits and letters equal the ASCII codes of '0' to '9' and
// upper-case 'A' to 'Z', so the character can be used directly. Pass letters in upper case:
// key('B') gives 66, the B key, while key('b') would give 98, which is the code of numeric keypad
// 2.
constexpr std::int32_t key(char c) { return static_cast<std::int32_t>(c); }

// Accelerator table 128.
constexpr std::array main_accelerators = {
    accelerator{C, platform::vk_semicolon, 32875},
    accelerator{C, platform::vk_comma, 32914},
    accelerator{C, platform::vk_period, 32912},
    accelerator{C | S, platform::vk_comma, 32915},
    accelerator{C | S, platform::vk_period, 32913},
    accelerator{C, key('1'), 32847},
    accelerator{C, key('2'), 32849},
    accelerator{C, key('3'), 32850},
    accelerator{C, key('4'), 32851},
    accelerator{C | S, key('1'), 32946},
    accelerator{C | S, key('2'), 32947},
    accelerator{C | S, key('3'), 32948},
    accelerator{C | S, key('4'), 32949},
    accelerator{C, key('5'), 32938},
    accelerator{C | S, key('5'), 32811},
    accelerator{C | A, key('5'), 32874},
    accelerator{C, key('6'), 32795},
    accelerator{C | S, key('6'), 32918},
    accelerator{C | A, key('6'), 32971},
    accelerator{C | A | S, key('6'), 32972},
    accelerator{C, key('7'), 32975},
    accelerator{C | S, key('7'), 32976},
    accelerator{C | A, key('7'), 32919},
    accelerator{C | A | S, key('7'), 32978},
    accelerator{C | A, key('A'), 33001},
    accelerator{C, key('B'), 32799},
    accelerator{C | S, key('C'), 32921},
    accelerator{C | A, key('C'), 32923},
    accelerator{C | A | S, key('C'), 32924},
    accelerator{C | S, key('D'), 32778},
    accelerator{C, key('E'), 32900},
    accelerator{C | S, key('E'), 32772},
    accelerator{C | S, key('I'), 32798},
    accelerator{C | S, key('K'), 32773},
    accelerator{C | A, key('J'), 32790},
    accelerator{C | A, key('L'), 32789},
    accelerator{C | S, key('M'), 32932},
    accelerator{C | A, key('M'), 32933},
    accelerator{C, key('O'), 57601},
    accelerator{C | S, key('O'), 32873},
    accelerator{C | S, key('P'), 32872},
    accelerator{C | A, key('R'), 32791},
    accelerator{C | S, key('S'), 57604},
    accelerator{C | A | S, key('T'), 33000},
    accelerator{C, key('U'), 32960},
    accelerator{C | S, key('U'), 32961},
    accelerator{C | A, key('U'), 32962},
    accelerator{C | A | S, key('U'), 32963},
    accelerator{C | S, key('V'), 32927},
    accelerator{C, key('W'), 32901},
    accelerator{C, key('Y'), 32824},
    accelerator{C | S, key('Y'), 32965},
    accelerator{C | A, key('Y'), 32966},
    accelerator{C | A | S, key('Y'), 32916},
    accelerator{C | S, key('Z'), 57644},
    accelerator{0, platform::vk_f5, 32775},
    accelerator{0, platform::vk_f6, 57680},
    accelerator{S, platform::vk_f6, 57681},
};

// Accelerator table 4.
constexpr std::array in_place_accelerators = {
    accelerator{0, platform::vk_escape, 32769},
    accelerator{0, platform::vk_f6, 57680},
    accelerator{S, platform::vk_f6, 57681},
};

// The keys the equation view hands to the document's commands: Shift+Return (Convert TeX),
// Shift+Page Up and Page Down (zoom by preset), Shift+Delete (Cut) and Ctrl+Alt+arrows (nudging).
constexpr std::array view_keys = {
    accelerator{S, platform::vk_return, 32922},
    accelerator{S, platform::vk_prior, 59401},
    accelerator{S, platform::vk_next, 59402},
    accelerator{S, platform::vk_delete, 57635},
    accelerator{C | A, platform::vk_left, 32953},
    accelerator{C | A, platform::vk_right, 32954},
    accelerator{C | A, platform::vk_up, 32955},
    accelerator{C | A, platform::vk_down, 32956},
};

// The rows of the top-level menu that starts at `start`, the popup row included.
std::span<const menu_row> top_menu_at(std::span<const menu_row> rows, std::size_t start) {
  // Starting one past `start` takes the first row without checking its level, so the result holds
  // at least one row and a caller stepping by its size moves forward. `start` must be a valid
  // index into `rows`; the loop in menu_bar guarantees that.
  std::size_t end = start + 1;
  while (end < rows.size() && rows[end].level > 0) ++end;
  // The span is a view into the caller's rows, not a copy, and stays valid only as long as they
  // do. For main_rows and start 0 the scan stops at index 19, the "&Edit" popup, so the File menu
  // is rows 0 to 18.
  return rows.subspan(start, end - start);
}

// The equation view's right-click menu: level 0 are its own items.
constexpr std::array view_popup = {
    menu_row{0, item, 57643, "&Undo"},
    menu_row{0, item, 57644, "&Redo"},
    sep(0),
    menu_row{0, item, 57635, "Cu&t "},
    menu_row{0, item, 57634, "&Copy"},
    menu_row{0, item, 57637, "&Paste"},
    menu_row{0, item, 32927, "Paste as &Text"},
    sep(0),
    menu_row{0, popup, 0, "Copy As"},
    menu_row{1, item, 33112, "PNG"},
    menu_row{1, item, 32923, "MathML"},
    menu_row{1, item, 32924, "AMS LaTeX"},
    menu_row{1, item, 32925, "LaTeX"},
    menu_row{1, item, 32921, "Plain TeX"},
    menu_row{1, item, 32926, "MediaWiki (TeXvc)"},
    menu_row{1, item, 32998, "AsciiMath"},
    menu_row{1, item, 32999, "Speech Text"},
    menu_row{1, item, 32979, "Google Docs equation"},
    menu_row{1, item, 32980, "Zoho equation"},
    menu_row{1, item, 32300, "Wolfram Alpha"},
    menu_row{1, item, 33113, "Edmodo"},
    menu_row{0, item, 33000, "Speak Selection"},
    menu_row{0, item, 33001, "See the result in &Wolfram Alpha"},
    menu_row{0, item, 32819, "Make a Clip"},
    menu_row{0, popup, 0, "Nudge"},
    menu_row{1, item, 32953, "Nudge Left"},
    menu_row{1, item, 32954, "Nudge Right"},
    menu_row{1, item, 32955, "Nudge Up"},
    menu_row{1, item, 32956, "Nudge Down"},
    sep(1),
    menu_row{1, item, 32957, "Reset Nudge"},
    sep(1),
    menu_row{1, item, 32968, "Nudge Window"},
    menu_row{0, popup, 0, "Alignment Options"},
    menu_row{1, item, 32975, "Super/Subscript Alignment..."},
    menu_row{1, item, 32796, "Template Alignment..."},
    menu_row{1, item, 32977, "Large Operator Alignment..."},
    menu_row{1, item, 33120, "Change Integral Height"},
    menu_row{1, item, 33121, "Change Limit Position"},
    sep(0),
    menu_row{0, item, 32938, "Define Spacing..."},
    menu_row{0, item, 32811, "Define Style..."},
    menu_row{0, item, 32874, "Define Size..."},
    sep(0),
    menu_row{0, item, 32900, "StyleSet..."},
    menu_row{0, item, 32875, "Preferences..."},
};

}  // namespace

// Returns a fresh copy, so a caller may edit its rows without touching the constant table. These
// rows have no enclosing popup row: level 0 holds the entries of the menu itself, and level 1 the
// contents of submenus such as "Copy As".
std::vector<menu_row> view_popup_rows() { return {view_popup.begin(), view_popup.end()}; }

// Builds the rows of one menu bar as a new vector that the caller owns. Two sets are plain copies;
// the embedded one is put together menu by menu from main_rows, so a row added to its Edit or
// Format menu, for example, shows up in the embedded bar too.
std::vector<menu_row> menu_bar(menu_set set) {
  switch (set) {
    case menu_set::main: return {main_rows.begin(), main_rows.end()};
    case menu_set::in_place: return {in_place_rows.begin(), in_place_rows.end()};
    // Leaves the switch for the assembly code below. A new enumerator without its own case would
    // end up there as well and get the embedded bar.
    case menu_set::embedded: break;
  }
  std::vector<menu_row> rows;
  const std::span<const menu_row> all(main_rows);
  // The step is missing from the loop header because menus differ in length; the body advances
  // `start` by the size of the menu it has just taken.
  for (std::size_t start = 0; start < all.size();) {
    const std::span<const menu_row> menu = top_menu_at(all, start);
    // Advancing before the branches means that none of them has to do it. After File, `start` goes
    // from 0 to 19 and the next round begins at "&Edit". Since a menu has at least one row, the
    // loop ends.
    start += menu.size();
    // Menus are recognised by their exact caption, ampersand included. Changing "&File" or
    // "&Window" in main_rows without changing it here would send that menu to the last branch,
    // which copies it whole into the embedded bar.
    if (menu.front().caption == "&File") {
      // Replaces the whole menu: the stand-alone File rows are dropped, and embedded_file_rows
      // brings its own popup row, so no heading is added separately.
      rows.insert(rows.end(), embedded_file_rows.begin(), embedded_file_rows.end());
    } else if (menu.front().caption == "&Window") {
      // Without Cascade, Tile and the separator after them.
      rows.push_back(menu.front());
      // The offset counts rows of the Window menu: 0 is the popup, 1 Cascade, 2 Tile, 3 the
      // separator, and 4 "&Main Toolbar", the first one kept. It is tied to that order, so
      // inserting or removing rows at the top of Window in main_rows means adjusting the 4.
      rows.insert(rows.end(), menu.begin() + 4, menu.end());
    } else {
      // The other menus are taken over unchanged. Appending at the end keeps the order of
      // main_rows, which matters because the contents of a popup are found only by following it.
      rows.insert(rows.end(), menu.begin(), menu.end());
    }
  }
  return rows;
}

// Gives the shortcuts that belong to a menu set, as a copy the caller owns. The keys in view_keys
// are not part of the result; window_key_command adds them at lookup. The shortcut text after the
// tab in a menu caption is separate data, so changing a shortcut here calls for the same change in
// the caption.
std::vector<accelerator> accelerator_table(menu_set set) {
  switch (set) {
    case menu_set::main: return {main_accelerators.begin(), main_accelerators.end()};
    case menu_set::in_place: return {in_place_accelerators.begin(), in_place_accelerators.end()};
    // The embedded table is filtered from main_accelerators instead of being stored, so a shortcut
    // added there also works when embedded unless its id is excluded below.
    case menu_set::embedded: break;
  }
  // Table 128 without Convert, Save As and Close, and with Ctrl+S for File > Update.
  std::vector<accelerator> table;
  for (const accelerator& entry : main_accelerators) {
    // The filter goes by command id, not by key, so it would also drop a second shortcut for the
    // same command. As the table stands, it removes Ctrl+Shift+K, Ctrl+Shift+S and Ctrl+W, whose
    // commands have no row in embedded_file_rows.
    if (entry.id == 32773 || entry.id == 57604 || entry.id == 32901) continue;
    table.push_back(entry);
  }
  // main_accelerators has no entry for plain Ctrl+S, so nothing earlier in the table can win over
  // this one, even though it comes last.
  table.push_back({accel_ctrl, key('S'), 57610});
  return table;
}

// Linear search for a key combination; the first matching entry wins, so an earlier duplicate
// would hide a later one. `modifiers` uses the same accel_ flags as the tables.
std::uint16_t accelerator_command(std::span<const accelerator> table, std::uint8_t modifiers, std::int32_t virtual_key) {
  for (const accelerator& entry : table) {
    // Modifiers must be equal, not merely contained. Ctrl+Shift+6 passes over the Ctrl+6 entry
    // (32795) and yields 32918, and adding Alt as well yields 32972.
    if (entry.modifiers == modifiers && entry.virtual_key == virtual_key) return entry.id;
  }
  // 0 is free to mean "not found" because no accelerator entry uses it as an id. Keep it that way
  // when adding entries, or window_key_command will treat the match as a miss.
  return 0;
}

// Finds the character marked by the first single ampersand of a caption, in the case it is written
// in: "&File" gives 'F' but "Cu&t" gives 't', so a comparison with typed input has to allow for
// case. Digits work the same way, and "1&50%" gives '5'.
char caption_mnemonic(std::string_view caption) {
  // Writing the bound as i + 1 < size keeps caption[i + 1] within range and avoids the wrap-around
  // that size() - 1 would cause for an empty caption. It also means an ampersand at the very end
  // marks nothing.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled ampersand stands for a literal one in Windows menu text. The extra step over the
    // second keeps it from being read as a marker: in "R&&D &Lab" the scan jumps from index 1 to 3
    // and then finds 'L'.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1];
  }
  // Reached by captions with no marked character, such as "Convert...\tCtrl+Shift+K". The result
  // is the null character, not the digit '0'.
  return 0;
}

// Resolves a key press for a window using the given menu set. The equation view's keys apply in
// each set, so Ctrl+Alt+Left gives 32953 even with the short in-place table.
std::uint16_t window_key_command(menu_set set, std::uint8_t modifiers, std::int32_t virtual_key) {
  const std::vector<accelerator> table = accelerator_table(set);
  // An id of 0 counts as false and lets the search go on. The set's own table is asked first, so
  // it would win if a combination were ever listed in both places.
  if (const std::uint16_t id = accelerator_command(table, modifiers, virtual_key)) return id;
  // Shift+Delete, for example, is in none of the accelerator tables and is found here as 57635,
  // the id that Edit > Cut carries. If this lookup misses too, its 0 becomes the result and tells
  // the caller that the key has no command.
  return accelerator_command(view_keys, modifiers, virtual_key);
}
