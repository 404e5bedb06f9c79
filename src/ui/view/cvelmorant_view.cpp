/*
 * Shows one equation in a scrollable Qt widget and turns keys, input-method text, mouse actions,
 * drops and print requests into calls on the shared editor. A change to the picture goes through
 * repaint_around: the caret is taken off, the editor is changed, the painter redraws, and the
 * changed parts reach the screen canvas, from which paintEvent copies to the widget. Typed text
 * and handled keys change the editor first and then call refresh_layout, which repaints the same
 * way. The canvas, the editor's view rectangle and its scroll are in device pixels while Qt's
 * events are in logical ones, so ratio_ has to be current before coordinates are converted. The
 * canvas is first made by a resize or paint event, and until then changes run without painting.
 */
#include "ui/view/cvelmorant_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QApplication>
#include <QDrag>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/clipboard/cdata_object_translator.h"
#include "app/view/local_input.h"
#include "app/palettes/palette_category.h"
#include "editing/ceqn_editor.h"
#include "editing/ceqn_export_selection.h"
#include "editing/equation_clipboard_writer.h"
#include "editing/insert_groups.h"
#include "editing/view_keys.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_subtree_flags.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "platform/cairo_canvas.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/virtual_keys.h"
#include "ui/view/qpainter_canvas.h"
#include "ui/dialogs/clocal_input.h"

