#pragma once

#include <cstdint>
#include <optional>

class CVelmorantDoc;

// "Change Size Unit": the unit the document's Size menu shows sizes in, chosen from the size
// bar's five units (pt, q, mm, inch, pica). Without a document the list has no choice and OK
// changes nothing.
class size_unit_dialog_model {
 public:
  explicit size_unit_dialog_model(std::optional<std::int32_t> document_unit);

  // The chosen entry of size_bar_units; none without a document.
  std::optional<int> selected() const { return selected_; }
  void choose(int index);
  // The cunit code of the chosen entry.
  std::optional<std::int32_t> unit() const;

 private:
  std::optional<int> selected_;
};

// Sets the document's size unit, stores it as "SizeUnit" (the unit new documents start with) and
// shows the view again; a code outside pt ... pica changes nothing.
void set_document_size_unit(CVelmorantDoc& document, std::int32_t unit);
