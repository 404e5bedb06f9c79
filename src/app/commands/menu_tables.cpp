/*
 * Holds the menus and key tables as flat constant rows and hands out copies fitted to a menu_set.
 * A row's level gives its depth, so a popup owns the deeper rows that follow it, and the order of
 * the rows is the structure of the menu. The main and in-place sets are stored whole; the embedded
 * one is derived from the main one on request, so changes to main rows outside the replaced parts
 * reach it too. A key is looked up in the set's accelerators first and then in the view's keys;
 * the shortcut text in a caption plays no part in that.
 */
#include "app/commands/menu_tables.h"

#include <array>

#include "platform/virtual_keys.h"

namespace {

using enum menu_row_kind;

// A separator carries no command and no text, only its depth, which must be that of the rows
// around it. sep(2) stays inside a nested popup and sep(1) inside a top-level menu, while sep(0)
// is a row of the top level itself. In rows read by top_menu_at, a sep(0) would end the menu
// before it, since the scan stops at the next level 0.
constexpr menu_row sep(std::uint8_t level) { return {level, separator, command_none, ""}; }

// Menu bar 128: the main window of a stand-alone start.
constexpr std::array main_rows = {
    menu_row{0, popup, command_none, "&File"},
    menu_row{1, item, command_file_new, "&New\tCtrl+N"},
    menu_row{1, item, command_file_open, "&Open...\tCtrl+O"},
    menu_row{1, item, command_file_close, "&Close\tCtrl+W"},
    menu_row{1, item, command_file_close_all, "C&lose All"},
    sep(1),
    menu_row{1, item, command_file_save, "&Save\tCtrl+S"},
    menu_row{1, item, command_file_save_as, "Save &As...\tCtrl+Shift+S"},
    menu_row{1, item, command_file_save_copy_as, "Save Cop&y As..."},
    menu_row{1, item, command_file_convert, "Convert...\tCtrl+Shift+K"},
    menu_row{1, item, command_file_import_export_options, "Import/Export Options...\tCtrl+Shift+E"},
    sep(1),
    menu_row{1, item, command_file_print_setup, "P&rint Setup..."},
    menu_row{1, item, command_file_print_preview, "Print Pre&view"},
    menu_row{1, item, command_file_print, "&Print...\tCtrl+P"},
    sep(1),
    menu_row{1, item, command_file_recent_file, "Recent File"},
    sep(1),
    menu_row{1, item, command_app_exit, "E&xit\tAlt+F4"},
    menu_row{0, popup, command_none, "&Edit"},
    menu_row{1, item, command_edit_undo, "&Undo\tCtrl+Z"},
    menu_row{1, item, command_edit_redo, "&Redo\tCtrl+Shift+Z"},
    sep(1),
    menu_row{1, item, command_edit_cut, "Cu&t\tCtrl+X"},
    menu_row{1, item, command_edit_copy, "&Copy\tCtrl+C"},
    menu_row{1, item, command_edit_paste, "&Paste\tCtrl+V"},
    menu_row{1, item, command_edit_paste_as_text, "&Paste as Text\tCtrl+shift+V"},
    menu_row{1, item, command_edit_delete, "&Delete\tDel"},
    sep(1),
    menu_row{1, item, command_edit_select_all, "Select &All\tCtrl+A"},
    sep(1),
    menu_row{1, item, command_edit_copy_as_png, "Copy As PN&G"},
    menu_row{1, item, command_edit_copy_as_mathml, "Copy As &MathML\tCtrl+Alt+C"},
    menu_row{1, item, command_edit_copy_as_ams_latex, "Copy As &AMS LaTeX\tCtrl+Alt+Shift+C"},
    menu_row{1, item, command_edit_copy_as_latex, "Copy As &LaTeX"},
    menu_row{1, item, command_edit_copy_as_plain_tex, "Copy As Plain Te&X\tCtrl+Shift+C"},
    menu_row{1, item, command_edit_copy_as_mediawiki, "Copy As Media&Wiki (TeXvc)"},
    menu_row{1, item, command_edit_copy_as_asciimath, "Copy As Asc&iiMath"},
    menu_row{1, item, command_edit_copy_as_speech_text, "Copy As Sp&eech Text"},
    menu_row{1, item, command_edit_copy_as_google_docs, "Copy As &Google Docs equation"},
    menu_row{1, item, command_edit_copy_as_zoho, "Copy As &Zoho equation"},
    menu_row{1, item, command_edit_copy_as_wolfram_alpha, "Copy As &Wolfram Alpha"},
    menu_row{1, item, command_edit_copy_as_edmodo, "Copy As Edm&odo"},
    sep(1),
    menu_row{1, item, command_edit_convert_tex, "Con&vert TeX to equation\tShift+return"},
    menu_row{1, item, command_edit_speak_selection, "Sp&eak Selection\tShift+Ctrl+Alt+T"},
    menu_row{1, item, command_edit_wolfram_alpha_result, "See the result in &Wolfram Alpha\tCtrl+Alt+A"},
    sep(1),
    menu_row{1, item, command_edit_template_input, "&Template Input follows\tCtrl+T"},
    menu_row{1, item, command_edit_symbol_input, "&Symbol Input follows\tCtrl+K"},
    menu_row{1, item, command_edit_greek_input, "&Greek Input follows\tCtrl+G"},
    sep(1),
    menu_row{1, item, command_edit_make_clip, "&Make a Clip\tCtrl+M"},
    menu_row{1, item, command_edit_application_key, "Use Orvek Application &key"},
    sep(1),
    menu_row{1, item, command_edit_style_set, "St&yleSet...\tCtrl+E"},
    menu_row{1, item, command_edit_preferences, "P&references...\tCtrl+;"},
    menu_row{0, popup, command_none, "&View"},
    menu_row{1, item, command_view_zoom_100, "&100%\tCtrl+1"},
    menu_row{1, item, command_view_zoom_150, "1&50%"},
    menu_row{1, item, command_view_zoom_200, "&200%\tCtrl+2"},
    menu_row{1, item, command_view_zoom_300, "&300%\tCtrl+3"},
    menu_row{1, item, command_view_zoom_400, "&400%\tCtrl+4"},
    menu_row{1, item, command_view_zoom_600, "&600%"},
    menu_row{1, item, command_view_zoom_800, "&800%"},
    menu_row{1, item, command_view_zoom_1600, "&1600%"},
    menu_row{1, item, command_view_zoom_3200, "&3200%"},
    menu_row{1, item, command_view_zoom_minus_100, "- 1&00%\tCtrl+Shift+1"},
    menu_row{1, item, command_view_zoom_plus_100, "+ 1&00%\tCtrl+Shift+2"},
    menu_row{1, item, command_view_zoom_plus_10, "+ 1&0%\tCtrl+Shift+3"},
    menu_row{1, item, command_view_zoom_plus_1, "+ &1%\tCtrl+Shift+4"},
    sep(1),
    menu_row{1, popup, command_none, "&Palette Size"},
    menu_row{2, item, command_palette_list_100, "Palette list in &100%"},
    menu_row{2, item, command_palette_list_150, "Palette list in &150%"},
    menu_row{2, item, command_palette_list_200, "Palette list in &200%"},
    menu_row{2, item, command_palette_list_300, "Palette list in &300%"},
    sep(2),
    menu_row{2, item, command_palette_window_100, "Palette window in &100%"},
    menu_row{2, item, command_palette_window_150, "Palette window in &150%"},
    menu_row{2, item, command_palette_window_200, "Palette window in &200%"},
    menu_row{2, item, command_palette_window_300, "Palette window in &300%"},
    sep(2),
    menu_row{2, item, command_palette_legacy_view, "Legacy View"},
    menu_row{2, item, command_palette_light_gray_view, "Light Gray View"},
    menu_row{2, item, command_palette_dark_gray_view, "Dark Gray View"},
    sep(1),
    menu_row{1, item, command_view_refresh, "&Refresh\tCtrl+D"},
    menu_row{1, item, command_view_show_controls, "Show &Controls\tCtrl+Y"},
    menu_row{1, item, command_view_show_empty_slots, "Show Empty &Slots"},
    menu_row{1, item, command_view_show_nesting_level, "Show &Nesting Level\tCtrl+Shift+Y"},
    menu_row{1, item, command_view_show_master_baseline, "Show &Master Baseline\tCtrl+Alt+Y"},
    menu_row{1, item, command_view_show_baselines, "Show &Baselines"},
    menu_row{1, item, command_view_show_bounds, "Show B&ounds\tCtrl+Alt+Shift+Y"},
    menu_row{1, item, command_view_show_master_center_line, "Show M&aster Center Line"},
    menu_row{1, item, command_view_show_center_lines, "Show C&enter Lines"},
    menu_row{1, item, command_view_show_nudged_parts, "Show N&udged Parts"},
    menu_row{1, item, command_view_show_width_margin, "Show Max. Width Mar&gin"},
    menu_row{1, item, command_view_show_cursor, "Show Curso&r"},
    sep(1),
    menu_row{1, item, command_view_insert_baseline, "Insert Baseline when E&xporting"},
    menu_row{1, item, command_view_show_color_in_gray, "Show Color in &Gray"},
    menu_row{0, popup, command_none, "&Style"},
    menu_row{1, item, command_style_font, "&Font..."},
    sep(1),
    menu_row{1, item, command_style_math_default, "&Math Default\tCtrl+Shift+D"},
    menu_row{1, item, command_style_function, "F&unction"},
    menu_row{1, item, command_style_variable, "&Variable"},
    menu_row{1, item, command_style_vector, "V&ector"},
    menu_row{1, item, command_style_number, "&Number"},
    menu_row{1, item, command_style_text, "&Text"},
    menu_row{1, item, command_style_user_1, "User &1\tCtrl+U"},
    menu_row{1, item, command_style_user_2, "User &2\tCtrl+Shift+U"},
    sep(1),
    menu_row{1, popup, command_none, "More Te&X Styles"},
    menu_row{2, item, command_style_blackboard_bold, "&Blackboard Bold"},
    menu_row{2, item, command_style_calligraphic, "&Calligraphic"},
    menu_row{2, item, command_style_fraktur, "&Fraktur"},
    menu_row{2, item, command_style_sans_serif, "&Sans Serif"},
    menu_row{2, item, command_style_monospace, "&Monospace"},
    sep(2),
    menu_row{2, item, command_style_define_more, "&Define More Styles..."},
    sep(1),
    menu_row{1, item, command_style_plain, "&Plain\tCtrl+Shift+P"},
    menu_row{1, item, command_style_bold, "&Bold\tCtrl+B"},
    menu_row{1, item, command_style_italic, "&Italic\tCtrl+Shift+I"},
    menu_row{1, item, command_style_bold_italic, "B&old Italic"},
    sep(1),
    menu_row{1, item, command_style_define, "&Define Style...\tCtrl+Shift+5"},
    menu_row{1, popup, command_none, "&Auto Apply Style"},
    menu_row{2, item, command_auto_style_function, "&Function"},
    menu_row{2, item, command_auto_style_variable, "&Variable"},
    menu_row{2, item, command_auto_style_number, "&Number"},
    menu_row{0, popup, command_none, "S&ize"},
    menu_row{1, item, command_size_full, "&Full"},
    menu_row{1, item, command_size_subscript, "&Subscript"},
    menu_row{1, item, command_size_sub_subscript, "S&ub-subscript"},
    menu_row{1, item, command_size_symbol, "S&ymbol"},
    menu_row{1, item, command_size_sub_symbol, "Sub-sy&mbol"},
    menu_row{1, item, command_size_user_1, "User 1\tCtrl+Alt+U"},
    menu_row{1, item, command_size_user_2, "User 2\tCtrl+Alt+Shift+U"},
    menu_row{1, item, command_size_user_3, "User 3"},
    sep(1),
    menu_row{1, item, command_size_6_pt, "&6 pt"},
    menu_row{1, item, command_size_7_pt, "&7 pt"},
    menu_row{1, item, command_size_8_pt, "&8 pt"},
    menu_row{1, item, command_size_9_pt, "&9 pt"},
    menu_row{1, item, command_size_10_pt, "1&0 pt"},
    menu_row{1, item, command_size_11_pt, "1&1 pt"},
    menu_row{1, item, command_size_12_pt, "1&2 pt"},
    menu_row{1, item, command_size_14_pt, "1&4 pt"},
    menu_row{1, item, command_size_18_pt, "18 &pt"},
    menu_row{1, item, command_size_24_pt, "24 p&t"},
    menu_row{1, item, command_size_other, "&Other Size...\tCtrl+Shift+O"},
    sep(1),
    menu_row{1, item, command_size_plus_1_pt, "+ 1 pt\tCtrl+."},
    menu_row{1, item, command_size_plus_tenth_pt, "+ 0.1 pt\tCtrl+Shift+."},
    menu_row{1, item, command_size_minus_1_pt, "- 1 pt\tCtrl+,"},
    menu_row{1, item, command_size_minus_tenth_pt, "- 0.1 pt\tCtrl+Shift+,"},
    sep(1),
    menu_row{1, item, command_size_define, "&Define Size...\tCtrl+Alt+5"},
    menu_row{1, item, command_size_change_unit, "Change Si&ze Unit..."},
    menu_row{0, popup, command_none, "F&ormat"},
    menu_row{1, item, command_format_align_left, "Align &Left\tCtrl+Alt+L"},
    menu_row{1, item, command_format_align_center, "Align &Center\tCtrl+Alt+J"},
    menu_row{1, item, command_format_align_right, "Align &Right\tCtrl+Alt+R"},
    menu_row{1, item, command_format_align_at_relation, "Align at =<> ..."},
    menu_row{1, item, command_format_align_all_at_relation, "Align All Lines at =<> ..."},
    menu_row{1, item, command_format_align_at_point, "Align at ."},
    menu_row{1, item, command_format_align_at_comma, "Align at ,"},
    sep(1),
    menu_row{1, item, command_format_define_spacing, "Define &Spacing...\tCtrl+5"},
    menu_row{1, item, command_format_line_spacing, "Line Spacing for this Line..."},
    sep(1),
    menu_row{1, popup, command_none, "&Nudge"},
    menu_row{2, item, command_nudge_left, "Nudge &Left \tCtrl+Alt+Left arrow"},
    menu_row{2, item, command_nudge_right, "Nudge &Right \tCtrl+Alt+Right arrow"},
    menu_row{2, item, command_nudge_up, "Nudge &Up \tCtrl+Alt+Up arrow"},
    menu_row{2, item, command_nudge_down, "Nudge &Down \tCtrl+Alt+Down arrow"},
    sep(2),
    menu_row{2, item, command_nudge_reset, "&Reset Nudge"},
    sep(2),
    menu_row{2, item, command_window_nudge, "&Nudge Window"},
    sep(1),
    menu_row{1, popup, command_none, "L&ine between Boxes"},
    menu_row{2, item, command_line_above, "Add Line &Above"},
    menu_row{2, item, command_line_above_this_box_wide, "   &This Box Wide"},
    menu_row{2, item, command_line_above_max_box_wide, "   &Max. Box Wide"},
    sep(2),
    menu_row{2, item, command_line_below, "Add Line &Below"},
    menu_row{2, item, command_line_below_this_box_wide, "   &This Box Wide"},
    menu_row{2, item, command_line_below_max_box_wide, "   &Max. Box Wide"},
    menu_row{1, popup, command_none, "Matri&x Reloaded"},
    menu_row{2, item, command_matrix_add, "Add &Matrix...\tCtrl+Shift+M"},
    menu_row{2, item, command_matrix_change, "&Change Matrix...\tCtrl+Alt+M"},
    sep(2),
    menu_row{2, item, command_matrix_add_row_above, "Add Row &Above"},
    menu_row{2, item, command_matrix_add_row_below, "Add Row &Below"},
    menu_row{2, item, command_matrix_add_column_left, "Add Column &Left"},
    menu_row{2, item, command_matrix_add_column_right, "Add Column &Right"},
    sep(2),
    menu_row{2, item, command_matrix_delete_row, "&Delete Row"},
    menu_row{2, item, command_matrix_delete_column, "D&elete Column"},
    sep(2),
    menu_row{2, item, command_matrix_align_top, "Align &Top"},
    menu_row{2, item, command_matrix_align_base, "Align &Base"},
    menu_row{2, item, command_matrix_align_bottom, "Align Botto&m"},
    menu_row{1, popup, command_none, "&Fence Adjustment"},
    menu_row{2, item, command_fence_alignment, "&Fence Alignment...\tCtrl+6"},
    menu_row{2, item, command_fence_alignment_rotate, "F&ence Alignment Rotate\tCtrl+Shift+6"},
    sep(2),
    menu_row{2, item, command_fence_height_increase, "&Increase Fence Height\tCtrl+Alt+6"},
    menu_row{2, item, command_fence_height_decrease, "&Decrease Fence Height\tCtrl+Alt+Shift+6"},
    menu_row{2, item, command_fence_height_reset, "&Reset Fence Height"},
    menu_row{2, item, command_fence_height_adjust, "&Adjust Fence Height..."},
    sep(2),
    menu_row{2, item, command_fence_type, "Change Fence Type..."},
    sep(1),
    menu_row{1, item, command_script_alignment, "S&uper/Subscript Alignment...\tCtrl+7"},
    menu_row{1, item, command_script_alignment_rotate, "Su&per/Subscript Alignment Rotate\tCtrl+Shift+7"},
    menu_row{1, item, command_template_alignment, "&Template Alignment..."},
    menu_row{1, item, command_template_alignment_rotate, "Te&mplate Alignment Rotate\tCtrl+Alt+7"},
    menu_row{1, item, command_largeop_alignment, "Large &Operator Alignment..."},
    menu_row{1, item, command_largeop_alignment_rotate, "Larg&e Operator Alignment Rotate\tCtrl+Alt+Shift+7"},
    menu_row{1, item, command_integral_height, "Change Integral Height"},
    menu_row{1, item, command_limit_position, "Change Limit Position"},
    menu_row{0, popup, command_none, "&Window"},
    menu_row{1, item, command_window_cascade, "&Cascade"},
    menu_row{1, item, command_window_tile, "&Tile"},
    sep(1),
    menu_row{1, item, command_window_main_toolbar, "&Main Toolbar"},
    menu_row{1, item, command_window_template_bar, "Tem&plate Bar"},
    menu_row{1, item, command_window_symbol_bar, "S&ymbol Bar"},
    menu_row{1, item, command_window_user_item_toolbar, "&User Item Toolbar"},
    sep(1),
    menu_row{1, item, command_window_clips, "C&lips Window"},
    menu_row{1, item, command_window_color, "C&olor Window"},
    menu_row{1, item, command_window_nudge, "&Nudge Window"},
    menu_row{1, item, command_window_size_info, "Size &Info Window"},
    menu_row{1, item, command_window_reset_floating_locations, "&Reset Loc of all floating windows"},
    sep(1),
    menu_row{1, item, command_window_hide_detached_palettes, "Hide all Detached &Palettes"},
    menu_row{1, item, command_window_close_detached_palettes, "Close all Detached &Palettes"},
    sep(1),
    menu_row{1, item, command_window_status_bar, "&Status Bar"},
    menu_row{1, item, command_window_math_input_panel, "Math Input Panel"},
    menu_row{0, popup, command_none, "&Help"},
    menu_row{1, item, command_app_about, "&About Velmorant..."},
    menu_row{1, item, command_help_tip_of_the_day, "Ti&p of the day..."},
    menu_row{1, item, command_help_home_page, "Velmorant &HomePage"},
    menu_row{1, item, command_help_shortcut_keys, "Velmorant &Shortcut Keys"},
    sep(1),
    menu_row{1, item, command_help_report_bug, "Report a &Bug..."},
    menu_row{1, item, command_help_ask_question, "Ask a &Question"},
    sep(1),
    menu_row{1, item, command_help_check_for_update, "Check for Update..."},
};

// Menu bar 5 differs from 128 in its File menu and in a Window menu without Cascade and Tile.
constexpr std::array embedded_file_rows = {
    menu_row{0, popup, command_none, "&File"},
    menu_row{1, item, command_file_update, "&Update\tCtrl+S"},
    menu_row{1, item, command_file_save_copy_as, "Save Copy &As..."},
    menu_row{1, item, command_file_import_export_options, "Import/Export Options...\tCtrl+Shift+E"},
    sep(1),
    menu_row{1, item, command_file_print_setup, "P&rint Setup..."},
    menu_row{1, item, command_file_print_preview, "Print Pre&view"},
    menu_row{1, item, command_file_print, "&Print...\tCtrl+P"},
    sep(1),
    menu_row{1, item, command_app_exit, "E&xit\tAlt+F4"},
};

// Menu bar 4: the two top-level separators mark where the container merges its menus.
constexpr std::array in_place_rows = {
    menu_row{0, popup, command_none, "&Edit"},
    menu_row{1, item, command_edit_undo, "&Undo\tCtrl+Z"},
    sep(1),
    menu_row{1, item, command_edit_cut, "Cu&t\tCtrl+X"},
    menu_row{1, item, command_edit_copy, "&Copy\tCtrl+C"},
    menu_row{1, item, command_edit_paste, "&Paste\tCtrl+V"},
    menu_row{1, item, command_edit_paste_as_text, "&Paste as Text\tCtrl+shift+V"},
    menu_row{0, popup, command_none, "&View"},
    menu_row{1, item, command_window_main_toolbar, "&Toolbar"},
    sep(0),
    sep(0),
    menu_row{0, popup, command_none, "&Help"},
    menu_row{1, item, command_app_about, "&About Velmorant..."},
};

// These bits are joined with | in the rows below, and lookup compares the whole combination, so C
// | S is a different shortcut from C alone. A is the Alt bit, while key('A') is the letter; the
// row with C | A and key('A') uses both.
constexpr std::uint8_t C = accel_ctrl;
constexpr std::uint8_t S = accel_shift;
constexpr std::uint8_t A = accel_alt;

// Virtual-key codes of letters and digits equal their upper-case ASCII characters, so key('S')
// gives 83 and key('1') gives 49. Nothing else may go through here: key('s') would be 115, the
// code of F4, and key('.') would be 46, the code of Delete. Punctuation and named keys therefore
// use the platform::vk_ constants.
constexpr std::int32_t key(char c) { return static_cast<std::int32_t>(c); }

// Accelerator table 128.
constexpr std::array main_accelerators = {
    accelerator{C, platform::vk_semicolon, command_edit_preferences},
    accelerator{C, platform::vk_comma, command_size_minus_1_pt},
    accelerator{C, platform::vk_period, command_size_plus_1_pt},
    accelerator{C | S, platform::vk_comma, command_size_minus_tenth_pt},
    accelerator{C | S, platform::vk_period, command_size_plus_tenth_pt},
    accelerator{C, key('1'), command_view_zoom_100},
    accelerator{C, key('2'), command_view_zoom_200},
    accelerator{C, key('3'), command_view_zoom_300},
    accelerator{C, key('4'), command_view_zoom_400},
    accelerator{C | S, key('1'), command_view_zoom_minus_100},
    accelerator{C | S, key('2'), command_view_zoom_plus_100},
    accelerator{C | S, key('3'), command_view_zoom_plus_10},
    accelerator{C | S, key('4'), command_view_zoom_plus_1},
    accelerator{C, key('5'), command_format_define_spacing},
    accelerator{C | S, key('5'), command_style_define},
    accelerator{C | A, key('5'), command_size_define},
    accelerator{C, key('6'), command_fence_alignment},
    accelerator{C | S, key('6'), command_fence_alignment_rotate},
    accelerator{C | A, key('6'), command_fence_height_increase},
    accelerator{C | A | S, key('6'), command_fence_height_decrease},
    accelerator{C, key('7'), command_script_alignment},
    accelerator{C | S, key('7'), command_script_alignment_rotate},
    accelerator{C | A, key('7'), command_template_alignment_rotate},
    accelerator{C | A | S, key('7'), command_largeop_alignment_rotate},
    accelerator{C | A, key('A'), command_edit_wolfram_alpha_result},
    accelerator{C, key('B'), command_style_bold},
    accelerator{C | S, key('C'), command_edit_copy_as_plain_tex},
    accelerator{C | A, key('C'), command_edit_copy_as_mathml},
    accelerator{C | A | S, key('C'), command_edit_copy_as_ams_latex},
    accelerator{C | S, key('D'), command_style_math_default},
    accelerator{C, key('E'), command_edit_style_set},
    accelerator{C | S, key('E'), command_file_import_export_options},
    accelerator{C | S, key('I'), command_style_italic},
    accelerator{C | S, key('K'), command_file_convert},
    accelerator{C | A, key('J'), command_format_align_center},
    accelerator{C | A, key('L'), command_format_align_left},
    accelerator{C | S, key('M'), command_matrix_add},
    accelerator{C | A, key('M'), command_matrix_change},
    accelerator{C, key('O'), command_file_open},
    accelerator{C | S, key('O'), command_size_other},
    accelerator{C | S, key('P'), command_style_plain},
    accelerator{C | A, key('R'), command_format_align_right},
    accelerator{C | S, key('S'), command_file_save_as},
    accelerator{C | A | S, key('T'), command_edit_speak_selection},
    accelerator{C, key('U'), command_style_user_1},
    accelerator{C | S, key('U'), command_style_user_2},
    accelerator{C | A, key('U'), command_size_user_1},
    accelerator{C | A | S, key('U'), command_size_user_2},
    accelerator{C | S, key('V'), command_edit_paste_as_text},
    accelerator{C, key('W'), command_file_close},
    accelerator{C, key('Y'), command_view_show_controls},
    accelerator{C | S, key('Y'), command_view_show_nesting_level},
    accelerator{C | A, key('Y'), command_view_show_master_baseline},
    accelerator{C | A | S, key('Y'), command_view_show_bounds},
    accelerator{C | S, key('Z'), command_edit_redo},
    accelerator{0, platform::vk_f5, command_view_refresh},
    accelerator{0, platform::vk_f6, command_next_pane},
    accelerator{S, platform::vk_f6, command_previous_pane},
};

// Accelerator table 4.
constexpr std::array in_place_accelerators = {
    accelerator{0, platform::vk_escape, command_cancel_in_place},
    accelerator{0, platform::vk_f6, command_next_pane},
    accelerator{S, platform::vk_f6, command_previous_pane},
};

// The keys the equation view hands to the document's commands: Shift+Return (Convert TeX),
// Shift+Page Up and Page Down (zoom by preset), Shift+Delete (Cut) and Ctrl+Alt+arrows (nudging).
constexpr std::array view_keys = {
    accelerator{S, platform::vk_return, command_edit_convert_tex},
    accelerator{S, platform::vk_prior, command_view_zoom_in},
    accelerator{S, platform::vk_next, command_view_zoom_out},
    accelerator{S, platform::vk_delete, command_edit_cut},
    accelerator{C | A, platform::vk_left, command_nudge_left},
    accelerator{C | A, platform::vk_right, command_nudge_right},
    accelerator{C | A, platform::vk_up, command_nudge_up},
    accelerator{C | A, platform::vk_down, command_nudge_down},
};

// The rows of the top-level menu that starts at `start`, the popup row included.
std::span<const menu_row> top_menu_at(std::span<const menu_row> rows, std::size_t start) {
  // The row at start is taken without a look at its level, so the result has at least one row, and
  // start has to lie inside rows. The scan then goes on while the level is above 0, which takes in
  // nested popups and their level 2 rows. For the File menu of main_rows, start is 0 and end stops
  // at 19, the Edit row, so the menu has 19 rows. The last menu has no level 0 row after it and
  // ends at rows.size().
  std::size_t end = start + 1;
  while (end < rows.size() && rows[end].level > 0) ++end;
  // This is a view into rows and copies nothing, so it must not outlive them.
  return rows.subspan(start, end - start);
}

// The equation view's right-click menu: level 0 are its own items.
constexpr std::array view_popup = {
    menu_row{0, item, command_edit_undo, "&Undo"},
    menu_row{0, item, command_edit_redo, "&Redo"},
    sep(0),
    menu_row{0, item, command_edit_cut, "Cu&t "},
    menu_row{0, item, command_edit_copy, "&Copy"},
    menu_row{0, item, command_edit_paste, "&Paste"},
    menu_row{0, item, command_edit_paste_as_text, "Paste as &Text"},
    sep(0),
    menu_row{0, popup, command_none, "Copy As"},
    menu_row{1, item, command_edit_copy_as_png, "PNG"},
    menu_row{1, item, command_edit_copy_as_mathml, "MathML"},
    menu_row{1, item, command_edit_copy_as_ams_latex, "AMS LaTeX"},
    menu_row{1, item, command_edit_copy_as_latex, "LaTeX"},
    menu_row{1, item, command_edit_copy_as_plain_tex, "Plain TeX"},
    menu_row{1, item, command_edit_copy_as_mediawiki, "MediaWiki (TeXvc)"},
    menu_row{1, item, command_edit_copy_as_asciimath, "AsciiMath"},
    menu_row{1, item, command_edit_copy_as_speech_text, "Speech Text"},
    menu_row{1, item, command_edit_copy_as_google_docs, "Google Docs equation"},
    menu_row{1, item, command_edit_copy_as_zoho, "Zoho equation"},
    menu_row{1, item, command_edit_copy_as_wolfram_alpha, "Wolfram Alpha"},
    menu_row{1, item, command_edit_copy_as_edmodo, "Edmodo"},
    menu_row{0, item, command_edit_speak_selection, "Speak Selection"},
    menu_row{0, item, command_edit_wolfram_alpha_result, "See the result in &Wolfram Alpha"},
    menu_row{0, item, command_edit_make_clip, "Make a Clip"},
    menu_row{0, popup, command_none, "Nudge"},
    menu_row{1, item, command_nudge_left, "Nudge Left"},
    menu_row{1, item, command_nudge_right, "Nudge Right"},
    menu_row{1, item, command_nudge_up, "Nudge Up"},
    menu_row{1, item, command_nudge_down, "Nudge Down"},
    sep(1),
    menu_row{1, item, command_nudge_reset, "Reset Nudge"},
    sep(1),
    menu_row{1, item, command_window_nudge, "Nudge Window"},
    menu_row{0, popup, command_none, "Alignment Options"},
    menu_row{1, item, command_script_alignment, "Super/Subscript Alignment..."},
    menu_row{1, item, command_template_alignment, "Template Alignment..."},
    menu_row{1, item, command_largeop_alignment, "Large Operator Alignment..."},
    menu_row{1, item, command_integral_height, "Change Integral Height"},
    menu_row{1, item, command_limit_position, "Change Limit Position"},
    sep(0),
    menu_row{0, item, command_format_define_spacing, "Define Spacing..."},
    menu_row{0, item, command_style_define, "Define Style..."},
    menu_row{0, item, command_size_define, "Define Size..."},
    sep(0),
    menu_row{0, item, command_edit_style_set, "StyleSet..."},
    menu_row{0, item, command_edit_preferences, "Preferences..."},
};

}  // namespace