namespace {

// Dropped text is cut to this many bytes.
constexpr std::size_t dropped_text_limit = 20480;
constexpr int drag_tick_ms = 10;

// The frame as an image that shares the canvas's pixels.
QImage image_of(const platform::cairo_canvas& canvas) {
  // The image does not own these pixels, so it may not be kept once the canvas is replaced in
  // resize_buffers; paintEvent uses it within a single call.
  return QImage(canvas.pixels(), canvas.width(), canvas.height(), canvas.stride(), QImage::Format_RGB32);
}

QString palette_item_type() {
  return QString::fromLatin1(mime_palette_item.data(), static_cast<int>(mime_palette_item.size()));
}

// Rounds up so that the canvas also covers a last, partly used device pixel: 101 logical pixels at
// ratio 1.25 are 126.25, which gives 127.
int device_size(int logical, double ratio) { return static_cast<int>(std::ceil(logical * ratio)); }

// An embedded object's blocks, as another desktop's program offers them under the names of the
// object formats.
platform::memory_clipboard embedded_object_blocks(const QMimeData& data) {
  platform::memory_clipboard blocks;
  for (const char* name : {"Object Descriptor", "Embedded Object", "Embed Source"}) {
    // The object name becomes part of the type, as in application/x-qt-windows-mime;value="Object
    // Descriptor". A block that is not offered is left out, so the result may be empty and callers
    // ask it with has().
    const QString type = QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
    if (!data.hasFormat(type)) continue;
    const QByteArray bytes = data.data(type);
    blocks.set(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return blocks;
}

}  // namespace

// The editor, the fonts and the key state are held by reference and must outlive the view. The
// editor is pointed at this view's clipboard, and the ratio is read before the view rate that is
// computed from it.
CVelmorantView::CVelmorantView(ceqn_editor& editor, platform::freetype_font_engine& fonts,
                               platform::fixed_key_state& keys, std::int32_t zoom, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(editor), fonts_(fonts), keys_(keys), painter_(&editor), zoom_(zoom) {
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Qt no longer clears the background for the viewport, so paintEvent has to cover the whole
  // region it is given, even before there is a canvas.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  setMinimumSize(120, 60);
  editor_.clipboard = &clipboard_;
  ratio_ = device_ratio();
  editor_.set_view_rate(device_view_rate(zoom_, ratio_));
  // The flash time is a full cycle of caret on and off, so half of it is one blink step: 1000 ms
  // gives 500. Times below 200 ms are held at a step of 100.
  blink_timer_.setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
  connect(&blink_timer_, &QTimer::timeout, this, [this] {
    if (screen_ == nullptr) return;
    painter_.blink_caret(*screen_);
    update_damage();
  });
  drag_timer_.setInterval(drag_tick_ms);
  // Ticks keep the selection drag going while the mouse rests, when no move events arrive. The
  // check covers a tick that comes when no drag is under way.
  connect(&drag_timer_, &QTimer::timeout, this, [this] {
    if (drag_) repaint_around([this] { drag_->tick(); });
  });
}

CVelmorantView::~CVelmorantView() {
  // Another owner may have set its own clipboard since, so the pointer is cleared only if it still
  // leads to the member that is about to go.
  if (editor_.clipboard == &clipboard_) editor_.clipboard = nullptr;
}

double CVelmorantView::device_ratio() const { return std::max(1.0, viewport()->devicePixelRatioF()); }

// Values outside min_zoom to max_zoom are clamped, and zoomChanged carries the clamped value, even
// when the zoom is the same as before. The rate changes before the scroll, because the caret's
// place depends on the new size.
void CVelmorantView::set_zoom(std::int32_t zoom) {
  zoom_ = std::clamp(zoom, min_zoom, max_zoom);
  repaint_around([this] {
    editor_.set_view_rate(device_view_rate(zoom_, ratio_));
    editor_.scroll_to_caret();
  });
  emit zoomChanged(zoom_);
}

// Brings the ratio, the view rate and the canvas in line with the viewport. The rate is checked
// before the early return, since a new ratio can matter even when the device size comes out the
// same.
void CVelmorantView::resize_buffers() {
  ratio_ = device_ratio();
  if (editor_.view_rate != device_view_rate(zoom_, ratio_)) editor_.set_view_rate(device_view_rate(zoom_, ratio_));
  const int width = device_size(viewport()->width(), ratio_);
  const int height = device_size(viewport()->height(), ratio_);
  if (screen_ != nullptr && screen_->width() == width && screen_->height() == height) return;
  // The old rectangle is kept before it is overwritten, and the new one is set before the
  // painter's buffers are resized, as that call is given no size. The rectangle leaves out
  // view_margin and is at least 1 by 1, so a tiny window gives no empty or negative size.
  editor_.last_view_rect = editor_.view_rect;
  editor_.view_rect = {0, 0, std::max(1, width - view_margin), std::max(1, height - view_margin)};
  screen_ = std::make_unique<platform::cairo_canvas>(width, height, fonts_);
  if (!painter_.resize_buffers(fonts_)) return;
  editor_.scroll_to_caret();
  painter_.redraw();
  painter_.blit_to_screen(*screen_);
  show_frame();
  update_scroll_bars();
}

// Runs the change at once, so callers can capture locals by reference and read a result such as
// done afterwards. The caret comes off first because the change may move it, and the frame is
// shown before the scroll bars are set from the new layout. Without a canvas the change and its
// signals still happen, but nothing is drawn.
template <typename Change>
void CVelmorantView::repaint_around(Change change) {
  if (screen_ == nullptr) {
    change();
    after_edit();
    return;
  }
  painter_.hide_caret(*screen_);
  change();
  painter_.redraw();
  show_frame();
  update_scroll_bars();
  after_edit();
}

// The caret and the selection show only in the view that has the keyboard.
void CVelmorantView::show_frame() {
  // Needs a canvas, which callers make sure of. The changed parts are copied before the caret goes
  // on, so that the copy cannot cover it.
  painter_.blit_changes(*screen_);
  if (hasFocus()) painter_.show_caret(*screen_);
  update_damage();
}

// Only what the painter wrote on the screen is painted again, in the widget's logical pixels.
void CVelmorantView::update_damage() {
  // Taking the damage hands over what was written since the last call, so a drawing step on the
  // screen canvas should be followed by this method to become visible.
  const platform::canvas_region written = painter_.take_screen_damage();
  QRegion damage;
  for (const platform::rect& r : written.parts()) {
    // The left and top edges round down and the right and bottom edges round up, so a partly
    // touched logical pixel is included. At ratio 1.5, device columns 3 to 10 become left 2 and
    // right 7, a width of 5.
    const int left = static_cast<int>(std::floor(r.left / ratio_));
    const int top = static_cast<int>(std::floor(r.top / ratio_));
    damage += QRect(left, top, static_cast<int>(std::ceil(r.right / ratio_)) - left,
                    static_cast<int>(std::ceil(r.bottom / ratio_)) - top);
  }
  if (!damage.isEmpty()) viewport()->update(damage);
}

void CVelmorantView::update_scroll_bars() {
  const ceq* const root = editor_.root();
  if (root == nullptr || screen_ == nullptr) return;
  // Setting a range can clamp the old value and make Qt call scrollContentsBy. The flag makes that
  // call return at once; otherwise a passing value would overwrite editor_.scroll before it is
  // copied to the bars below.
  updating_scroll_bars_ = true;
  const int width = editor_.view_rect.width();
  const int height = editor_.view_rect.height();
  // The range is what does not fit: content 1000 wide in a view 400 wide gives a maximum of 600
  // plus view_margin, with a page step of 400 and a single step of 20. Content that fits gives 0,
  // which leaves nothing to scroll.
  horizontalScrollBar()->setRange(0, std::max(0, root->box.width() + view_margin - width));
  horizontalScrollBar()->setPageStep(width);
  horizontalScrollBar()->setSingleStep(std::max(1, width / 20));
  verticalScrollBar()->setRange(0, std::max(0, root->box.height() + view_margin - height));
  verticalScrollBar()->setPageStep(height);
  verticalScrollBar()->setSingleStep(std::max(1, height / 20));
  horizontalScrollBar()->setValue(editor_.scroll.x);
  verticalScrollBar()->setValue(editor_.scroll.y);
  updating_scroll_bars_ = false;
}

// modifiedChanged is sent only when the state differs from the one last reported. edited is sent
// on each call, also after scrolling or selecting, so a receiver cannot take it as proof that the
// equation changed.
void CVelmorantView::after_edit() {
  const bool modified = editor_.modified != 0;
  if (modified != reported_modified_) {
    reported_modified_ = modified;
    emit modifiedChanged(modified);
  }
  emit edited();
}

// Opens a paint sequence that goes on with redraw and closes with end_paint. After false there is
// no canvas, and end_paint must not be called, because it draws on the canvas without a check.
bool CVelmorantView::begin_paint() {
  if (screen_ == nullptr) return false;
  painter_.hide_caret(*screen_);
  return true;
}

void CVelmorantView::redraw() { painter_.redraw(); }

void CVelmorantView::end_paint() {
  show_frame();
  after_edit();
}

// The sizes passed in are ignored; the bars are worked out from the root's box and the view
// rectangle instead.
void CVelmorantView::set_scroll_sizes(std::int32_t, std::int32_t) { update_scroll_bars(); }

// Moves the scroll and the bars without repainting: the guard in update_scroll_bars also keeps
// scrollContentsBy from doing it, so the picture follows with the next redraw.
void CVelmorantView::set_scroll_position(std::int32_t x, std::int32_t y) {
  editor_.scroll = {x, y};
  update_scroll_bars();
}

// Lays out the whole equation again, whereas refresh_layout only updates the layout. The flags are
// changed over the full tree before the relayout, and the caret rectangle and goal column come
// after it, since their old values belong to the former positions.
void CVelmorantView::refresh() {
  if (editor_.root() == nullptr) return;
  repaint_around([this] {
    ceq_set_subtree_flags(editor_.root(), 0x4000, true);
    ceq_set_subtree_flags(editor_.root(), 0xA000, false);
    editor_.relayout(editor_.root());
    editor_.update_caret_rect();
    editor_.update_goal_column();
  });
}

// Finishes an edit by updating the layout and then bringing the caret into view. As it repaints on
// its own, a command that edits inside repaint_around and then calls this sends edited twice.
void CVelmorantView::refresh_layout() {
  repaint_around([this] {
    if (editor_.root() != nullptr) editor_.update_layout(editor_.root());
    editor_.scroll_to_caret();
  });
}

void CVelmorantView::paintEvent(QPaintEvent* event) {
  // A window moved to a screen with another ratio may get no resize event, so the ratio is
  // compared here too.
  if (screen_ == nullptr || device_ratio() != ratio_) resize_buffers();
  QPainter painter(viewport());
  if (screen_ == nullptr) {
    painter.fillRect(viewport()->rect(), Qt::white);
    return;
  }
  QImage image = image_of(*screen_);
  image.setDevicePixelRatio(ratio_);
  for (const QRect& r : event->region()) {
    // The target is in logical pixels and the source in canvas pixels: at ratio 2, a region at 10,
    // 20 of size 30 x 40 reads from 20, 40 with size 60 x 80.
    painter.drawImage(r, image, QRectF(r.left() * ratio_, r.top() * ratio_, r.width() * ratio_, r.height() * ratio_));
  }
}

void CVelmorantView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  resize_buffers();
}

// Answers a scroll bar moved by the user. The distances are ignored and both bars are read
// instead, and the frame is drawn anew rather than shifted.
void CVelmorantView::scrollContentsBy(int, int) {
  if (updating_scroll_bars_) return;
  const mypoint target{horizontalScrollBar()->value(), verticalScrollBar()->value()};
  if (target == editor_.scroll) return;
  repaint_around([this, target] {
    editor_.scroll = target;
    if (editor_.root() != nullptr) editor_.update_layout(editor_.root());
  });
}

bool CVelmorantView::event(QEvent* event) {
  // Tab and Shift+Tab step through the equation's slots: the widgets' focus chain never sees
  // them while the view has the keyboard (Ctrl+Tab still goes to the document windows).
  if (event->type() == QEvent::KeyPress) {
    auto* const key = static_cast<QKeyEvent*>(event);
    // Shift is not tested, because Qt reports Shift+Tab as Key_Backtab and both directions belong
    // to the slots.
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      keyPressEvent(key);
      return true;
    }
  }
  // Ctrl and Alt keys come to the view before the window's shortcuts: the editor's key tables
  // (Ctrl+T, Ctrl+F, Ctrl+Z, ...) and the view's own commands take them first.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* const key = static_cast<QKeyEvent*>(event);
    if (view_takes_shortcut(key->key(), (key->modifiers() & Qt::ControlModifier) != 0,
                            (key->modifiers() & Qt::AltModifier) != 0)) {
      // Accepting the override makes Qt deliver the key as a normal key press instead of firing
      // the shortcut, so it arrives in keyPressEvent.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

// Rebuilds the key state from the event's modifiers, so a key whose release went to another window
// does not stay down. The application key is no Qt modifier and is asked of the router, which
// therefore has to see the event first.
void CVelmorantView::hold_keys(Qt::KeyboardModifiers modifiers) {
  keys_.release_all();
  if ((modifiers & Qt::ShiftModifier) != 0) keys_.press(platform::vk_shift);
  if ((modifiers & Qt::ControlModifier) != 0) keys_.press(platform::vk_control);
  if ((modifiers & Qt::AltModifier) != 0) {
    keys_.press(platform::vk_menu);
    keys_.press(platform::vk_lmenu);
  }
  if (key_router_.application_key_held()) keys_.press(platform::vk_apps);
}

// False means that the editor has no action for the key, and the caller then types the key's text
// instead.
bool CVelmorantView::run_view_key(QKeyEvent&, std::int32_t virtual_key) {
  const view_key_result result = press_view_key(editor_, virtual_key);
  if (result == view_key_result::unknown) return false;
  refresh_layout();
  return true;
}

void CVelmorantView::type_text(const QString& text, bool shift, bool ctrl_or_alt) {
  bool typed = false;
  for (const QChar unit : text) {
    const char32_t character = unit.unicode();
    switch (typed_char_action(character, shift, ctrl_or_alt, editor_.caret_node != nullptr)) {
      // This continue belongs to the loop, so a dropped character does not count as typed, and
      // text made only of such characters causes no repaint.
      case char_action::drop: continue;
      case char_action::superscript: editor_.insert_template(template_group_sbspscript, 0); break;
      case char_action::subscript: editor_.insert_template(template_group_sbspscript, 1); break;
      case char_action::type:
        // Control characters are not typed: a carriage return, 0x0D, is below 0x20 and is skipped.
        if (character < 0x20) continue;
        editor_.type_char(static_cast<std::uint16_t>(character), shift);
        break;
    }
    typed = true;
  }
  if (typed) refresh_layout();
}

void CVelmorantView::keyPressEvent(QKeyEvent* event) {
  const std::int32_t key = virtual_key_of(*event);
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  const view_key_action action =
      key_router_.press({key, shift, ctrl, alt}, platform::current_services().state.application_key);
  hold_keys(event->modifiers());
  event->accept();
  // This signal comes in addition to the route below, not in place of it.
  if (action.palette_key) emit paletteKeyPressed(key);
  switch (action.route) {
    case view_key_route::none: return;
    case view_key_route::command: emit commandKeyPressed(action.command); return;
    case view_key_route::view_command:
      switch (action.view) {
        case view_command::copy: copy(); return;
        case view_command::cut: cut(); return;
        case view_command::paste: paste(); return;
        case view_command::refresh: refresh(); return;
        default: emit commandRequested(action.view); return;
      }
    case view_key_route::paste:
      // Pastes with the paste_options the editor holds at this moment, while paste() clears them
      // first.
      repaint_around([this] { editor_.paste(); });
      refresh_layout();
      return;
    case view_key_route::edit:
      // A key without a virtual key code, 0, goes straight to typing. Otherwise the editor's key
      // actions come first, so a key that they handle does not also type its text.
      if (key != 0 && run_view_key(*event, key)) return;
      type_text(event->text(), shift, ctrl || alt);
      return;
  }
}

void CVelmorantView::keyReleaseEvent(QKeyEvent* event) {
  if (key_router_.release(virtual_key_of(*event))) emit paletteKeyReleased();
  hold_keys(event->modifiers());
  QAbstractScrollArea::keyReleaseEvent(event);
}

void CVelmorantView::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  if (!committed.isEmpty()) {
    // A modifier held while composing must not count as held for the finished text.
    keys_.release_all();
    type_input_text(committed.toStdString());
  }
  // Out of the event, so that the input method has finished with the view when the box opens.
  if (!local_input_open_ && opens_local_input(event->preeditString().toStdString())) {
    // Set before the call is queued, so that further composition events do not queue a second box.
    local_input_open_ = true;
    QMetaObject::invokeMethod(this, [this] { run_local_input(); }, Qt::QueuedConnection);
  }
  event->accept();
}

// Types the text step by step, with line breaks as returns in the equation, and updates the layout
// once at the end rather than for each character. Text without steps leaves the view alone.
void CVelmorantView::type_input_text(const std::string& utf8) {
  const std::vector<input_step> steps = input_method_steps(utf8);
  for (const input_step& step : steps) {
    if (step.line_break) {
      editor_.insert_return();
    } else {
      editor_.type_char(step.character, false);
    }
  }
  if (!steps.empty()) refresh_layout();
}

void CVelmorantView::run_local_input() {
  CLocalInput dialog(this);
  if (dialog.exec() == QDialog::Accepted) type_input_text(dialog.text().toStdString());
  // The composition is over either way: the next key reaches the view as a plain key.
  QGuiApplication::inputMethod()->reset();
  // Cleared only after the reset, so that composition events during the dialog or the reset do not
  // open another box.
  local_input_open_ = false;
}

QVariant CVelmorantView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
    const double ratio = ratio_;
    // Turns the caret's place in the equation into a place in the widget: the scroll is taken off,
    // the margin added and the sum divided by the ratio. With left 100, caret_x 20 and scroll 40,
    // x is 80 plus view_margin before the division. The input method can put its window there.
    const int x = editor_.caret_box_rect.left + editor_.caret_x - editor_.scroll.x + view_margin;
    const int y = editor_.caret_box_rect.top - editor_.scroll.y + view_margin;
    return QRectF(x / ratio, y / ratio, 1, editor_.caret_box_rect.height() / ratio).toRect();
  }
  if (query == Qt::ImEnabled) return true;
  return QAbstractScrollArea::inputMethodQuery(query);
}

