// Readers of outside data at hostile sizes: each finishes or refuses within a bound that a cost
// growing faster than its input would overrun many times, even under the sanitizers.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/document/latex_own_text.h"
#include "core/blob_crc32.h"
#include "core/leak_checked.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "convert/tree/cml_xml_document.h"
#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceq_check.h"
#include "pictures/raster/dib_image.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"

#if defined(VELMORANT_LEAK_CHECKED)
// The sanitizer runtime's allocator interface; GCC ships no header for it.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_current_allocated_bytes();
}
#endif

namespace {

// Large enough that a cost growing faster than the text overruns every bound, small enough that
// linear reading stays far inside it on a loaded machine under the sanitizers.
constexpr std::size_t large = 256 << 10;

std::string repeated(std::string_view unit, std::size_t count) {
  std::string out;
  out.reserve(unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += unit;
  return out;
}

std::string document_of(const std::string& content) {
  return "\\INFORMATION\r{\r\\CREATOR(Velmorant Win v8.42)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
         "\\CONTENT\r{\r" +
         content + "\r}\r";
}

// A document as the program writes it, with every setting the conversions read, around a content.
std::string written_document_of(const std::string& content) {
  static const std::string written = [] {
    const auto editor = editor_with_content("\\B{\\C(x)}");
    ceqn_export_mgr writer;
    mystring out;
    writer.write_document(*editor, out);
    return std::string(out.view());
  }();
  std::string out = written;
  const std::size_t at = out.find("\\B{\\C(x)}");
  return out.replace(at, 9, content);
}

std::string nested(std::string_view open, std::string_view middle, std::string_view close, std::size_t depth) {
  return repeated(open, depth) + std::string(middle) + repeated(close, depth);
}

// A document read and laid out as opening it runs it; none where the reader refuses it.
std::unique_ptr<ceqn_editor> opened_and_laid_out(const std::string& document) {
  mybufferinputstream stream(document.data(), static_cast<std::uint32_t>(document.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return nullptr;
  auto editor = std::make_unique<ceqn_editor>();
  ceq* const laid_out = root.get();
  editor->set_root(std::move(root));
  editor->relayout(laid_out);
  return editor;
}

// Opening a document: read, laid out and written back as own text and as MathML.
bool open_lay_out_and_export(const std::string& document) {
  const std::unique_ptr<ceqn_editor> editor = opened_and_laid_out(document);
  if (editor == nullptr || !ceq_check(editor->root()).empty()) return false;
  ceqn_export_mgr writer;
  mystring own;
  if (!writer.write_document(*editor, own)) return false;
  std::string mathml;
  const MathMLExportParams params{};
  return ConvertQjfToMathML(std::string(own.view()), mathml, &params, "", "", "") && !mathml.empty();
}

bool own_text_to_latex(const std::string& document) {
  std::string latex;
  const LatexExportParams params{};
  return ConvertQjfToLatex(document, latex, &params, "", "", "").ok;
}

bool tex_parsed(const std::string& tex) {
  std::string own;
  return tex_own_text(tex, own);
}

bool asciimath_read(const std::string& text) {
  std::string own;
  const ImportParams params;
  return ConvertAsciiMathToQjf(text, own, &params).ok;
}

bool latex_read(const std::string& text) {
  std::string own;
  std::string tex;
  bool handToTex = false;
  const ImportParams params;
  return ConvertLatexToQjf(text, own, &params, handToTex, tex).ok;
}

bool speech_read(const std::string& text) {
  std::string own;
  ImportParams params;
  params.readerOption = 1;
  return ConvertMathSpeechToQjf(text, own, &params).ok;
}

bool xml_parsed(const std::string& xml) {
  CMlXMLDocument document;
  return document.CreateByXML(xml);
}

std::string little_endian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A bitmap file that declares a picture of a size and holds a few pixel bytes.
std::string bitmap_declaring(std::uint32_t width, std::uint32_t height) {
  std::string info = little_endian(40, 4) + little_endian(width, 4) + little_endian(height, 4) + little_endian(1, 2) +
                     little_endian(24, 2) + repeated(std::string(1, '\0'), 24);
  return "BM" + little_endian(static_cast<std::uint32_t>(14 + info.size() + 16), 4) + little_endian(0, 4) +
         little_endian(54, 4) + info + repeated("\x7F", 16);
}

// A GIF whose screen and image declare the largest size and whose data stops at once.
std::string gif_declaring_the_largest_size() {
  return "GIF89a" + little_endian(0xFFFF, 2) + little_endian(0xFFFF, 2) + std::string("\x80\0\0", 3) +
         repeated("\xFF", 6) + "," + little_endian(0, 4) + little_endian(0xFFFF, 2) + little_endian(0xFFFF, 2) +
         std::string("\0\x02\x02\x44\x01\0;", 7);
}

std::string big_endian(std::uint32_t value) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
  return out;
}

// A PNG of 4 by 4 pixels whose text chunk, after the header, states 64 MB and holds a few bytes.
std::string png_with_a_text_chunk_stating_64_mb() {
  const std::string header = "IHDR" + big_endian(4) + big_endian(4) + std::string("\x08\x06\0\0\0", 5);
  return "\x89PNG\r\n\x1A\n" + big_endian(13) + header + big_endian(blob_crc32(header.data(), header.size())) +
         big_endian(0x04000000) + "tEXtVelmorant" + std::string(1, '\0') + "QJF";
}

bool picture_loaded(const std::string& file, dib_type type) {
  CDibImage image;
  return image.load(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), type);
}

// Plain text dropped on the equation: what no conversion takes is typed in, cut to the typing cap,
// as one command.
bool dropped_and_typed(const std::string& text) {
  const installed_doubles doubles;
  auto editor = editor_with_content("\\B{}");
  platform::memory_clipboard clipboard;
  editor->clipboard = &clipboard;
  editor->paste_options.has_dropped_text = true;
  editor->paste_options.dropped_text = mystring(text.c_str());
  if (!editor->paste() || !ceq_check(editor->root()).empty()) return false;
  return editor->undo() && !editor->actions.can_undo();
}

struct hostile_case {
  const char* name;
  std::string input;
  std::function<bool(const std::string&)> read;
  bool accepted;
  double seconds;  // under the sanitizers
};

TEST(HostileInput, EveryReaderFinishesOrRefusesWithinItsBound) {
  const installed_doubles doubles;
  const std::vector<hostile_case> cases = {
      {"own text: a run of 256 KB", document_of("\\B{\\C(" + repeated("a", large) + ")}"), open_lay_out_and_export,
       true, 20.0},
      {"own text: 100,000 nested boxes", document_of(nested("\\B{", "\\C(x)", "}", 100000)), open_lay_out_and_export,
       false, 2.0},
      {"own text: 100,000 characters each with its own format",
       document_of("\\B{" + repeated("\\C[,,,2,,,,,,](x)\\S(43)", 50000) + "}"), open_lay_out_and_export, true, 20.0},
      {"own text to LaTeX: 100,000 nested boxes", written_document_of(nested("\\B{", "\\C(x)", "}", 100000)),
       own_text_to_latex, false, 2.0},
      {"own text to LaTeX: 190 nested boxes round 256 KB", written_document_of(nested("\\B{", "\\C(" + repeated("a", large) + ")", "}", 190)),
       own_text_to_latex, true, 20.0},
      {"TeX: a formula of 256 KB", "$" + repeated("x+", large / 2) + "y$", tex_parsed, true, 20.0},
      {"AsciiMath: a row of 256 KB", repeated("ab+", large / 3), asciimath_read, true, 5.0},
      {"AsciiMath: 256 KB of short lines", repeated("ab\r\n", large / 4), asciimath_read, true, 5.0},
      {"AsciiMath: 256 KB of unclosed brackets between rewrites", repeated("( nn ", large / 5), asciimath_read, true,
       5.0},
      {"AsciiMath: a rewrite before 70 nested groups round 256 KB",
       "nn " + nested("(", repeated("a", large), ")", 70), asciimath_read, true, 5.0},
      {"LaTeX: a row of 256 KB", repeated("ab+", large / 3), latex_read, true, 5.0},
      {"LaTeX: 256 KB of short lines", repeated("ab\r\n", large / 4), latex_read, true, 5.0},
      {"speech: a row of 256 KB", repeated("ab+", large / 3), speech_read, true, 5.0},
      {"TeX: 100,000 nested groups", "$" + nested("{", "x", "}", 100000) + "$", tex_parsed, false, 2.0},
      {"XML: an entity expansion bomb",
       "<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><m>&f;&f;</m>",
       xml_parsed, false, 0.5},
      {"XML: 100,000 nested elements", nested("<mrow>", "", "</mrow>", 100000), xml_parsed, false, 5.0},
      {"paste: a dropped text of 20 KB typed in", repeated("ab\r\n", 5120), dropped_and_typed, true, 5.0},
      {"pictures: a bitmap declaring 100,000 by 100,000 pixels", bitmap_declaring(100000, 100000),
       [](const std::string& file) { return picture_loaded(file, dib_type::bmp); }, false, 1.0},
      {"pictures: a GIF declaring 65,535 by 65,535 pixels", gif_declaring_the_largest_size(),
       [](const std::string& file) { return picture_loaded(file, dib_type::gif); }, false, 1.0},
      {"pictures: a PNG whose text chunk states 64 MB", png_with_a_text_chunk_stating_64_mb(),
       [](const std::string& file) { return picture_loaded(file, dib_type::png); }, false, 0.2},
  };
  // The bounds are on the processor time a reader spends, which other programs on a busy machine
  // do not stretch as they stretch the time on the clock.
  const auto cpu_seconds = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  };
  for (const hostile_case& c : cases) {
    SCOPED_TRACE(c.name);
    const double start = cpu_seconds();
    EXPECT_EQ(c.read(c.input), c.accepted);
    EXPECT_LT(cpu_seconds() - start, c.seconds);
  }
}

#if defined(VELMORANT_LEAK_CHECKED)
// The most bytes the sanitizer's heap held in use since the last reset: every block, node blocks
// included, comes from it in these builds. Noted after each allocation, where a peak can start.
std::atomic<std::size_t> heap_peak{0};
// The hook stays for the process; the other tests run without its cost.
std::atomic<bool> measuring{false};

void note_heap_peak(const volatile void* /*block*/, std::size_t /*size*/) {
  if (!measuring.load(std::memory_order_relaxed)) return;
  const std::size_t now = __sanitizer_get_current_allocated_bytes();
  std::size_t peak = heap_peak.load(std::memory_order_relaxed);
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void ignore_free(const volatile void* /*block*/) {}

// The growth of the heap in use at its peak while the work runs.
template <class Work>
std::size_t heap_peak_growth(Work&& work) {
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(note_heap_peak, ignore_free) != 0;
  EXPECT_TRUE(hooked);
  const std::size_t start = __sanitizer_get_current_allocated_bytes();
  heap_peak.store(start);
  measuring.store(true);
  work();
  measuring.store(false);
  return heap_peak.load() - start;
}

// Read, laid out and written back as own text, as opening and saving a document runs it.
bool open_lay_out_and_write(const std::string& document) {
  const std::unique_ptr<ceqn_editor> editor = opened_and_laid_out(document);
  ceqn_export_mgr writer;
  mystring own;
  return editor != nullptr && writer.write_document(*editor, own) && own.length() > document.size();
}

bool mathml_read(const std::string& text) {
  std::string own;
  ImportParams params;
  params.readerOption = 1;
  return ConvertMathMLToQjf(text, own, &params).ok;
}

struct memory_case {
  const char* name;
  std::string input;
  std::function<bool(const std::string&)> read;
  double bytes_per_byte;  // the most the heap may grow at its peak for each byte read
};

// Each reader's memory at its peak grows with its input by at most a bound per byte. The bounds sit
// a little above what each reader takes now (a model char node is 96 bytes, its measured character
// shared with the nodes that hold the same; a conversion character node 112 and a symbol node 88): a
// record or copy added per character fails its row. The own text takes 99 bytes a byte, the TeX
// dialect 83 (seven nodes in ten bytes): 8 bytes more in every node add 8 and 5.6.
TEST(HostileInput, EveryReaderHoldsAtMostItsBoundInMemoryPerByteRead) {
  const installed_doubles doubles;
  const std::vector<memory_case> cases = {
      {"own text: a run of 256 KB", document_of("\\B{\\C(" + repeated("a", large) + ")}"), open_lay_out_and_write, 102},
      {"TeX: scripted terms round 256 KB", "$" + repeated("x_{i}^{2}+", large / 10) + "y$", tex_parsed, 86},
      {"LaTeX: a row of 256 KB", "$" + repeated("ab+", large / 3) + "$", latex_read, 95},
      {"AsciiMath: a row of 256 KB", repeated("ab+", large / 3), asciimath_read, 95},
      {"speech: a row of 256 KB", repeated("x plus y ", large / 9), speech_read, 50},
      {"MathML: a token of 256 KB", "<math><mi>" + repeated("ab+", large / 3) + "</mi></math>", mathml_read, 100},
  };
  for (const memory_case& c : cases) {
    SCOPED_TRACE(c.name);
    bool read = false;
    const std::size_t growth = heap_peak_growth([&] { read = c.read(c.input); });
    EXPECT_TRUE(read);
    const double per_byte = static_cast<double>(growth) / static_cast<double>(c.input.size());
    EXPECT_LE(per_byte, c.bytes_per_byte);
  }
}
#endif

}  // namespace
