// The window through its real widgets on Qt's offscreen platform: the start of the main window
// to its first painted frame, one keystroke to the repainted view at 400 % on a 1,000-node
// equation, and the cost of a key at the end of a short and a long document.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include "large_editor.h"

#include "app/document/cvelmorant_doc.h"
#include "app/program/start_app.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/ceq.h"
#include "ui/frames/cchild_frame.h"
#include "ui/frames/cmain_frame.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/frames/program_services.h"

namespace {

program_services& services() {
  static program_services installed(VELMORANT_FONT_DIR);
  return installed;
}

// A main window with one new document, shown and painted once.
void start_to_first_frame(benchmark::State& state) {
  services();
  for (auto _ : state) {
    CMainFrame frame(services(), false);
    frame.resize(1000, 700);
    CChildFrame* const child = frame.file_new();
    frame.show();
    child->view().viewport()->repaint();
    benchmark::DoNotOptimize(child);
    state.PauseTiming();
    frame.close();
    state.ResumeTiming();
  }
}
BENCHMARK(start_to_first_frame)->Unit(benchmark::kMillisecond);

// A window on a document of the editor's equation, shown with its view focused, the caret put by
// `place_caret` on the document.
template <typename PlaceCaret>
CChildFrame* open_window(CMainFrame& frame, const ceqn_editor& source, PlaceCaret place_caret) {
  ceqn_export_mgr writer;
  mystring text;
  writer.write_document(source, text);
  auto document = std::make_unique<CVelmorantDoc>(frame);
  document->LoadOwnFormatText(text.view());
  place_caret(*document);
  auto* const window = new CChildFrame(std::move(document), services());
  window->show();
  window->view().setFocus();
  // Until the platform reports the window exposed, the view has no keyboard focus (so no caret
  // is shown) and the widgets paint nothing.
  if (!QTest::qWaitForWindowExposed(window)) std::abort();
  return window;
}

// One key, from the key event to the widget's painted view: the view's update request is handled
// as the event loop handles it, painting only the area the key changed. Not inlined, so that a
// profiler can count its instructions alone: valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*key_to_painted_view*' gives the instructions of all calls, to divide by
// their number.
[[gnu::noinline]] void key_to_painted_view(CVelmorantView& view) {
  QTest::keyClick(&view, Qt::Key_X);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Types x into the view and repaints it, undoing every 64 keys outside the timing.
void type_and_repaint(benchmark::State& state, CChildFrame& window) {
  CVelmorantView& view = window.view();
  view.refresh_layout();
  view.viewport()->repaint();
  int typed = 0;
  for (auto _ : state) {
    key_to_painted_view(view);
    if (++typed == 64) {
      state.PauseTiming();
      view.undo();
      typed = 0;
      state.ResumeTiming();
    }
  }
  // What was typed is thrown away: closing asks nothing.
  window.document().ClearChangeFlags();
  window.close();
}

// One key through the view's key handling, the editor's command, the incremental layout and
// repaint, and the widget's paint of the frame.
void keystroke_to_repainted_view(benchmark::State& state) {
  services();
  CMainFrame frame(services(), false);
  frame.resize(1000, 700);
  frame.show();
  // The 1,000-node equation as a document, with the caret where the engine's benchmark has it.
  std::unique_ptr<ceqn_editor> large = large_editor();
  CChildFrame* const window = open_window(frame, *large, [&large](CVelmorantDoc& document) {
    ceq* caret = document.editor().root()->child;
    for (ceq* node = large->root()->child; node != large->caret_node; node = node->next) caret = caret->next;
    document.editor().set_caret(document.editor().root(), caret);
  });
  window->view().set_zoom(400);
  type_and_repaint(state, *window);
}
BENCHMARK(keystroke_to_repainted_view)->Unit(benchmark::kMicrosecond);

// Typing at the end of a document of `lines` lines of ten letters at the view's own zoom: what a
// key costs must not grow with what was typed on the other lines (1 line: 10 letters; 50 lines
// fill the view; 200 lines: 2,000 letters). The window is as wide as the line grows in a round
// of 64 keys: a key past the view's right edge scrolls the view sideways, and the scroll moves
// every line in the view, a cost of the scroll and not of the key.
void typing_cost_by_document_length(benchmark::State& state) {
  services();
  CMainFrame frame(services(), false);
  frame.resize(1000, 700);
  frame.show();
  std::string content = "\\M(0,0){";
  for (std::int64_t line = 0; line < state.range(0); ++line) content += "\\B{\\C(abcdefghij)}";
  std::unique_ptr<ceqn_editor> lines = editor_on(content + "}");
  CChildFrame* const window = open_window(frame, *lines, [](CVelmorantDoc& document) {
    ceq* last_line = document.editor().root()->child;
    while (last_line->next != nullptr) last_line = last_line->next;
    ceq* last = last_line->child;
    while (last->next != nullptr) last = last->next;
    document.editor().set_caret(last_line, last);
  });
  window->resize(1600, 700);
  type_and_repaint(state, *window);
}
// Two rounds of 64 keys, whatever the machine's speed: a count of instructions per key then
// compares between runs and builds.
BENCHMARK(typing_cost_by_document_length)->Arg(1)->Arg(50)->Arg(200)->Iterations(128)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  start_app();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
