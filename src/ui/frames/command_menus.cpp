/*
 * Builds Qt menus from a flat table of rows and keeps their items in step with the command
 * registry. add_command_rows serves both the menu bar and the context menu. It stores the command
 * id and the table caption on an item's action; when a menu is about to show, update_command_menu
 * reads both back and applies the state the registry returns. The menus hold a reference to the
 * registry, so it must outlive them.
 */
#include "ui/frames/command_menus.h"

#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/commands/command_registry.h"

namespace {

// The caption the table gives, kept on the action so that each update starts from it.
constexpr const char* caption_property = "velmorant_caption";

QString caption_text(std::string_view caption) {
  return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

command_id command_id_of(const QAction& action) {
  bool ok = false;
  // Separators and submenu actions carry no data, so toUInt fails and they come out as
  // command_none, which update_command_menu skips.
  const uint id = action.data().toUInt(&ok);
  return ok ? static_cast<command_id>(id) : command_none;
}

void update_command_menu(QMenu& menu, const command_registry& registry) {
  for (QAction* const action : menu.actions()) {
    const command_id id = command_id_of(*action);
    if (id == command_none) continue;
    const command_ui ui = registry.state(id, action->property(caption_property).toString().toStdString());
    action->setEnabled(ui.enabled);
    // Qt ignores setChecked(true) on an action that is not checkable, so this has to come first.
    action->setCheckable(ui.checked);
    action->setChecked(ui.checked);
    action->setText(QString::fromStdString(ui.caption));
  }
}

namespace {

// Adds the rows under the bar, or under the root menu when there is no bar.
void add_command_rows(QMenuBar* bar, QMenu* root, std::span<const menu_row> rows, const command_registry& registry,
                      const std::function<void(QMenu&)>& before_show) {
  // The menu open at each level; level 0 is the bar, or the root menu.
  std::vector<QMenu*> open;
  const std::size_t base = root != nullptr ? 1 : 0;
  for (const menu_row& row : rows) {
    // Cuts the list back to the ancestors of this row, the last being its parent. Under a bar, a
    // row of level 1 leaves one menu; under a root menu, where base is 1, a row of level 0 leaves
    // just the root.
    open.resize(row.level + base);
    if (root != nullptr) open.front() = root;
    QMenu* const parent = open.empty() ? nullptr : open.back();
    switch (row.kind) {
      case menu_row_kind::popup: {
        QMenu* const menu = parent != nullptr ? parent->addMenu(caption_text(row.caption)) : bar->addMenu(caption_text(row.caption));
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &registry, before_show] {
          // Runs before the update so that items it adds are brought up to date too.
          if (before_show) before_show(*menu);
          update_command_menu(*menu, registry);
        });
        open.push_back(menu);
        break;
      }
      case menu_row_kind::separator:
        if (parent != nullptr) {
          parent->addSeparator();
        } else {
          bar->addSeparator();
        }
        break;
      case menu_row_kind::item: {
        // A bar takes popups and separators here, but an item of level 0 is dropped.
        if (parent == nullptr) break;
        QAction* const action = parent->addAction(caption_text(row.caption));
        action->setData(static_cast<uint>(row.id));
        action->setProperty(caption_property, caption_text(row.caption));
        const command_id id = row.id;
        QObject::connect(action, &QAction::triggered, action, [&registry, id] { registry.run(id); });
        break;
      }
    }
  }
}

}  // namespace

void build_command_menus(QMenuBar& bar, std::span<const menu_row> rows, const command_registry& registry,
                         const std::function<void(QMenu&)>& before_show) {
  add_command_rows(&bar, nullptr, rows, registry, before_show);
}

void build_command_popup(QMenu& menu, std::span<const menu_row> rows, const command_registry& registry) {
  add_command_rows(nullptr, &menu, rows, registry, {});
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &registry] { update_command_menu(menu, registry); });
}
