#pragma once

#include <map>
#include <vector>

#include <QString>

#include "app/bars/recent_fonts.h"
#include "platform/fontconfig_fonts.h"
#include "ui/controls/hflat_combo_box.h"

// The flat font combo of the main tool bar: the installed families in collating order, each with
// an icon for its kind, and at the top the faces chosen last (at most six, the newest first), a
// double line under the last of them. Closing the list on a typed text that names no face puts
// back the fallback text (empty).
class HFontComboBox : public HFlatComboBox {
  Q_OBJECT

 public:
  // The kinds that have an icon: TrueType and OpenType faces, and other outline faces.
  enum kind { truetype = 1, other_outline = 2 };
  // Item data of an entry of the recent part.
  static constexpr int recent_role = Qt::UserRole;

  // Bitmap-only families and those whose name begins with '@' are left out; "VEVizev" is selected
  // when it is installed.
  HFontComboBox(const std::vector<platform::font_family>& families, QWidget* parent = nullptr);

  // The kind of an installed face; 0 for a face that is not.
  int kind_of(const QString& face) const;
  // How many entries the recent part at the top holds.
  int recent_count() const { return static_cast<int>(recent_.faces().size()); }
  // Puts a chosen installed face at the top of the recent part and selects it there.
  void choose(const QString& face);

  void hidePopup() override;

 private:
  std::map<QString, int> kinds_;
  recent_fonts recent_;
  QString fallback_text_;
};
