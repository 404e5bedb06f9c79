/*
 * Turns an equation into picture data by packing, then encoding; an empty encoding counts as
 * failure.
 */
#include "pictures/equation_data/picture_data_document.h"

#include "core/equation_data_codec.h"
#include "pictures/eps/picture_items.h"

bool make_picture_equation_data(const ceqn& equation, std::string& data) {
  std::string packed;
  if (!packed_equation(equation, packed)) return false;
  data = encode_equation_data(packed);
  return !data.empty();
}
