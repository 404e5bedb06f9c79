#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/speech.h"

namespace platform {

// The voice over espeak-ng: to the sound device, or, given a file, each text synthesised whole
// into that file as a 16-bit mono WAV (so a run without sound can check what was said). The
// library is one per process: make one of these at a time.
class espeak_speech final : public speech {
 public:
  explicit espeak_speech(std::optional<std::filesystem::path> wav_file = std::nullopt);
  ~espeak_speech() override;
  espeak_speech(const espeak_speech&) = delete;
  espeak_speech& operator=(const espeak_speech&) = delete;

  bool available() const override { return ready_; }
  void speak(std::string_view utf8) override;

 private:
  std::optional<std::filesystem::path> wav_file_;
  bool ready_ = false;
};

}  // namespace platform