// The caller gets its own copy and can change it without touching the constant table. Unlike the
// main menu bar, level 0 here mixes commands, separators and popups, so top_menu_at would cut
// these rows into single items, a popup coming with its level 1 rows.
std::vector<menu_row> view_popup_rows() { return {view_popup.begin(), view_popup.end()}; }

// Builds the rows of a whole menu bar as a fresh vector. The main and in-place bars are plain
// copies of their tables. The embedded bar takes over Edit, View, Style, Size, Format and Help
// unchanged, has 10 File rows in place of 19, and keeps 17 of the 20 Window rows, which makes it
// 12 rows shorter than the main one.
std::vector<menu_row> menu_bar(menu_set set) {
  switch (set) {
    case menu_set::main: return {main_rows.begin(), main_rows.end()};
    case menu_set::in_place: return {in_place_rows.begin(), in_place_rows.end()};
    // Leaves the switch for the derived bar below. There is no default label, so a value without a
    // case of its own would end up with the embedded bar as well.
    case menu_set::embedded: break;
  }
  std::vector<menu_row> rows;
  const std::span<const menu_row> all(main_rows);
  // The header has no step because the body moves start by the size of the menu just read. That
  // size is at least 1, so the loop ends, and start lands on a level 0 row each time: 0 for File,
  // then 19 for Edit. This relies on the first row of main_rows being at level 0.
  for (std::size_t start = 0; start < all.size();) {
    const std::span<const menu_row> menu = top_menu_at(all, start);
    start += menu.size();
    // Menus are told apart by the caption of their popup row, ampersand included, because popup
    // rows all carry command_none. If a caption changes in main_rows, it has to change here too;
    // otherwise the menu matches neither test and is copied whole, which would put New, Open and
    // Save into the embedded File menu.
    if (menu.front().caption == "&File") {
      // The replacement starts with its own popup row, so the front row of the main menu is not
      // pushed here, as it is for Window.
      rows.insert(rows.end(), embedded_file_rows.begin(), embedded_file_rows.end());
    } else if (menu.front().caption == "&Window") {
      // Without Cascade, Tile and the separator after them.
      rows.push_back(menu.front());
      // Offsets 1, 2 and 3 are Cascade, Tile and their separator, so the copy goes on from Main
      // Toolbar at offset 4; the popup row at offset 0 was pushed just before. The number is tied
      // to the order at the head of the Window menu: a row added or removed there shifts it, and a
      // menu with fewer than 4 rows would put the iterator past the end.
      rows.insert(rows.end(), menu.begin() + 4, menu.end());
    } else {
      // The span begins with the popup row, so a menu goes over with its heading and its nested
      // popups in one step.
      rows.insert(rows.end(), menu.begin(), menu.end());
    }
  }
  return rows;
}

