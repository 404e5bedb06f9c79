#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Clipboard formats by name: the registered names of the program's own formats and the names
// below for the standard ones.
inline constexpr std::string_view clipboard_text = "CF_TEXT";
// Text in UTF-8: what the conversions give for other programs.
inline constexpr std::string_view clipboard_unicode_text = "CF_UNICODETEXT";
inline constexpr std::string_view clipboard_metafile_picture = "CF_METAFILEPICT";
inline constexpr std::string_view clipboard_enhanced_metafile = "CF_ENHMETAFILE";
inline constexpr std::string_view clipboard_bitmap = "CF_BITMAP";

// The system clipboard: data blocks by format name. Text blocks hold the engine's 8-bit text (the
// Unicode text block UTF-8) without a terminating zero.
class clipboard {
 public:
  virtual ~clipboard() = default;

  // Empties the clipboard.
  virtual void clear() = 0;
  // Puts one block under a format, replacing what the format held; false when it cannot.
  virtual bool set(std::string_view format, std::string_view data) = 0;
  // The block of a format, or nothing when the clipboard holds none.
  virtual std::optional<std::string> get(std::string_view format) const = 0;

  bool has(std::string_view format) const { return get(format).has_value(); }
};

// A clipboard in memory (tests, and a process without a window). Keeps the order in which the
// formats were set.
class memory_clipboard final : public clipboard {
 public:
  void clear() override {
    blocks_.clear();
    order_.clear();
  }
  bool set(std::string_view format, std::string_view data) override {
    auto [it, added] = blocks_.insert_or_assign(std::string(format), std::string(data));
    if (added) order_.push_back(it->first);
    return true;
  }
  std::optional<std::string> get(std::string_view format) const override {
    const auto it = blocks_.find(std::string(format));
    if (it == blocks_.end()) return std::nullopt;
    return it->second;
  }
  // The formats held, in the order they were first set since the last clear.
  const std::vector<std::string>& formats() const { return order_; }

 private:
  std::map<std::string, std::string> blocks_;
  std::vector<std::string> order_;
};

}  // namespace platform
