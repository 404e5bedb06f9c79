/*
 * Speaks text through espeak-ng, to the sound device or into a WAV file. The constructor picks the
 * mode and stores the sample rate. In file mode the library passes samples to collect_samples,
 * which appends them to the vector speak has set for that call, and speak then writes the file.
 * The sample pointer and the rate are shared by the whole process, not held per object.
 */
#include "platform/espeak_speech.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace platform {
namespace {

// The samples of the text being synthesised to a file; the library calls back without a context
// of ours, and it is one per process.
std::vector<short>* collected_samples = nullptr;

int collect_samples(short* samples, int count, espeak_EVENT*) {
  // The library marks the end of synthesis with a null sample pointer.
  if (collected_samples != nullptr && samples != nullptr && count > 0) {
    collected_samples->insert(collected_samples->end(), samples, samples + count);
  }
  // Zero tells the library to carry on.
  return 0;
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void put_u32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void put_u16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

// A 16-bit mono PCM WAV file.
bool write_wav(const std::filesystem::path& path, const std::vector<short>& samples, int rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, so 100 samples
  // give 236.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);
  put_u16(out, 1);
  put_u32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two-byte samples, so a rate of 22050 gives 44100.
  put_u32(out, static_cast<std::uint32_t>(rate) * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out += "data";
  put_u32(out, data_bytes);
  for (const short sample : samples) put_u16(out, static_cast<std::uint16_t>(sample));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

int sample_rate = 0;

}  // namespace

espeak_speech::espeak_speech(std::optional<std::filesystem::path> wav_file) : wav_file_(std::move(wav_file)) {
  const espeak_AUDIO_OUTPUT output = wav_file_ ? AUDIO_OUTPUT_SYNCHRONOUS : AUDIO_OUTPUT_PLAYBACK;
  sample_rate = espeak_Initialize(output, 0, nullptr, 0);
  // The rate stays set when choosing the voice fails, so the destructor still shuts the library
  // down.
  ready_ = sample_rate > 0 && espeak_SetVoiceByName("en") == EE_OK;
  if (ready_ && wav_file_) espeak_SetSynthCallback(collect_samples);
}

espeak_speech::~espeak_speech() {
  if (sample_rate > 0) espeak_Terminate();
  sample_rate = 0;
}

void espeak_speech::speak(std::string_view utf8) {
  if (!ready_) return;
  // The copy supplies the terminating zero that the size passed to espeak_Synth counts.
  const std::string text(utf8);
  if (!wav_file_) {
    // A new text cuts off the one still being spoken.
    espeak_Cancel();
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    return;
  }
  std::vector<short> samples;
  collected_samples = &samples;
  espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  // Waits for synthesis to finish before the pointer to the local vector is dropped.
  espeak_Synchronize();
  collected_samples = nullptr;
  write_wav(*wav_file_, samples, sample_rate);
}

}  // namespace platform
