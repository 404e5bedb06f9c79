#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QDialog>

#include "app/dialogs/size_unit_dialog_model.h"

class QComboBox;

// "Change Size Unit". OK leaves the chosen unit in unit(); "&Make Default" hands it to
// make_default at once and keeps the dialog open.
class CSizeUnitDlg final : public QDialog {
 public:
  CSizeUnitDlg(QWidget* parent, std::optional<std::int32_t> document_unit,
               std::function<void(std::int32_t)> make_default);

  std::optional<std::int32_t> unit() const { return model_.unit(); }

 private:
  size_unit_dialog_model model_;
  QComboBox* units_;
};
