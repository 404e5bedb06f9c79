#pragma once
// The fixed tables of the LaTeX reader, one row per line in the order they are searched.

#include <span>
#include <string_view>

// Element types of LatexElement::type.
enum latex_element_type : int {
  latex_group = 1,
  latex_fraction = 2,
  latex_fbox = 3,
  latex_sqrt = 4,
  latex_cube_root = 5,
  latex_fourth_root = 6,
  latex_under_over = 7,
  latex_under_over_arrow = 8,
  latex_accent = 9,
  latex_subscript = 10,
  latex_superscript = 11,
  latex_oalign = 12,
  latex_stackrel = 13,
  latex_function = 14,
  latex_mod = 15,
  latex_negative_space = 16,
  latex_space = 17,
  latex_hspace = 18,
  latex_fence = 19,
  latex_array = 20,
  latex_verbatim = 21,
  latex_buildrel = 22,
  latex_command = 23,
  latex_character = 24,
  latex_mbox = 26,
  latex_inner_math = 27,
  latex_font = 28,
  latex_color = 29,
  latex_phantom = 30,
  latex_operator_mark = 31,
  latex_crcr = 32,
  latex_kern = 33,
  latex_comment = 34,
  latex_ooalign = 35,
  latex_hbox = 36,
  latex_hbox_to = 37,
  latex_rlap = 38,
  latex_raise = 39,
  latex_lower = 40,
  latex_raisebox = 41,
  latex_makebox = 42,
  latex_smash = 43,
  latex_rule = 44,
  latex_fboxsep = 45,
  latex_label = 46,
  latex_displaystyle = 47,
  latex_gathered = 48,
  latex_align = 49,
  latex_matrix = 50,
  latex_long_arrow = 51,
  latex_over_under_set = 52,
  latex_text = 53,
  latex_infix = 54,
  latex_cr_rows = 55,
  latex_line_alignment = 56,
};

struct latex_delimiter_row {
  std::string_view opening;
  std::string_view closing;
  int kind;  // 0 "$$", 1 display, 2 in-line, 3 "<math>"
};

struct latex_command_row {
  std::string_view name;
  int optionalCount;
  int argumentCount;
  int type;
};

struct latex_environment_row {
  std::string_view opening;
  std::string_view closing;
  int type;
};

struct latex_fence_row {
  std::string_view fence;
  int code;
};

// An alignment word the plain TeX writer puts before a group of lines; -1 leaves that direction as it is.
struct latex_line_alignment_row {
  std::string_view name;
  int horizontal;  // 0 left, 1 centre, 2 right
  int vertical;    // 1 top, 2 bottom
};

struct latex_named_value {
  std::string_view name;
  int value;
};

std::span<const latex_delimiter_row> latex_math_delimiters();
std::span<const latex_command_row> latex_size_commands();
std::span<const latex_command_row> latex_commands();
std::span<const latex_environment_row> latex_environments();
std::span<const latex_fence_row> latex_fences();
std::span<const latex_named_value> latex_color_names();
std::span<const latex_line_alignment_row> latex_line_alignments();
