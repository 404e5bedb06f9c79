#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clipboard.h"
#include "platform/prompt.h"

class QKeyEvent;
class QMimeData;
class QWidget;

// Message boxes over Qt; texts arrive in the engine's 8-bit code page.
class qt_prompt final : public platform::prompt {
 public:
  platform::message_answer show(std::string_view text, platform::message_buttons buttons,
                                platform::message_icon icon) override;
  void beep() override;
};

// The system clipboard with MIME types: a copy collects the program's formats and publishes them
// under the types other programs read after every block; a read offers what the clipboard holds
// in the program's formats.
class qt_clipboard final : public platform::clipboard {
 public:
  void clear() override;
  bool set(std::string_view format, std::string_view data) override;
  std::optional<std::string> get(std::string_view format) const override;

 private:
  platform::memory_clipboard pending_;
};

// Dropped data, read in the program's formats.
class mime_data_clipboard final : public platform::clipboard {
 public:
  explicit mime_data_clipboard(const QMimeData& data);
  void clear() override {}
  bool set(std::string_view, std::string_view) override { return false; }
  std::optional<std::string> get(std::string_view format) const override { return blocks_.get(format); }

 private:
  platform::memory_clipboard blocks_;
};

// The MIME data of blocks in the program's formats.
QMimeData* make_mime_data(const platform::memory_clipboard& blocks);

// The virtual-key code of a key event: by the key's place on the keyboard when the window system
// gives its scan code, else by the key Qt reports; 0 for a key the editor does not know.
std::int32_t virtual_key_of(const QKeyEvent& event);
