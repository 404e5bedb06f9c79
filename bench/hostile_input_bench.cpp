#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/document/latex_own_text.h"
#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "core/mybufferinputstream.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "convert/mathtype/mtef_import.h"
#include "real_fonts.h"

// Outside texts from 10 KB to 1 MB through what opening or pasting them runs: read, laid out with
// the real fonts and written back. The time per byte must stay flat (the Big O line says N), and
// the counter peak_bytes_per_byte gives the memory one run takes at its peak for each input byte.
namespace {

// A value of the form "Name:   123 kB" in /proc/self/status, in bytes; 0 when absent.
std::int64_t status_bytes(std::string_view name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() && line[name.size()] == ':') {
      return std::strtoll(line.c_str() + name.size() + 1, nullptr, 10) * 1024;
    }
  }
  return 0;
}

// The growth of the resident size at the peak of one run of work, measured in a child process on
// a thread of its own: the thread's node pool starts empty, as in a fresh process, and whatever the
// run keeps dies with the child. -1 when it cannot be measured.
template <typename Work>
std::int64_t peak_growth_of(Work work) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::int64_t growth = -1;
    // "5" resets the peak resident size to the current one.
    if (std::ofstream("/proc/self/clear_refs") << "5" << std::flush) {
      const std::int64_t before = status_bytes("VmRSS");
      std::thread(work).join();
      growth = status_bytes("VmHWM") - before;
    }
    const bool sent = write(channel[1], &growth, sizeof growth) == sizeof growth;
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  std::int64_t growth = -1;
  if (child < 0 || read(channel[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return growth;
}

// The sizes of every case, measured in the steady state: the first pass over a size carves the
// node pool's chunks out of fresh memory, whose page clearing by the system would cost the 1 MB
// case many times what it costs once the pool holds them, so a warm-up pass runs first and
// enough passes follow for the time per byte to settle.
void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20);
  b->MinWarmUpTime(0.5)->MinTime(3.0);
  b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

std::string document_of(const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Velmorant Win v8.42)\\VERSION(5,7,0)}\\SETTING{\\BKCLR(0)}\\CONTENT{" + content + "}";
}

// A document of one text run of the size.
std::string run_document(std::int64_t size) {
  return document_of("\\B{\\C(" + std::string(static_cast<std::size_t>(size), 'a') + ")}");
}

// A TeX formula of the size: a sum of scripted terms.
std::string tex_formula(std::int64_t size) {
  std::string out = "$";
  while (static_cast<std::int64_t>(out.size()) < size) out += "x_{i}^{2}+";
  out += "y$";
  return out;
}

// Reads, lays out and writes a document back, with every setting the conversions read.
std::string open_lay_out_and_write(const std::string& text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceqn equation;
  equation.set_root(reader.import_document(&stream, 0));
  if (equation.root() == nullptr) return {};
  equation.relayout(equation.root());
  ceqn_export_mgr writer;
  mystring out;
  writer.write_document(equation, out);
  return std::string(out.view());
}

// The byte counts, and the peak memory of one more run of work per input byte.
template <typename Work>
void finish(benchmark::State& state, std::int64_t size, Work work) {
  state.SetBytesProcessed(state.iterations() * size);
  state.SetComplexityN(size);
  const std::int64_t growth = peak_growth_of(work);
  if (growth < 0) {
    state.SkipWithError("the peak memory could not be measured");
    return;
  }
  state.counters["peak_bytes_per_byte"] = static_cast<double>(growth) / static_cast<double>(size);
}

void own_text_run(benchmark::State& state) {
  const installed_engine fonts;
  const std::string text = run_document(state.range(0));
  const auto work = [&] { benchmark::DoNotOptimize(open_lay_out_and_write(text).size()); };
  for (auto _ : state) work();
  finish(state, state.range(0), work);
}
BENCHMARK(own_text_run)->Apply(sizes);

// The document of one text run of the size written out by a conversion of its own text.
template <typename Convert>
void run_converted(benchmark::State& state, Convert convert) {
  const std::string text = open_lay_out_and_write(run_document(state.range(0)));
  bool converted = true;
  const auto work = [&] {
    std::string out;
    converted = convert(text, out) && converted;
    benchmark::DoNotOptimize(out.data());
  };
  for (auto _ : state) work();
  if (!converted) state.SkipWithError("the document did not convert");
  finish(state, state.range(0), work);
}

void own_text_run_to_mathml(benchmark::State& state) {
  const MathMLExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToMathML(text, out, &params, "", "", ""));
  });
}
BENCHMARK(own_text_run_to_mathml)->Apply(sizes);

void own_text_run_to_latex(benchmark::State& state) {
  const LatexExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToLatex(text, out, &params, "", "", ""));
  });
}
BENCHMARK(own_text_run_to_latex)->Apply(sizes);

void own_text_run_to_ascii_math(benchmark::State& state) {
  const AsciiMathExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToAsciiMath(text, out, &params));
  });
}
BENCHMARK(own_text_run_to_ascii_math)->Apply(sizes);

void own_text_run_to_speech(benchmark::State& state) {
  const SpeechExportParams params{};
  run_converted(state, [&](const std::string& text, std::string& out) {
    return static_cast<bool>(ConvertQjfToMathSpeech(text, out, &params));
  });
}
BENCHMARK(own_text_run_to_speech)->Apply(sizes);