void CVelmorantView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  hold_keys(event->modifiers());
  const mypoint point = view_point_from_window(event->position().x(), event->position().y(), ratio_);
  // The selection region is compared in canvas coordinates, so the margin is added back to the
  // point.
  const platform::point device{point.x + view_margin, point.y + view_margin};
  const bool in_selection =
      editor_.has_selection != 0 && editor_.selection_region != nullptr && editor_.selection_region->contains(device);
  switch (clicks_.press(point, (event->modifiers() & Qt::ShiftModifier) != 0, in_selection)) {
    case view_clicks::press_action::extend:
      repaint_around([this, point] { press_view_button(editor_, point); });
      return;
    // A press inside the selection may begin a drag of it, so the caret stays until a move starts
    // the drag or the release turns out to be a click.
    case view_clicks::press_action::wait_for_drag: return;
    case view_clicks::press_action::start_selecting:
      repaint_around([this, point] { press_view_button(editor_, point); });
      editor_.palette_key_state = 0;
      // Later moves and timer ticks extend the selection through this object, so it is created
      // only after the press has set the starting caret.
      drag_.emplace(editor_, point);
      drag_timer_.start();
      return;
  }
}

void CVelmorantView::mouseMoveEvent(QMouseEvent* event) {
  const mypoint point = view_point_from_window(event->position().x(), event->position().y(), ratio_);
  switch (clicks_.move(point, (event->buttons() & Qt::LeftButton) != 0)) {
    case view_clicks::move_action::none: return;
    case view_clicks::move_action::start_drag: start_drag(); return;
    case view_clicks::move_action::select_to:
      if (drag_) repaint_around([this, point] { drag_->move(point); });
      return;
  }
}

