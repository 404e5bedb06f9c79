#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>

#include "app/commands/command_ids.h"
#include "app/document/document_host.h"
#include "app/palettes/palette_item.h"
#include "app/view/view_input.h"
#include "app/view/view_rules.h"
#include "editing/ceqn_draw.h"
#include "editing/mouse_drag.h"
#include "ui/frames/qt_platform.h"

class ceqn_editor;
class QPrinter;
namespace platform {
class cairo_canvas;
class freetype_font_engine;
class fixed_key_state;
}  // namespace platform

// The editing surface of one document: the painter's frame shown at the screen's device pixel
// ratio, and keys, characters, input-method text, mouse, wheel and drops turned into the editor's
// commands. Commands that belong to the document or the frame (save, new, print, ...) are handed
// out through commandRequested.
class CVelmorantView : public QAbstractScrollArea, public document_view {
  Q_OBJECT

 public:
  CVelmorantView(ceqn_editor& editor, platform::freetype_font_engine& fonts, platform::fixed_key_state& keys,
                 std::int32_t zoom, QWidget* parent = nullptr);
  ~CVelmorantView() override;

  ceqn_editor& editor() { return editor_; }
  // The zoom the user sees, in percent (the editor draws at it times the device pixel ratio).
  std::int32_t zoom() const { return zoom_; }
  void set_zoom(std::int32_t zoom);
  // Full relayout and repaint, as the document's Refresh.
  void refresh();
  // Lays out what changed, keeps the caret in view and repaints (RefreshLayout).
  void refresh_layout();
  // Prints every page the equation takes.
  bool print(QPrinter& printer);
  // Copy, cut and paste through the system clipboard.
  bool copy();
  bool cut();
  bool paste();
  bool undo();
  bool redo();
  bool select_all();
  // A palette item inserted at the caret, as a palette click inserts it.
  bool insert_palette_item(const palette_item& item);

  // The document's repaints.
  bool begin_paint() override;
  void redraw() override;
  void end_paint() override;
  void set_scroll_sizes(std::int32_t width, std::int32_t height) override;
  void set_scroll_position(std::int32_t x, std::int32_t y) override;

 signals:
  void commandRequested(view_command command);
  // A key of the accelerator table or of the view's command keys, for the registry's command.
  void commandKeyPressed(command_id id);
  void modifiedChanged(bool modified);
  // The equation, the caret or the selection may have changed: after every repaint of an edit,
  // whatever started it (keys, mouse, palettes, drops, menu commands).
  void edited();
  void zoomChanged(int zoom);
  // A key went down while the Application key is held (and its use is on): the palettes show
  // their letters and a letter opens its group. Released, the letters go.
  void paletteKeyPressed(int virtual_key);
  void paletteKeyReleased();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  double device_ratio() const;
  // Makes the frame and the screen image the viewport's size in device pixels.
  void resize_buffers();
  // The refresh sequence around a change: caret off, the change, the frame repainted and shown,
  // caret on, the scroll bars set; then the modified flag passed on.
  template <typename Change>
  void repaint_around(Change change);
  void show_frame();
  void update_damage();
  void update_scroll_bars();
  void after_edit();
  // The keys held with an event, for the editor's key handling.
  void hold_keys(Qt::KeyboardModifiers modifiers);
  bool run_view_key(QKeyEvent& event, std::int32_t virtual_key);
  void type_text(const QString& text, bool shift, bool ctrl_or_alt);
  // Committed input-method text, each character as typing gives it.
  void type_input_text(const std::string& utf8);
  // The local input box for a composition in the user's language, its text typed on OK.
  void run_local_input();
  void start_drag();
  bool drop_data(const QMimeData& data, QPoint position);

  ceqn_editor& editor_;
  platform::freetype_font_engine& fonts_;
  platform::fixed_key_state& keys_;
  ceqn_draw painter_;
  std::unique_ptr<platform::cairo_canvas> screen_;
  qt_clipboard clipboard_;
  std::int32_t zoom_;
  double ratio_ = 1.0;
  view_key_router key_router_;
  view_clicks clicks_;
  bool drag_source_ = false;
  std::optional<mouse_drag> drag_;
  QTimer blink_timer_;
  QTimer drag_timer_;
  bool reported_modified_ = false;
  bool updating_scroll_bars_ = false;
  bool local_input_open_ = false;
};
