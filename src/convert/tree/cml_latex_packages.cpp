#include "convert/tree/cml_latex_packages.h"

// The colour package (0x2) has no name in the advice.
constexpr std::array<latex_package_name, 11> latex_package_names = {{
    {0x1, "AMS-Latex"},
    {0x4, "latexsym"},
    {0x8, "mathabxm"},
    {0x10, "txfonts"},
    {0x20, "pxfonts"},
    {0x40, "wasysym"},
    {0x80, "MnSymbol"},
    {0x100, "mathdesign"},
    {0x200, "eurosym"},
    {0x400, "textcomp"},
    {0x800, "fontenc"},
}};
