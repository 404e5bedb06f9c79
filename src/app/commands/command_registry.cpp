/*
 * Keeps each handler with its update rule under one id; state() shows an item by that rule and
 * run() asks it again before acting, so the two agree.
 */
#include "app/commands/command_registry.h"

#include <utility>

void command_registry::add(command_id id, handler run, update_rule rule) {
  commands_[id] = entry{std::move(run), std::move(rule)};
}

command_ui command_registry::state(command_id id, std::string_view caption) const {
  command_ui ui;
  ui.caption = std::string(caption);
  const auto found = commands_.find(id);
  if (found == commands_.end() || !found->second.run) {
    ui.enabled = false;
    return ui;
  }
  if (found->second.rule) found->second.rule(ui);
  return ui;
}

bool command_registry::run(command_id id) const {
  const auto found = commands_.find(id);
  if (found == commands_.end() || !found->second.run) return false;
  // Only enabled matters here; the caption and check mark of this scratch command_ui are dropped.
  if (found->second.rule) {
    command_ui ui;
    found->second.rule(ui);
    if (!ui.enabled) return false;
  }
  found->second.run();
  return true;
}
