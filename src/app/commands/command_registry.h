#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/commands/command_ids.h"

// What an update rule decides for a menu item, tool button or accelerator: whether it acts, its
// check mark and its caption (the menu's caption unless the rule sets another).
struct command_ui {
  bool enabled = true;
  bool checked = false;
  std::string caption;
};

// The command layer without a toolkit: command id -> handler and update rule. Menus, tool buttons
// and accelerators all ask it, so an item's state and what it does are decided in one place.
class command_registry {
 public:
  using handler = std::function<void()>;
  using update_rule = std::function<void(command_ui&)>;

  // Registers a command; a later registration of the same id replaces the earlier one, as a
  // handler nearer the user (the document before the frame) takes a command first.
  void add(command_id id, handler run, update_rule rule = {});
  bool contains(command_id id) const { return commands_.contains(id); }

  // The state of an item with this caption: a command nobody handles is disabled; a command
  // without a rule stays enabled.
  command_ui state(command_id id, std::string_view caption) const;
  // Runs the command when it is handled and its rule leaves it enabled; true when it ran.
  bool run(command_id id) const;

 private:
  struct entry {
    handler run;
    update_rule rule;
  };
  std::unordered_map<command_id, entry> commands_;
};
