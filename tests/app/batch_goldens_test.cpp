#include <algorithm>
#include <array>
#include <clocale>
#include <locale>

#include "app/batch_test_support.h"

// The fixture folder (an own document, a PNG and an SVG that carry equations, MathML, LaTeX,
// AsciiMath, spoken text, text that is AsciiMath, and one damaged file of each kind) and a Word
// document converted to
// every target, against reviewed goldens: the log, and every output (a picture by the equation it
// carries). Set VELMORANT_UPDATE_GOLDENS=1 to write the goldens instead, then review the change.
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(VELMORANT_TEST_DATA) / "app" / "batch";
const fs::path input_folder = fixtures / "inputs";
const fs::path golden_folder = fixtures / "golden";
// A Word document with six equations and a picture.
const fs::path word_document = fs::path(VELMORANT_TEST_DATA) / "word" / "libreoffice_math.docx";

struct target {
  int kind;
  const char* name;
};
constexpr std::array<target, 15> targets = {{
    {batch_same_format, "same"},
    {batch_qjf, "qjf"},
    {batch_wmf, "wmf"},
    {batch_pdf, "pdf"},
    {batch_bmp, "bmp"},
    {batch_jpeg, "jpeg"},
    {batch_gif, "gif"},
    {batch_png, "png"},
    {batch_svg, "svg"},
    {batch_mathml, "mathml"},
    {batch_ams_latex, "ams"},
    {batch_latex, "latex"},
    {batch_plain_tex, "tex"},
    {batch_mediawiki, "texvc"},
    {batch_asciimath, "asciimath"},
}};

constexpr std::array<std::string_view, 7> picture_extensions = {".wmf", ".pdf", ".bmp", ".jpg", ".gif", ".png", ".svg"};
constexpr int good_inputs = 9;

std::vector<fs::path> all_inputs() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(input_folder)) files.push_back(entry.path());
  files.push_back(word_document);
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> sorted_files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string replace_all(std::string text, const std::string& from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool updating() {
  const char* update = std::getenv("VELMORANT_UPDATE_GOLDENS");
  return update != nullptr && std::string_view(update) == "1";
}

class BatchGoldens : public BatchTest {
 protected:
  // The run of every fixture to the target: its log with the folders named IN and OUT, then each
  // output under its name.
  std::string run_target(const target& to) {
    const fs::path out = temp.path() / to.name;
    std::string log;
    {
      CBatchConvert run(settings_for(to.kind, out));
      for (const fs::path& input : all_inputs()) run.ConvertFile(input);
      run.EndRun();
      EXPECT_EQ(run.files_converted(), good_inputs);
      log = run.log_text();
    }
    std::string text = "== log\n" + replace_all(replace_all(replace_all(log, input_folder.string(), "IN"),
                                                             word_document.parent_path().string(), "WORD"),
                                                 out.string(), "OUT");
    for (const fs::path& output : sorted_files(out)) {
      text += "== " + output.filename().string();
      if (fs::is_directory(output)) {
        // The Word document's pictures, by name.
        for (const fs::path& picture : sorted_files(output)) text += " " + picture.filename().string();
        text += "\n";
        continue;
      }
      text += "\n" + output_text(output) + "\n";
    }
    return text;
  }

  // A text output as it stands; a picture as the content of the own text a second run reads out
  // of it (its settings are the defaults every own-text output shows).
  std::string output_text(const fs::path& output) {
    const std::string extension = output.extension().string();
    if (std::find(picture_extensions.begin(), picture_extensions.end(), extension) == picture_extensions.end()) {
      return read_bytes(output);
    }
    const fs::path back = temp.path() / "back";
    batch_settings settings = settings_for(batch_qjf, back);
    settings.logging_flag = 0;
    CBatchConvert run(settings);
    EXPECT_TRUE(run.ConvertFile(output)) << output << " carries no equation: " << run.GetErrorText();
    const fs::path text = back / (output.stem().string() + ".qjf");
    const std::string own = read_bytes(text);
    fs::remove(text);
    const std::size_t content = own.find("\\CONTENT");
    return content == std::string::npos ? own : own.substr(content);
  }
};

TEST_F(BatchGoldens, EveryTargetConvertsTheFixtureFolder) {
  for (const target& to : targets) {
    SCOPED_TRACE(to.name);
    const std::string text = run_target(to);
    const fs::path golden = golden_folder / (std::string(to.name) + ".golden");
    if (updating()) {
      write_bytes(golden, text);
      continue;
    }
    EXPECT_EQ(text, read_bytes(golden));
  }
  EXPECT_TRUE(messages().empty()) << messages().front();
}

TEST_F(BatchGoldens, TheLogIsCrLfTextAndTheSameInAGermanLocale) {
  const auto log_of_run = [&](const char* folder) {
    CBatchConvert run(settings_for(batch_asciimath, temp.path() / folder));
    for (const fs::path& input : all_inputs()) run.ConvertFile(input);
    run.EndRun();
    return replace_all(run.log_text(), (temp.path() / folder).string(), "OUT");
  };
  const std::string log = log_of_run("c");
  for (std::size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && log[at - 1] == '\r') << "a line feed without its carriage return at " << at;
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), '\r'), std::count(log.begin(), log.end(), '\n'));

  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::locale saved_global = std::locale::global(std::locale("de_DE.UTF-8"));
  const std::string german = log_of_run("de");
  std::locale::global(saved_global);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(german, log);
}

}  // namespace
