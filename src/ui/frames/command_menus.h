#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "app/commands/command_ids.h"
#include "app/commands/menu_tables.h"

class QMenu;
class QMenuBar;
class command_registry;

// Fills a menu bar from a menu table. Each item carries its command id (QAction::data), runs the
// command through the registry, and asks the registry for its state whenever its menu opens, so
// the captions, check marks and enabling are the update rules'. `before_show` runs first as any
// menu opens, for what a frame fills in itself (the recent-file list).
void build_command_menus(QMenuBar& bar, std::span<const menu_row> rows, const command_registry& registry,
                         const std::function<void(QMenu&)>& before_show = {});

// Fills a context menu the same way; the rows of level 0 are its own items.
void build_command_popup(QMenu& menu, std::span<const menu_row> rows, const command_registry& registry);

// Brings every item of a menu up to date from the registry.
void update_command_menu(QMenu& menu, const command_registry& registry);

// The id of an item that runs a registry command, command_none for others.
command_id command_id_of(const class QAction& action);
