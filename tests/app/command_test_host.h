#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/command_host.h"
#include "app/commands/command_registry.h"
#include "app/document/cvelmorant_doc.h"
#include "app/commands/document_commands.h"
#include "app/document_test_host.h"
#include "editing/edit_script.h"
#include "platform/clipboard.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "platform/speech.h"

// Dialogs that answer from a script and record what they were opened with; without a scripted
// answer a dialog is cancelled.
class scripted_command_dialogs : public command_dialogs {
 public:
  // The request is stored before the answer is looked up, so a cancelled font dialog still shows
  // what it would have started with.
  bool choose_font(const font_request& request, font_answer& answer) override {
    opened.push_back("font");
    font_requests.push_back(request);
    if (!font) return false;
    answer = *font;
    return true;
  }
  bool choose_other_size(float& points) override { return take("other size", other_size, points); }
  bool choose_size_unit(std::int32_t, std::int32_t& unit) override { return take("size unit", size_unit, unit); }
  // The present value goes into offered first, which lets a test read the document's alignment by
  // running the command and cancelling.
  bool choose_fence_alignment(std::int32_t current, std::int32_t& chosen) override {
    offered.push_back(current);
    return take("fence alignment", alignment, chosen);
  }
  bool choose_template_alignment(std::int32_t current, std::int32_t& chosen) override {
    offered.push_back(current);
    return take("template alignment", alignment, chosen);
  }
  bool choose_largeop_alignment(std::int32_t current, std::int32_t& chosen) override {
    offered.push_back(current);
    return take("large operator alignment", alignment, chosen);
  }
  // Neither the present value nor the third argument is used here: offered gets no entry, and the
  // last output keeps what the caller put in it.
  bool choose_script_alignment(std::int32_t, std::int32_t& chosen, std::int32_t&) override {
    return take("script alignment", alignment, chosen);
  }
  // With a scripted height the dialog changes the document itself, since it has no answer to
  // return; without one only the opening is recorded.
  void adjust_fence_height(CVelmorantDoc& document, std::int32_t height) override {
    opened.push_back("fence height");
    offered.push_back(height);
    if (fence_height) document.SetFenceHeight(*fence_height);
  }
  void adjust_line_spacing(CVelmorantDoc&) override { opened.push_back("line spacing"); }
  // Null stands for a cancelled dialog, so no test gets a new matrix through this host.
  ceq_ptr change_matrix(CVelmorantDoc&, const ceq&) override {
    opened.push_back("matrix");
    return nullptr;
  }
  void run_style_sets(CVelmorantDoc&) override { opened.push_back("style sets"); }
  void run_preferences(CVelmorantDoc&) override { opened.push_back("preferences"); }
  void define_style_sheet(CVelmorantDoc&, std::int32_t page) override {
    opened.push_back("style sheet");
    offered.push_back(page);
  }

  std::optional<font_answer> font;
  std::optional<float> other_size;
  std::optional<std::int32_t> size_unit;
  // One answer serves the fence, template, large operator and script dialogs alike.
  std::optional<std::int32_t> alignment;
  std::optional<std::int32_t> fence_height;
  std::vector<std::string> opened;
  // Values from several dialogs share this list in the order of opening, without their names;
  // opened tells which dialogs ran.
  std::vector<std::int32_t> offered;
  std::vector<font_request> font_requests;

 private:
  template <typename T>
  bool take(const char* name, const std::optional<T>& answer, T& out) {
    // The name is recorded first so that cancelled dialogs count as opened; on a cancel the output
    // is left untouched.
    opened.emplace_back(name);
    if (!answer) return false;
    out = *answer;
    return true;
  }
};

class recording_voice : public platform::speech {
 public:
  bool available() const override { return has_voice; }
  void speak(std::string_view utf8) override { spoken.emplace_back(utf8); }

  bool has_voice = true;
  std::vector<std::string> spoken;
};

// The build's fonts, loaded once for every fixture.
inline platform::freetype_font_engine& shared_fonts() {
  static platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  return fonts;
}

// Turns the missing font check off before the state is installed, so that it is already off when
// the first document is made.
inline platform::app_state without_font_check() {
  platform::app_state state;
  state.settings.check_missing_font = 0;
  return state;
}

// The platform doubles with the build's fonts, installed over the current services for the object's life.
struct app_doubles {
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state app = without_font_check();
  platform::fixed_key_state keys;
  // Must stay the last member: its initializer takes the members above, which have to be
  // constructed first and must outlive the override.
  platform::services_override installed{platform::services{profile, prompt, clock, folders, app, shared_fonts(), keys}};
};

// One document, made under the doubles, with a view that records, an in-memory clipboard, the registry of its commands and
// a host that records the links, clips and zooms the commands ask for.
class command_fixture : public command_host, public app_doubles {
 public:
  command_fixture() {
    document = std::make_unique<CVelmorantDoc>(documents);
    document->OnNewDocument();
    // The document is given the addresses of the view and the clipboard, which are declared before
    // it and so are destroyed after it.
    document->attach_view(&view);
    document->editor().clipboard = &clipboard;
    register_document_commands(registry, *this);
  }

  // Runs an edit script on the document; fails the test on a line that does not parse.
  void edit(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream notes;
    const edit_script_result result = run_edit_script(document->editor(), in, notes);
    // A failed assertion leaves only this function; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(result.ok) << result.message;
  }

  std::string bytes() const {
    std::string text;
    document->write_own_text(text);
    return text;
  }

  // The fixed text acts as the menu's own caption, so getting "caption" back means that the rule
  // did not replace it.
  command_ui state(command_id id) const { return registry.state(id, "caption"); }
  bool run(command_id id) { return registry.run(id); }

  // command_host
  CVelmorantDoc* active_document() override { return has_document ? document.get() : nullptr; }
  command_dialogs& dialogs_of_commands() override { return dialog_script; }
  std::int32_t view_zoom(CVelmorantDoc&) override { return zoom; }
  void set_view_zoom(CVelmorantDoc&, std::int32_t rate) override { zoom = rate; }
  platform::speech* voice() override { return voice_in_use; }
  void open_link(const std::string& address) override { links.push_back(address); }
  bool has_clip_grid() override { return true; }
  void add_clip(std::string_view own_text) override { clips.emplace_back(own_text); }

  test_document_host documents;
  recording_view view;
  platform::memory_clipboard clipboard;
  std::unique_ptr<CVelmorantDoc> document;
  command_registry registry;
  scripted_command_dialogs dialog_script;
  recording_voice voice_recorder;
  // Points at the recorder unless a test puts in another voice, which must then live as long as
  // commands may speak.
  platform::speech* voice_in_use = &voice_recorder;
  bool has_document = true;
  std::int32_t zoom = 100;
  std::vector<std::string> links;
  std::vector<std::string> clips;
};
