/*
 * Collects the drawing items while the layout object is alive, then writes them; an equation
 * without a root still gets a document, with nothing collected.
 */
#include "pictures/svg/svg_export.h"

#include "model/tree/ceqn.h"
#include "pictures/eps/epsf_items.h"
#include "pictures/eps/picture_items.h"

bool svg_export(ceqn& equation, const svg_options& options, std::string_view data, std::string& out) {
  const export_layout layout(equation);
  eps_item_tree items;
  if (equation.root() != nullptr && !items.collect(equation, equation.root(), myrect{})) return false;
  csvg_writer writer(equation, options);
  return writer.write_document(items.items(), data, out);
}
