#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/document/cbackup_file.h"
#include "app/document/cvelmorant_doc.h"
#include "app/document/document_host.h"

// A whole own-text document around a content (the part inside "\CONTENT{...}").
inline std::string own_document(std::string_view content) {
  // Lines are separated by a bare carriage return, also around the content. The content is
  // inserted unchanged, so a test can pass broken text and still have a well-formed wrapper around
  // it.
  return "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r\\CONTENT\r{\r" +
         std::string(content) + "\r}\r";
}

// Save dialogs that answer from a script: each run takes the next answer, and records what it was
// offered. An empty script cancels.
class scripted_document_dialogs : public document_dialogs {
 public:
  struct answer {
    std::string path;
    int type = 0;
  };
  struct offer {
    std::string path;
    int title_id = 0;
    int type = 0;
  };

  bool prompt_save_file_name(std::string& path, int title_id, int& type) override {
    // The offer is recorded before path and type are overwritten, so it holds what the caller
    // proposed. On a cancel both arguments keep those values.
    offers.push_back({path, title_id, type});
    if (answers.empty()) return false;
    path = answers.front().path;
    type = answers.front().type;
    answers.pop_front();
    return true;
  }
  bool prompt_save_copy_name(std::string& path, int& filter_index) override {
    // This dialog gets no title from its caller, so the fixed copy title is recorded, and the
    // filter index goes into the type field. Both dialogs draw on the same queue, so answers must
    // be queued in the order in which the dialogs will open.
    offers.push_back({path, document_dialogs::title_save_copy_as, filter_index});
    if (answers.empty()) return false;
    path = answers.front().path;
    filter_index = answers.front().type;
    answers.pop_front();
    return true;
  }

  void show_notice(std::string_view text, std::string_view key) override {
    notices.emplace_back(std::string(text), std::string(key));
  }

  std::deque<answer> answers;
  std::vector<offer> offers;
  std::vector<std::pair<std::string, std::string>> notices;
};

// A program without a window: it keeps the documents it makes and records what the frame was asked.
class test_document_host : public document_host {
 public:
  backup_session& backups() override { return session; }
  document_dialogs& dialogs() override { return dialog_script; }
  bool is_embedded_launch() const override { return embedded; }
  bool is_server_mode() const override { return server; }
  // The host keeps ownership and the caller gets a plain pointer, or null when
  // refuse_new_documents is set. OnNewDocument has already run on the document returned, unlike on
  // one that a test puts into the list itself.
  CVelmorantDoc* new_document() override {
    if (refuse_new_documents) return nullptr;
    documents.push_back(std::make_unique<CVelmorantDoc>(*this));
    documents.back()->OnNewDocument();
    return documents.back().get();
  }
  void update_format_controls(const ceqn_editor&) override { ++format_updates; }
  void update_zoom_combo(std::uint32_t rate) override { zoom_shown.push_back(rate); }
  void add_recent_file(const std::filesystem::path& path) override { recent.push_back(path); }
  std::filesystem::path font_folder() const override { return fonts; }

  backup_session session;
  scripted_document_dialogs dialog_script;
  bool embedded = false;
  bool server = false;
  bool refuse_new_documents = false;
  // Declared after session and dialog_script, so the documents are destroyed before either of
  // them.
  std::vector<std::unique_ptr<CVelmorantDoc>> documents;
  int format_updates = 0;
  std::vector<std::uint32_t> zoom_shown;
  std::vector<std::filesystem::path> recent;
  // The build must define VELMORANT_FONT_DIR as a path, or this header does not compile.
  std::filesystem::path fonts = VELMORANT_FONT_DIR;
};

// A view that records the calls it gets, in order.
class recording_view : public document_view {
 public:
  bool begin_paint() override {
    calls.push_back("begin");
    return has_surface;
  }
  void redraw() override { calls.push_back("redraw"); }
  void end_paint() override { calls.push_back("end"); }
  void set_scroll_sizes(std::int32_t width, std::int32_t height) override {
    calls.push_back("sizes " + std::to_string(width) + "x" + std::to_string(height));
  }
  void set_scroll_position(std::int32_t x, std::int32_t y) override {
    calls.push_back("scroll " + std::to_string(x) + "," + std::to_string(y));
  }

  bool has_surface = true;
  std::vector<std::string> calls;
};