void CVelmorantView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  const view_clicks::release_action action = clicks_.release();
  // Set for a press that waited for a drag which never came; the caret is placed only now.
  if (action.click) {
    const mypoint point = *action.click;
    repaint_around([this, point] { press_view_button(editor_, point); });
  }
  if (action.select_box_content) {
    repaint_around([this] { editor_.select_box_content(); });
    return;
  }
  drag_timer_.stop();
  drag_.reset();
  editor_.update_format_state();
}

void CVelmorantView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const mypoint point = view_point_from_window(event->position().x(), event->position().y(), ratio_);
  // clicks_ decides whether the caret moves to the point before the run around it is selected; if
  // not, the run at the present caret is taken.
  const bool place_caret = clicks_.double_click();
  repaint_around([this, point, place_caret] {
    // click_at wants a point in the whole equation, so the scroll is added: 30 in the view with a
    // scroll of 200 is 230.
    if (place_caret) editor_.click_at({point.x + editor_.scroll.x, point.y + editor_.scroll.y});
    editor_.select_run_at_caret();
  });
  editor_.double_click_state = true;
}

void CVelmorantView::wheelEvent(QWheelEvent* event) {
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    const int delta = event->angleDelta().y();
    if (delta != 0) {
      // No value means that the zoom stays as it is. The event is accepted even then, so a
      // Ctrl+wheel turn does not scroll the view.
      if (const std::optional<std::int32_t> next = wheel_zoom(zoom_, delta, (event->modifiers() & Qt::ShiftModifier) != 0)) {
        set_zoom(*next);
      }
    }
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void CVelmorantView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  if (screen_ != nullptr) {
    // The full frame is copied again because show_frame leaves out the caret and selection while
    // the view lacks the keyboard.
    painter_.blit_to_screen(*screen_);
    painter_.show_caret(*screen_);
    update_damage();
  }
  blink_timer_.start();
}

