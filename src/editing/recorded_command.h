#pragma once

#include <memory>
#include <utility>

#include "editing/ceqn_editor.h"

// Makes a command of a class, runs its execute with the arguments and records it when it succeeds
// (the recorded pattern of the editor's command methods).
template <class Command, class... Args>
bool run_recorded_command(ceqn_editor& editor, Args&&... args) {
  return editor.run_recorded([&editor] { return std::make_unique<Command>(&editor); }, [&](ceqn_action& action) {
    return static_cast<Command&>(action).execute(std::forward<Args>(args)...);
  });
}
