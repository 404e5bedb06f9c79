#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/options/shape_page_model.h"
#include "app/options/size_page_model.h"
#include "app/options/spacing_page_model.h"
#include "app/options/style_page_model.h"
#include "app/options/tex_spacing_rule_page.h"
#include "editing/caction_definestylesheet.h"

class CVelmorantDoc;
struct ceqn_settings;

// One complete set of style-sheet settings.
using StyleSheetSnapshot = ceqn_settings_tables;

// The pages of the sheet, in tab order.
enum class style_sheet_page : std::int32_t { spacing = 0, style = 1, size = 2, shape = 3 };

// The style-sheet sheet without its window: the pages' states, the snapshot of the document as
// it was when the sheet opened, and the six buttons. Without a document every page stays empty
// and every button does nothing.
//
// The document changes directly only through Preview, Make Default, the TeX rule page and the
// factory or default class matrix; OK first puts the opening state back and then installs the
// edited settings as one undoable step, and Cancel puts the opening state back, the space codes
// of the Space keys included.
class style_sheet_model {
 public:
  explicit style_sheet_model(CVelmorantDoc* document);

  bool has_document() const { return document_ != nullptr; }
  // The document's Full size in points, for percentages; none without a document.
  std::optional<double> full_size() const;

  // The TeX rule page writes into this matrix (the document's); null without a document.
  class_matrix* live_matrix();

  // The settings the pages hold, over the opening ones for what no page shows.
  StyleSheetSnapshot read_pages() const;

  void factory_setting();
  // Fills the pages from the default-settings file; false (Factory Setting done instead) when
  // the file is missing or unreadable.
  bool use_default();
  void preview();
  // Applies the pages to the document, stores the space codes as the profile's defaults and
  // writes the default-settings file; false when that file could not be written.
  bool make_default();
  void ok();
  void cancel();

  const StyleSheetSnapshot& initial() const { return initial_; }

  size_page_model size;
  style_page_model style;
  shape_page_model shape;
  std::vector<spacing_page_model> spacing;
  tex_spacing_rule_page tex_rule;

 private:
  // What Factory Setting and Use Default fill the pages from.
  void show(const ceqn_settings& source, std::int32_t space_code, std::int32_t shift_space_code);
  // Everything but the matrix and the undo history: straight into the document.
  void apply_directly(const StyleSheetSnapshot& snapshot);

  CVelmorantDoc* document_;
  StyleSheetSnapshot initial_;
};