void tex_formula_pasted(benchmark::State& state) {
  const installed_engine fonts;
  const std::string formula = tex_formula(state.range(0));
  bool read = true;
  const auto work = [&] {
    std::string own;
    read = tex_own_text(formula, own) && read;
    benchmark::DoNotOptimize(open_lay_out_and_write(own).size());
  };
  for (auto _ : state) work();
  if (!read) state.SkipWithError("the formula did not read");
  finish(state, state.range(0), work);
}
BENCHMARK(tex_formula_pasted)->Apply(sizes);

// Each reader alone on a text of at most the size that is one unit repeated: the text it reads into its
// own text, without opening that.
std::string repeated(std::string_view open, std::string_view unit, std::string_view close, std::int64_t size) {
  std::string text(open);
  while (static_cast<std::int64_t>(text.size() + unit.size() + close.size()) <= size) text += unit;
  text += close;
  return text;
}

template <typename Read>
void reader_of_size(benchmark::State& state, const std::string& text, Read read) {
  bool ok = true;
  const auto work = [&] {
    std::string own;
    ok = read(text, own) && ok;
    benchmark::DoNotOptimize(own.data());
  };
  for (auto _ : state) work();
  if (!ok) state.SkipWithError("the text did not read");
  finish(state, state.range(0), work);
}

void reader_sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100 << 10)->Arg(1 << 20)->MinWarmUpTime(0.5)->MinTime(1.0)->Unit(benchmark::kMillisecond);
}

bool read_latex(const std::string& text, std::string& own) {
  const ImportParams params;
  bool handToTex = false;
  std::string tex;
  return ConvertLatexToQjf(text, own, &params, handToTex, tex).ok;
}

bool read_asciimath(const std::string& text, std::string& own) {
  const ImportParams params;
  return ConvertAsciiMathToQjf(text, own, &params).ok;
}

bool read_speech(const std::string& text, std::string& own) {
  ImportParams params;
  params.readerOption = 1;
  return ConvertMathSpeechToQjf(text, own, &params).ok;
}

bool read_mathml(const std::string& text, std::string& own) {
  ImportParams params;
  params.readerOption = 1;  // the first equation
  return ConvertMathMLToQjf(text, own, &params).ok;
}

bool read_tex(const std::string& text, std::string& own) { return tex_own_text(text, own); }

bool read_mtef(const std::string& text, std::string& own) {
  mystring out;
  if (!mtef_import(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), false, out)) {
    return false;
  }
  own.assign(out.view());
  return true;
}

// The MTEF 5 header with its fonts, then one line of characters x, five bytes a record.
std::string mtef_line(std::int64_t size) {
  static constexpr char head[] =
      "\x05\x01\x00\x06\x09" "DSMT6\x00\x01"
      "\x13WinAllBasicCodePages\x00"
      "\x11\x05Times New Roman\x00\x11\x03Symbol\x00\x11\x05" "Courier New\x00\x11\x04MT Extra\x00"
      "\x0a\x01\x00";
  return repeated(std::string_view(head, sizeof head - 1), std::string_view("\x02\x00\x83x\x00", 5),
                  std::string_view("\x00\x00", 2), size);
}

void latex_reader(benchmark::State& state) {
  reader_of_size(state, repeated("$", "ab+", "$", state.range(0)), read_latex);
}
void latex_letters_reader(benchmark::State& state) {
  reader_of_size(state, repeated("$", "abcdefgh", "$", state.range(0)), read_latex);
}
void asciimath_reader(benchmark::State& state) {
  reader_of_size(state, repeated("", "ab+", "", state.range(0)), read_asciimath);
}
void speech_reader(benchmark::State& state) {
  reader_of_size(state, repeated("", "x plus y ", "", state.range(0)), read_speech);
}
void mathml_mtext_reader(benchmark::State& state) {
  reader_of_size(state, repeated("<math><mtext>", "a", "</mtext></math>", state.range(0)), read_mathml);
}
// One character outside ASCII first, so that the token is read a character at a time.
void mathml_accented_text_reader(benchmark::State& state) {
  reader_of_size(state, repeated("<math><mtext>\xC3\xA9", "abcdefgh", "</mtext></math>", state.range(0)),
                 read_mathml);
}
void mathml_signs_reader(benchmark::State& state) {
  reader_of_size(state, repeated("<math><mi>", "ab+", "</mi></math>", state.range(0)), read_mathml);
}
void mathml_row_reader(benchmark::State& state) {
  reader_of_size(state, repeated("<math><mrow>", "<mi>a</mi><mo>+</mo>", "</mrow></math>", state.range(0)),
                 read_mathml);
}
void tex_reader(benchmark::State& state) { reader_of_size(state, tex_formula(state.range(0)), read_tex); }
void mtef_reader(benchmark::State& state) { reader_of_size(state, mtef_line(state.range(0)), read_mtef); }
BENCHMARK(latex_reader)->Apply(reader_sizes);
BENCHMARK(latex_letters_reader)->Apply(reader_sizes);
BENCHMARK(asciimath_reader)->Apply(reader_sizes);
BENCHMARK(speech_reader)->Apply(reader_sizes);
BENCHMARK(mathml_mtext_reader)->Apply(reader_sizes);
BENCHMARK(mathml_accented_text_reader)->Apply(reader_sizes);
BENCHMARK(mathml_signs_reader)->Apply(reader_sizes);
BENCHMARK(mathml_row_reader)->Apply(reader_sizes);
BENCHMARK(tex_reader)->Apply(reader_sizes);
BENCHMARK(mtef_reader)->Apply(reader_sizes);

}  // namespace