void CVelmorantView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_timer_.stop();
  // The releases of keys held now will go to another widget, so the key state and the router are
  // reset here.
  keys_.release_all();
  key_router_.focus_lost();
  if (screen_ != nullptr) {
    painter_.hide_caret(*screen_);
    update_damage();
  }
}

// Without a selection it returns false silently; the message appears only when the editor fails to
// copy.
bool CVelmorantView::copy() {
  if (editor_.has_selection == 0) return false;
  if (editor_.copy()) return true;
  platform::show_message_box("Could not register Velmorant equation to the Clipboard.");
  return false;
}

bool CVelmorantView::cut() {
  if (editor_.has_selection == 0) return false;
  bool done = false;
  repaint_around([this, &done] { done = editor_.cut(); });
  refresh_layout();
  return done;
}

bool CVelmorantView::paste() {
  // Clears text left over from another paste, so that the clipboard's content is what goes in.
  editor_.paste_options = paste_parameters{};
  bool done = false;
  repaint_around([this, &done] { done = editor_.paste(); });
  refresh_layout();
  return done;
}

bool CVelmorantView::undo() {
  bool done = false;
  repaint_around([this, &done] { done = editor_.undo(); });
  refresh_layout();
  return done;
}

bool CVelmorantView::redo() {
  bool done = false;
  repaint_around([this, &done] { done = editor_.redo(); });
  refresh_layout();
  return done;
}

