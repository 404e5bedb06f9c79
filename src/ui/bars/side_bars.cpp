/*
 * Creates the five dock bars, places them in the main window and passes document changes on to
 * them. The frame is the parent of the bars and of this object, so the pointers kept here do not
 * own anything. All the bars but the user items reach the document through the same active_child
 * callback.
 */
#include "ui/bars/side_bars.h"

#include <array>

#include <QMainWindow>

#include "app/bars/color_window.h"
#include "app/commands/command_registry.h"
#include "app/palettes/user_item_list.h"
#include "platform/user_data_folders.h"
#include "ui/clips/cmacro_item_dialog_bar.h"
#include "ui/bars/ccolor_list_dialog_bar.h"
#include "ui/bars/cnudge_dialog_bar.h"
#include "ui/bars/csize_info_dialog_bar.h"
#include "ui/palettes/cuser_item_dialog_bar.h"

namespace {

// Without a folder the path is empty, not a bare file name that would land in the working
// directory.
std::filesystem::path in_folder(const std::optional<std::filesystem::path>& folder, std::string_view name) {
  return folder ? *folder / std::string(name) : std::filesystem::path();
}

}  // namespace

side_bars::side_bars(QMainWindow& frame, palette_host& palettes, platform::freetype_font_engine& fonts,
                     std::function<CChildFrame*()> active_child)
    : QObject(&frame) {
  // The callback uses nudge_, size_ and colors_, which are set further down, so it must not run
  // before this constructor has filled them.
  clip_bar_context context{active_child, [this] { UpdateValues(); }, &fonts};
  clips_ = new CMacroItemDialogBar(std::move(context), &frame);
  user_items_ = new CUserItemDialogBar(palettes, in_folder(platform::get_user_data_folder(), user_item_file_name), &frame);
  colors_ = new CColorListDialogBar(active_child, in_folder(platform::get_color_folder(), user_color_file_name), &frame);
  nudge_ = new CNudgeDialogBar(active_child, &frame);
  size_ = new CSizeInfoDialogBar(active_child, &frame);
  frame.addDockWidget(Qt::RightDockWidgetArea, clips_);
  frame.addDockWidget(Qt::TopDockWidgetArea, user_items_);
  frame.addDockWidget(Qt::LeftDockWidgetArea, nudge_);
  frame.addDockWidget(Qt::LeftDockWidgetArea, size_);
  // The colour window floats only.
  colors_->setAllowedAreas(Qt::NoDockWidgetArea);
  frame.addDockWidget(Qt::RightDockWidgetArea, colors_);
  // Floated after being added, as the frame has to know the dock first.
  colors_->setFloating(true);
  colors_->resize(320, 273);
  colors_->hide();
  UpdateValues();
}

void side_bars::document_activated() {
  colors_->SetDocumentColors();
  UpdateValues();
}

// Clips and user items are not touched here.
void side_bars::UpdateValues() {
  nudge_->UpdateValues();
  size_->UpdateValues();
  colors_->UpdateValues();
}

void side_bars::register_commands(command_registry& registry) {
  const std::array<std::pair<command_id, QDockWidget*>, 5> rows = {{
      {command_window_clips, clips_},
      {command_window_color, colors_},
      {command_window_nudge, nudge_},
      {command_window_size_info, size_},
      {command_window_user_item_toolbar, user_items_},
  }};
  for (const auto& row : rows) {
    // The lambdas copy this pointer, not the row, which is gone when register_commands returns.
    // The bars must therefore outlive the registry's use of these commands.
    QDockWidget* const bar = row.second;
    // The check mark is read from the bar itself, so it stays right when the user closes the bar
    // by its own button.
    registry.add(row.first, [bar] { bar->setVisible(!bar->isVisible()); },
                 [bar](command_ui& ui) { ui.checked = bar->isVisible(); });
  }
}