// Returns a set's keys as a fresh vector. The main table has 58 entries; the embedded one drops 3
// of them and gains 1, which makes 56. The in-place set has just Escape and the two F6 keys. The
// equation view's keys are in none of these results, so a caller that searches only this table
// finds no nudging and no Shift+Delete; window_key_command adds them.
std::vector<accelerator> accelerator_table(menu_set set) {
  switch (set) {
    case menu_set::main: return {main_accelerators.begin(), main_accelerators.end()};
    case menu_set::in_place: return {in_place_accelerators.begin(), in_place_accelerators.end()};
    case menu_set::embedded: break;
  }
  // Table 128 without Convert, Save As and Close, and with Ctrl+S for File > Update.
  std::vector<accelerator> table;
  for (const accelerator& entry : main_accelerators) {
    // Entries are dropped by command and not by key, so a second key given to one of these
    // commands in the main table would be left out here too. As it stands, Ctrl+Shift+K,
    // Ctrl+Shift+S and Ctrl+W go. None of the three commands appears in embedded_file_rows either.
    if (entry.id == command_file_convert || entry.id == command_file_save_as || entry.id == command_file_close) {
      continue;
    }
    table.push_back(entry);
  }
  // No entry kept above has Ctrl alone with S, so this one is reached although it stands last:
  // accelerator_command returns the first match. A row for the same key added to main_accelerators
  // would come before it and win, and Ctrl+S would no longer mean Update in the embedded set.
  table.push_back({accel_ctrl, key('S'), command_file_update});
  return table;
}

