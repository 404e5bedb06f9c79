#pragma once

#include <cstdint>
#include <string>

#include "core/mybufferinputstream.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"

// A typical equation: y = (x + 1) / sqrt(x), a fraction over a square root with a stretchy bar,
// read into the equation and laid out.
inline void load_typical_equation(ceqn& eqn) {
  const std::string text =
      "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
      "\\CONTENT\r{\r\\B{\\C(y)\\S(187)\\T(6,1){\\B{\\C(x)\\S(378)\\C(1)}\\B{\\T(11,0){\\B{\\C(x)}\\V(0)}}\\V(25)}}\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  eqn.set_root(reader.import_document(&stream, 0));
  eqn.relayout(eqn.root());
}
