#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

#include "app/style_sheet_model.h"
#include "platform/fontconfig_fonts.h"

class CArrowPreviewItem;
class CFontComboBox;
class CNumEdit;
class CVelmorantDoc;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QWidget;

// The style-sheet sheet over Qt: the four pages (Spacing with its 18 inner pages, Style, Size,
// Shape) and the six buttons, each a thin view of style_sheet_model. Controls carry their ids as
// object names; the spacing pages are built from their catalogue.
class CDefineStyleSheet final : public QDialog {
  Q_OBJECT

 public:
  // font_families: the installed families (UTF-8) with their kinds, the program's own included.
  CDefineStyleSheet(CVelmorantDoc* document, std::int32_t first_page, std::vector<platform::font_family> font_families,
                    QWidget* parent = nullptr);

  style_sheet_model& model() { return model_; }

  void accept() override;
  void reject() override;

 private:
  struct unit_row {
    CNumEdit* edit = nullptr;
    QComboBox* list = nullptr;
  };
  struct spacing_view {
    std::vector<unit_row> rows;
    QCheckBox* box = nullptr;
    QComboBox* choice = nullptr;
  };

  QWidget* build_spacing_host();
  QWidget* build_spacing_page(std::size_t index);
  QWidget* build_tex_rule_page();
  QWidget* build_style_page();
  QWidget* build_size_page();
  QWidget* build_shape_page();
  void build_buttons(QWidget* holder);

  // A unit field's edit and list wired to a field of the model; check runs when the field is left
  // and answers the fix it made.
  unit_row add_unit_row(QWidget* page, std::int32_t edit_id, std::int32_t list_id, unit_field& field,
                        std::function<std::optional<field_fix>()> check);
  void show_unit_row(const unit_row& row, const unit_field& field);

  // Every control from the model, after Factory Setting and Use Default.
  void show_all();
  void show_style_level();
  void show_tex_rule();
  void show_shape();
  void show_preview();

  style_sheet_model model_;
  std::vector<platform::font_family> font_families_;
  std::vector<std::string> font_entries_;  // the font lists' entries, Windows-1252
  QTabWidget* pages_ = nullptr;
  std::vector<spacing_view> spacing_views_;
  std::array<unit_row, size_rows.size()> size_views_{};
  QCheckBox* integral_size_box_ = nullptr;
  QComboBox* level_ = nullptr;
  QComboBox* font_set_ = nullptr;
  std::array<CFontComboBox*, style_rows.size()> fonts_{};
  std::array<QCheckBox*, style_rows.size()> bold_{};
  std::array<QCheckBox*, style_rows.size()> italic_{};
  std::array<QComboBox*, 5> tex_lists_{};  // 1032, 1033, 1034, 1035, 1036
  std::array<QCheckBox*, 3> tex_boxes_{};  // 1370, 1371, 1372
  std::array<QComboBox*, 5> shape_lists_{};  // 1135, 1136, 1138, 1139, 1159
  std::array<QSpinBox*, arrow_spin_rows.size()> spins_{};
  CArrowPreviewItem* preview_ = nullptr;
  bool closed_ = false;
};