// Searches the table in order for an entry whose key and modifiers both equal the ones given. With
// the main table, Ctrl+1 gives command_view_zoom_100, Ctrl+Shift+1 gives
// command_view_zoom_minus_100, and Ctrl+Alt+1 gives command_none. Where two entries share a
// combination, the earlier one hides the later, so the order of a table matters as soon as a
// combination appears twice.
command_id accelerator_command(std::span<const accelerator> table, std::uint8_t modifiers, std::int32_t virtual_key) {
  for (const accelerator& entry : table) {
    // The modifiers are compared as a whole, with no masking. The caller must pass exactly the
    // accel_ bits of the keys held down, as one extra bit would make the search miss entries that
    // otherwise fit.
    if (entry.modifiers == modifiers && entry.virtual_key == virtual_key) return entry.id;
  }
  // Covers an empty table as well as a combination that no entry has. window_key_command takes
  // this value as the sign to look further.
  return command_none;
}

// Finds the character that picks a menu item from the keyboard: the one after the first single
// ampersand. "C&lose All" gives 'l', "&100%" gives '1', and "Recent File", which has no ampersand,
// gives 0. The character comes back in the case it is written in, so a caller that compares it
// with a typed character has to settle the case itself.
char caption_mnemonic(std::string_view caption) {
  // The bound keeps the look at the next character inside the caption, so a lone ampersand at the
  // very end marks nothing. Written as i < caption.size() - 1, it would wrap around for an empty
  // caption, because size() is unsigned.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled ampersand stands for a printed one and marks no mnemonic, so both characters are
    // passed over: one by the ++i here, one by the loop's. In "A&&B &C" i goes from 1 to 3, and
    // the ampersand at 5 then gives 'C'. With the loop's step alone, the ampersand at 2 would
    // count as a marker and give 'B'.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1];
  }
  // No caption in the tables holds a zero character, so 0 can stand for a caption without a
  // mnemonic.
  return 0;
}

// Turns a key press into a command in two steps: the accelerators of the set, then the keys of the
// equation view. In the in-place set, Shift+Delete fits none of the three entries and then gives
// command_edit_cut from view_keys. Ctrl+W gives command_file_close in the main set; in the
// embedded set it was dropped from the table and is no view key, so the result is command_none.
command_id window_key_command(menu_set set, std::uint8_t modifiers, std::int32_t virtual_key) {
  // The table is built anew for each call and is gone on return. That is fine for the result,
  // since an id is returned by value and does not refer to the table.
  const std::vector<accelerator> table = accelerator_table(set);
  // The test counts on command_none converting to false, so that a miss goes on to the view's
  // keys. The order also gives the set's own table priority: if a combination were added to both,
  // the set's command would run and the view's would be hidden.
  if (const command_id id = accelerator_command(table, modifiers, virtual_key)) return id;
  // view_keys does not depend on the set, so the nudging keys and the zoom by preset get their
  // commands in the in-place set as well, whose own table lacks them. A miss here is final and
  // gives command_none.
  return accelerator_command(view_keys, modifiers, virtual_key);
}
