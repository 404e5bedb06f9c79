#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class backup_session;
class ceqn_editor;
class CVelmorantDoc;

// The view that shows a document; the window's equation view implements it. Its painter is bound
// to the document's editor. A repaint runs begin_paint, redraw, end_paint in this order.
class document_view {
 public:
  virtual ~document_view() = default;

  // Takes the view's drawing surface and the caret off the screen; false without a surface (the
  // repaint then stops).
  virtual bool begin_paint() = 0;
  // Repaints the frame off screen from the equation.
  virtual void redraw() = 0;
  // Copies the frame to the screen, shows the caret and releases the surface.
  virtual void end_paint() = 0;
  // Scroll range in layout pixels of the view (the root's width and height).
  virtual void set_scroll_sizes(std::int32_t width, std::int32_t height) = 0;
  // Both scroll positions, each with a redraw.
  virtual void set_scroll_position(std::int32_t x, std::int32_t y) = 0;
};

// The dialogs a document runs while it saves; the window plugs its dialogs in, tests script them.
class document_dialogs {
 public:
  virtual ~document_dialogs() = default;

  // Framework title strings of the Save As dialog.
  static constexpr int title_save_as = 61441;
  static constexpr int title_save_copy_as = 61444;

  // The Save As dialog with the fifteen save types: `path` comes in as the proposed name (the
  // document's title) and goes out as the chosen path; `type` comes in as the entry to preselect
  // (0 none) and goes out as the chosen entry (1..15). False when cancelled.
  virtual bool prompt_save_file_name(std::string& path, int title_id, int& type) = 0;
  // The Save Copy As dialog: the chosen path and filter index (1..15, -1 none). False when cancelled.
  virtual bool prompt_save_copy_name(std::string& path, int& filter_index) = 0;
  // A notice with a "Do not show again." box, which sets the profile key of section "DIVevedav"
  // to 0; the caller shows it only while the key is 1.
  virtual void show_notice(std::string_view text, std::string_view key) = 0;
};

// What a document needs of the program around it: the main frame, the document list, the start
// mode and the dialogs. The application implements it for its windows; the command-line tool and
// tests implement it without a window.
class document_host {
 public:
  virtual ~document_host() = default;

  // This running copy's share of the AutoRecovery folder, which every document's backup uses.
  virtual backup_session& backups() = 0;
  virtual document_dialogs& dialogs() = 0;

  // Started by a container to edit an embedded equation: files give a document no title or path,
  // and no missing-font boxes are shown.
  virtual bool is_embedded_launch() const { return false; }
  // Started as an OLE server: a file with several equations opens its first one only.
  virtual bool is_server_mode() const { return false; }

  // A new, empty document in a window of its own, for a file's second and later equations; null
  // when none can be made.
  virtual CVelmorantDoc* new_document() = 0;

  // The main frame's format controls show the editor's current format.
  virtual void update_format_controls(const ceqn_editor&) {}
  // The main frame's zoom combo shows a view rate (percent).
  virtual void update_zoom_combo(std::uint32_t) {}
  // The recent-file list takes a document's new path.
  virtual void add_recent_file(const std::filesystem::path&) {}

  // The folder of the program's fonts, which pictures are drawn and embedded with; empty when
  // there is none (the picture writers then write nothing).
  virtual std::filesystem::path font_folder() const = 0;
};
