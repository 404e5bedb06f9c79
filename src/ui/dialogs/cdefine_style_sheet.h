#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QDialog>

#include "app/options/style_sheet_model.h"
#include "model/settings/ceqn_style.h"
#include "platform/fontconfig_fonts.h"

class CArrowPreviewItem;
class CFieldPictureView;
class CFontComboBox;
class CPictureTabSheet;
class QLabel;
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

 protected:
  // Shows the picture of a field when it takes the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct unit_row {
    CNumEdit* edit = nullptr;
    QComboBox* list = nullptr;
  };
  struct spacing_view {
    std::vector<unit_row> rows;
    QCheckBox* box = nullptr;
    QComboBox* choice = nullptr;
    CFieldPictureView* picture = nullptr;
  };

  QWidget* build_spacing_host();
  QWidget* build_spacing_page(std::size_t index);
  QWidget* build_tex_rule_page();
  QWidget* build_style_page();
  QWidget* build_size_page();
  QWidget* build_shape_page();
  void build_buttons(QWidget* holder);

  // A unit field's edit and list wired to a field of the model; check runs when the field is left
  // and answers the fix it made; changed runs after the field's value may have changed.
  unit_row add_unit_row(QWidget* page, std::int32_t edit_id, std::int32_t list_id, unit_field& field,
                        std::function<std::optional<field_fix>()> check, std::function<void()> changed);
  void show_unit_row(const unit_row& row, const unit_field& field);
  // What a control does when it takes the focus: its page shows the control's picture.
  void on_focus(QWidget* control, std::function<void()> show);
  void show_spacing_picture(std::size_t page);
  void show_size_picture();
  void show_shape_pictures();

  // Every control from the model, after Factory Setting and Use Default.
  void show_all();
  void show_style_level();
  // Adds a face the document names and the system lacks to every font list; its entry.
  std::int32_t add_missing_face(const std::string& face, const ceqn_style& style);
  void show_tex_rule();
  void show_shape();
  void show_preview();

  style_sheet_model model_;
  std::vector<platform::font_family> font_families_;
  std::vector<std::string> font_entries_;  // the font lists' entries, Windows-1252
  std::filesystem::path font_folder_;      // the program's fonts, for the face a missing one is drawn with
  QTabWidget* pages_ = nullptr;
  CPictureTabSheet* spacing_tabs_ = nullptr;
  std::vector<spacing_view> spacing_views_;
  std::map<QWidget*, std::function<void()>> focus_actions_;
  CFieldPictureView* size_picture_ = nullptr;
  QLabel* sum_picture_ = nullptr;
  QLabel* integral_picture_ = nullptr;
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
