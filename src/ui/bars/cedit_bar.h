#pragma once

#include <cstdint>
#include <vector>

#include <QComboBox>
#include <QToolBar>

#include "app/commands/command_ids.h"
#include "platform/fontconfig_fonts.h"
#include "ui/controls/hflat_combo_box.h"
#include "ui/controls/hfont_combo_box.h"

class command_registry;

// A combo box that tells when its list drops down and closes up, as the frame fills some lists
// only while they are open.
class CDropComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;
  void hidePopup() override;

 signals:
  void droppedDown();
  void closedUp();
};

// The main tool bar: the font name, style, size and style-set combos, then the command buttons.
// The combos' choices go to the frame; each button runs its command through the registry, which
// also decides whether the button is enabled and checked.
class CEditBar : public QToolBar {
  Q_OBJECT

 public:
  // server_mode adds the "Update equation" button at the end; fonts are the installed families
  // the font name combo offers.
  CEditBar(const command_registry& registry, bool server_mode, const std::vector<platform::font_family>& fonts,
           QWidget* parent);

  HFontComboBox& font_combo() { return *font_combo_; }
  HFlatComboBox& size_combo() { return *size_combo_; }
  QComboBox& style_combo() { return *style_combo_; }
  CDropComboBox& style_set_combo() { return *style_set_combo_; }
  // The button of a command; null when the bar has none.
  QAction* button(command_id command) const;
  // Asks the registry for every button's state.
  void update_buttons();

 private:
  const command_registry& registry_;
  HFontComboBox* font_combo_;
  HFlatComboBox* size_combo_;
  QComboBox* style_combo_;
  CDropComboBox* style_set_combo_;
};
