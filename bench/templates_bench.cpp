/*
 * Times a round trip for each template kind: own text is read into a tree, laid out and written
 * back as text. The benchmark argument is the template id, which picks a row of the table;
 * document repeats that row inside one box and adds the header the reader is given. The source
 * text is made once before the loop, while the stream, reader and output string are new in each
 * iteration. The equation and writer are kept, with the root replaced each time.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "real_fonts.h"

#include "core/mybufferinputstream.h"
#include "core/mystring.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"

// Each of the 64 templates with a little content, read, laid out on the real fonts and written
// back; a document holds ten of one template, so the time per template is a tenth of an
// iteration (items_per_second counts templates).
namespace {

// Sets both the repetitions in a document and the factor in the item count, so the rate per
// template stays right if it changes.
constexpr int copies = 10;

// Rows in template id order; scripts come with their base, the middle bar inside a fence.
constexpr const char* templates[64] = {
    "\\T(0,2){\\B{\\C(a)}\\V(3)\\V(4)}",  // 0
    "\\T(1,0){\\B{\\C(a)}\\V(9)}",  // 1
    "\\T(2,2){\\B{\\C(b)}\\V(10)}",  // 2
    "\\T(3){\\B{\\C(abc)}\\B{\\C(k)}\\V(15)}",  // 3
    "\\T(4){\\B{\\C(abc)}\\B{\\C(n)}\\V(16)}",  // 4
    "\\T(0,2){\\B{\\C(x)\\T(5,1){\\B{\\C(x)}\\B{\\C(y)}\\V(24)}\\C(y)}\\V(7)\\V(8)}",  // 5
    "\\T(6){\\B{\\C(a)}\\B{\\C(b)}\\V(23)}",  // 6
    "\\T(7){\\B{\\C(1)}\\B{\\C(2)}\\V(23)}",  // 7
    "\\T(8){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}",  // 8
    "\\T(9){\\B{\\C(1)}\\B{\\C(2)}\\V(21)}",  // 9
    "\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}",  // 10
    "\\T(11,0){\\B{\\C(x)}\\V(0)}",  // 11
    "\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}",  // 12
    "\\T(13){\\B{\\C(1234)}\\V(32)}",  // 13
    "\\T(14){\\B{\\C(144)}\\B{\\C(12)}\\V(32)}",  // 14
    "\\C(x)\\T(15){\\B{\\C(i)}\\B{\\C(2)}}",  // 15
    "\\C(x)\\T(16){\\B{\\C(i)}}",  // 16
    "\\C(x)\\T(17){\\B{\\C(2)}}",  // 17
    "\\T(18){\\B{\\C(i)}\\B{\\C(2)}}\\C(x)",  // 18
    "\\T(19){\\B{\\C(i)}}\\C(x)",  // 19
    "\\T(20){\\B{\\C(2)}}\\C(x)",  // 20
    "\\T(21){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}}",  // 21
    "\\T(22){\\B{\\C(x)}\\B{\\C(i)}}",  // 22
    "\\T(23){\\B{\\C(x)}\\B{\\C(n)}}",  // 23
    "\\T(24){\\B{\\C(lim)}\\B{\\C(i)}\\B{\\C(n)}}",  // 24
    "\\T(25){\\B{\\C(lim)}\\B{\\C(a)}}",  // 25
    "\\T(26){\\B{\\C(lim)}\\B{\\C(b)}}",  // 26
    "\\T(27){\\B{\\C(lim)}\\B{\\C(n)}\\B{\\C(k)}}",  // 27
    "\\T(28){\\B{\\C(lim)}\\B{\\C(a)}}",  // 28
    "\\T(29){\\B{\\C(lim)}\\B{\\C(b)}}",  // 29
    "\\T(30,0){\\B{\\C(f)}\\I(0,1)}",  // 30
    "\\T(31,0){\\B{\\C(f)}\\B{\\C(D)}\\I(0,2)}",  // 31
    "\\T(32,1){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\V(1,1)}",  // 32
    "\\T(33,0){\\B{\\C(f)}\\B{\\C(C)}\\I(1,1)}",  // 33
    "\\T(34,1){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(3,1)}",  // 34
    "\\T(35,0){\\B{\\C(x)}\\L(450,1)}",  // 35
    "\\T(36,0){\\B{\\C(x)}\\B{\\C(i)}\\L(389,1)}",  // 36
    "\\T(37,0){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(86,2)}",  // 37
    "\\T(38,0){\\B{\\C(x)}\\B{\\C(i)}\\L(84,1)}",  // 38
    "\\T(39,0){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(96,1)}",  // 39
    "\\T(40,1){\\B{\\C(a)}\\B{\\C(b)}\\V(50)}",  // 40
    "\\T(41){\\B{\\C(a)}\\V(45)}",  // 41
    "\\T(42,2){\\B{\\C(b)}\\V(54)}",  // 42
    "\\T(43){\\B{\\C(xy)}\\V(52)}",  // 43
    "\\T(44){\\B{\\C(v)}\\V(53)}",  // 44
    "\\T(45){\\B{\\C(y)}\\V(16)}",  // 45
    "\\T(46){\\B{\\C(x)}\\V(42)}",  // 46
    "\\T(47,2,2,0,1){\\R(2,0){\\B{\\C(a)}\\B{\\C(c)}}\\R(2,0){\\B{\\C(b)}\\B{\\C(d)}}}",  // 47
    "\\T(48){\\B{\\C(x)}\\A(0,16)}",  // 48
    "\\T(49){\\B{\\C(x)}\\A(2,8)}",  // 49
    "\\T(50){\\B{\\C(x)}\\A(1,5)}",  // 50
    "\\T(51){\\B{\\M(2,0){\\B{\\C(a)}\\B{\\C(b)}}}}",  // 51
    "\\T(52){\\B{\\C(=)}\\B{\\C(def)}}",  // 52
    "\\T(53){\\B{\\C(abc)}\\VS(463)}",  // 53
    "\\T(54){\\B{\\C(1234)}\\V(35)}",  // 54
    "\\T(55){\\B{\\C(12)}\\B{\\C(144)}\\V(35)}",  // 55
    "\\T(56){\\B{\\C(x)}\\V(21)}",  // 56
    "\\T(57,2){\\B{\\C(xy)}\\V(38,3)}",  // 57
    "\\T(58){\\B{\\C(s)}}",  // 58
    "\\T(59){\\B{\\C(t)}}",  // 59
    "\\T(60){\\B{\\C(ABC)}\\V(55)}",  // 60
    "\\T(61,2){\\B{\\C(x)}\\V(62)}",  // 61
    "\\T(62,0){\\B{\\C(y)}\\B{\\C(n)}\\V(62)}",  // 62
    "\\T(63,1){\\B{\\C(z)}\\V(31)}",  // 63
};

// The id indexes the table unchecked and must lie between 0 and 63. For id 8 the content is ten
// fractions of a over b side by side in a single row. A table with fewer than 64 strings would
// still compile, but its last entries would be null pointers, which cannot be appended here.
std::string document(int id) {
  std::string content;
  for (int i = 0; i < copies; ++i) content += templates[id];
  return "\\INFORMATION{\\CREATOR(Bench)\\VERSION(5, 7, 0)}\\SETTING{\\BKCLR(0)}\\CONTENT{\\B{" + content + "}}";
}

void read_lay_out_and_write(benchmark::State& state) {
  // Comes before the equation so that layout finds the real fonts and the engine is destroyed
  // after the tree.
  const installed_engine fonts;
  const std::string text = document(static_cast<int>(state.range(0)));
  ceqn_export_mgr writer;
  ceqn eqn;
  for (auto _ : state) {
    // The stream is made anew so that each import starts at the first byte; it takes a pointer
    // into text, which outlives the loop.
    mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
    ceqn_import_mgr reader;
    eqn.set_root(reader.import_document(&stream, 0));
    eqn.relayout(eqn.root());
    mystring out;
    writer.write_document(eqn, out);
    benchmark::DoNotOptimize(out.data());
  }
  // One iteration handles ten templates, so 1,000 iterations count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * copies);
}
// Registers one benchmark per id, with the id as the suffix of its name, so a slow template shows
// up by number. The upper bound has to follow the table's size.
BENCHMARK(read_lay_out_and_write)->DenseRange(0, 63)->Unit(benchmark::kMicrosecond);

}  // namespace