// Unlike the edits above, it does not call refresh_layout: the equation stays the same and the
// view does not scroll to the caret.
bool CVelmorantView::select_all() {
  bool done = false;
  repaint_around([this, &done] { done = editor_.select_all(); });
  return done;
}

// Offers the selection in the program's own format. The blocks are written to a clipboard in
// memory, so the system clipboard keeps its content. An empty or unwritable selection starts no
// drag.
void CVelmorantView::start_drag() {
  ceqn_export_mgr writer;
  mystring text;
  if (!write_selection(writer, editor_, text) || text.view().empty()) return;
  platform::memory_clipboard blocks;
  if (!copy_equation_to_clipboard(blocks, text.view(), copy_own_format)) return;
  auto* const drag = new QDrag(this);
  drag->setMimeData(make_mime_data(blocks));
  // exec runs until the drop is over, and meanwhile this flag makes the view's own drag handlers
  // refuse the drag. Only copying is offered, so the selection is not removed.
  drag_source_ = true;
  drag->exec(Qt::CopyAction);
  drag_source_ = false;
}

void CVelmorantView::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* const data = event->mimeData();
  // Files go to the frame, which opens them; a drag from this same view is refused.
  if (drag_source_ || data == nullptr || data->hasUrls()) {
    event->ignore();
    return;
  }
  const mime_data_clipboard offered(*data);
  if (data->hasFormat(palette_item_type()) || offered.has("CF_VELMORANT") || offered.has("image/png") || offered.has(platform::clipboard_text) ||
      embedded_object_blocks(*data).has("Object Descriptor")) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CVelmorantView::dragMoveEvent(QDragMoveEvent* event) {
  if (drag_source_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void CVelmorantView::dropEvent(QDropEvent* event) {
  if (drag_source_ || event->mimeData() == nullptr) {
    event->ignore();
    return;
  }
  if (drop_data(*event->mimeData(), event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

bool CVelmorantView::insert_palette_item(const palette_item& item) {
  bool done = false;
  repaint_around([&] {
    // A kind other than palette_kind_template is inserted as a symbol.
    done = item.kind == palette_kind_template ? editor_.insert_template(item.group, item.item)
                                              : editor_.insert_symbol(item.group, item.item);
  });
  refresh_layout();
  return done;
}

// Tries the forms in a fixed order: a palette item, an embedded object, the program's own format
// or a PNG image, and last plain text. The caret is first set where the drop landed, so the
// content goes in there.
bool CVelmorantView::drop_data(const QMimeData& data, QPoint position) {
  if (data.hasFormat(palette_item_type())) {
    const QByteArray record = data.data(palette_item_type());
    const std::optional<palette_item> item =
        unpack_palette_item(std::string_view(record.constData(), static_cast<std::size_t>(record.size())));
    // A record that cannot be unpacked is refused before the caret moves.
    if (!item) return false;
    const mypoint point = view_point_from_window(position.x(), position.y(), ratio_);
    repaint_around([&] { editor_.click_at({point.x + editor_.scroll.x, point.y + editor_.scroll.y}); });
    const bool done = insert_palette_item(*item);
    setFocus();
    return done;
  }
  mime_data_clipboard offered(data);
  std::string object_text;
  const platform::memory_clipboard object = embedded_object_blocks(data);
  const bool from_object = CDataObjectTranslator().Translate(&object, object_text) == 1;
  const mypoint point = view_point_from_window(position.x(), position.y(), ratio_);
  bool done = false;
  repaint_around([&] {
    keys_.release_all();
    editor_.click_at({point.x + editor_.scroll.x, point.y + editor_.scroll.y});
    editor_.paste_options = paste_parameters{};
    if (from_object) {
      editor_.paste_options.has_document_text = true;
      editor_.paste_options.document_text.assign_bytes(object_text.data(), object_text.size());
    } else if (!offered.has("CF_VELMORANT") && !offered.has("image/png")) {
      const std::optional<std::string> text = offered.get(platform::clipboard_unicode_text);
      // Leaves only the lambda: done stays false and the editor's clipboard has not been exchanged
      // yet, but the caret has already moved to the drop point.
      if (!text) return;
      editor_.paste_options.has_dropped_text = true;
      editor_.paste_options.dropped_text.assign_bytes(text->data(), std::min(text->size(), dropped_text_limit));
    }
    platform::clipboard* const system = editor_.clipboard;
    // For this one paste the editor reads the dropped data as its clipboard. The old pointer is
    // put back right after, because offered is a local object.
    editor_.clipboard = &offered;
    done = editor_.paste();
    editor_.clipboard = system;
    // The paste route in keyPressEvent uses the options as they stand, so dropped text left here
    // would be pasted again by a later key.
    editor_.paste_options = paste_parameters{};
  });
  refresh_layout();
  setFocus();
  return done;
}

// Lays the equation out at the printer's rate, draws it page by page and then restores the
// screen's rate. An inactive painter returns false before anything is changed; an empty equation
// also gives false, but after the view has been restored.
bool CVelmorantView::print(QPrinter& printer) {
  QPainter page(&printer);
  if (!page.isActive()) return false;
  const int dpi_x = printer.logicalDpiX();
  const int dpi_y = printer.logicalDpiY();
  const int page_height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  const std::uint32_t saved_rate = editor_.view_rate;
  bool printed = false;
  {
    hide_controls_scope hidden(editor_);
    editor_.set_view_rate(print_view_rate(dpi_x));
    const ceq* const root = editor_.root();
    // The box is read after the rate is set, so it is measured for the printer and not for the
    // screen.
    if (root != nullptr && root->box.width() > 0 && root->box.height() > 0) {
      const std::int32_t width = root->box.width();
      // The layout uses the horizontal resolution for both directions, so the height is converted
      // for printers whose vertical resolution differs. Pages are counted from this converted
      // height.
      const std::int32_t height = printed_height(root->box.height(), dpi_x, dpi_y);
      // Drawn on the printer's own painter, so lines stay lines and glyphs stay text.
      qpainter_canvas canvas(page, fonts_);
      ceqn_draw drawer(&editor_);
      const int pages = print_page_count(height, page_height);
      for (int number = 1; number <= pages; ++number) {
        // The painter has already opened the first page, so a new one is started only from the
        // second on.
        if (number > 1) printer.newPage();
        page.save();
        page.translate(0, print_page_offset(number, page_height));
        // Coming after the translate, the scale leaves the page offset in printer pixels. For a
        // box 1200 high and a printed height of 600, the factor is 0.5. The whole equation is
        // drawn for each page, and the offset decides which strip falls on the paper.
        page.scale(1.0, static_cast<double>(height) / root->box.height());
        drawer.draw_equation(canvas, {0, 0, width, root->box.height()});
        page.restore();
      }
      printed = true;
    }
  }
  // Restored after the scope that hides the controls has ended. refresh then lays out again, since
  // the boxes still have their printed sizes.
  editor_.set_view_rate(saved_rate);
  refresh();
  return printed;
}
