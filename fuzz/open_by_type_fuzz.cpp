#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/document/cbackup_file.h"
#include "app/document/cvelmorant_doc.h"
#include "app/document/document_host.h"
#include "fuzz_require.h"
#include "model/tree/ceq_check.h"
#include "platform/platform_doubles.h"

namespace {

// The input is a file name, a line feed and the file's bytes; the name picks the reader. Names
// keep letters, digits, ".", "-" and "_" and at most 40 of them, so every file lands in the
// fuzzing process's own folder.
constexpr std::size_t max_name = 40;

std::string file_name(std::string_view line) {
  std::string name;
  for (const char c : line.substr(0, max_name)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    if (plain) name += c;
  }
  if (name.empty() || name == "." || name == "..") name = "input";
  return name;
}

// One folder per fuzzing process that every input is written to, removed when the process ends.
struct input_folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("open_by_type_fuzz." + std::to_string(getpid()));
  input_folder() { std::filesystem::create_directories(path); }
  ~input_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

class fuzz_host final : public document_host, public document_dialogs {
 public:
  backup_session& backups() override { return session_; }
  document_dialogs& dialogs() override { return *this; }
  CVelmorantDoc* new_document() override {
    documents_.push_back(std::make_unique<CVelmorantDoc>(*this));
    documents_.back()->OnNewDocument();
    return documents_.back().get();
  }
  std::filesystem::path font_folder() const override { return {}; }
  bool prompt_save_file_name(std::string&, int, int&) override { return false; }
  bool prompt_save_copy_name(std::string&, int&) override { return false; }
  void show_notice(std::string_view, std::string_view) override {}

  const std::vector<std::unique_ptr<CVelmorantDoc>>& documents() const { return documents_; }

 private:
  backup_session session_;
  // After the session, so that every document goes before the session its backup uses.
  std::vector<std::unique_ptr<CVelmorantDoc>> documents_;
};

}  // namespace

// Opening any bytes under any name: every document the open leaves holds a sound tree and its own
// text, and the open made no file but the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const input_folder folder;
  const installed_doubles doubles;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string name = file_name(input.substr(0, line_end));
  const std::string_view bytes = line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);
  const std::filesystem::path file = folder.path / name;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  require(out != nullptr);
  require(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
  require(std::fclose(out) == 0);

  fuzz_host host;
  CVelmorantDoc* const document = host.new_document();
  const bool opened = document->OnOpenDocument(file);
  for (const auto& each : host.documents()) {
    require(ceq_check(each->editor().root()).empty());
    std::string text;
    require(each->write_own_text(text));
  }
  require(opened || host.documents().size() == 1);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) files += entry.is_regular_file() ? 1 : 0;
  require(files == 1);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return 0;
}
