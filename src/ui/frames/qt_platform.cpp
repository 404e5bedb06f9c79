/*
 * Connects the program's message boxes, clipboard and key codes to Qt. Clipboard blocks go out
 * through make_mime_data and come back through clipboard_of_mime, which asks offered_by for the
 * bytes of a MIME type. qt_clipboard gathers a copy in pending_ but reads from the system
 * clipboard, so get() can return what another program put there. Key events are translated
 * separately, by scan code first and by Qt key second.
 */
#include "ui/frames/qt_platform.h"

#include <array>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>

#include "app/clipboard/mime_clipboard.h"
#include "platform/codepage.h"
#include "platform/toolkit_keys.h"
#include "platform/virtual_keys.h"

namespace {

QString from_engine_text(std::string_view text) { return QString::fromStdString(platform::to_utf8(text)); }

std::optional<std::string> offered_by(const QMimeData* data, std::string_view type) {
  const QString name = QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size()));
  // Qt may have no data object to give, and a type may be absent; both count as not offered, which
  // differs from a type offered with zero bytes.
  if (data == nullptr || !data->hasFormat(name)) return std::nullopt;
  const QByteArray bytes = data->data(name);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

struct qt_key_row {
  int qt_key;
  std::int32_t virtual_key;
};

// Keys whose Qt code differs from the virtual-key code. Several Qt keys may share one code: Qt
// reports Shift+Tab as Key_Backtab, and the keypad's Enter apart from Return. Letters and digits
// are handled in virtual_key_of.
constexpr std::array<qt_key_row, 30> qt_key_table = {{
    {Qt::Key_Left, platform::vk_left},
    {Qt::Key_Right, platform::vk_right},
    {Qt::Key_Up, platform::vk_up},
    {Qt::Key_Down, platform::vk_down},
    {Qt::Key_Home, platform::vk_home},
    {Qt::Key_End, platform::vk_end},
    {Qt::Key_PageUp, platform::vk_prior},
    {Qt::Key_PageDown, platform::vk_next},
    {Qt::Key_Tab, platform::vk_tab},
    {Qt::Key_Backtab, platform::vk_tab},
    {Qt::Key_Backspace, platform::vk_back},
    {Qt::Key_Delete, platform::vk_delete},
    {Qt::Key_Insert, platform::vk_insert},
    {Qt::Key_Return, platform::vk_return},
    {Qt::Key_Enter, platform::vk_return},
    {Qt::Key_Escape, platform::vk_escape},
    {Qt::Key_Shift, platform::vk_shift},
    {Qt::Key_Control, platform::vk_control},
    {Qt::Key_Menu, platform::vk_apps},
    {Qt::Key_Semicolon, platform::vk_semicolon},
    {Qt::Key_Equal, platform::vk_equals},
    {Qt::Key_Comma, platform::vk_comma},
    {Qt::Key_Minus, platform::vk_minus},
    {Qt::Key_Period, platform::vk_period},
    {Qt::Key_Slash, platform::vk_slash},
    {Qt::Key_BracketLeft, platform::vk_left_bracket},
    {Qt::Key_BracketRight, platform::vk_right_bracket},
    {Qt::Key_Backslash, platform::vk_backslash},
    {Qt::Key_QuoteLeft, platform::vk_grave},
    {Qt::Key_Apostrophe, platform::vk_apostrophe},
}};

}  // namespace

platform::message_answer qt_prompt::show(std::string_view text, platform::message_buttons buttons,
                                         platform::message_icon icon) {
  // With no active window the parent is null and the box stands alone.
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QStringLiteral("Velmorant"));
  box.setText(from_engine_text(text));
  switch (icon) {
    case platform::message_icon::information: box.setIcon(QMessageBox::Information); break;
    case platform::message_icon::warning: box.setIcon(QMessageBox::Warning); break;
    case platform::message_icon::error: box.setIcon(QMessageBox::Critical); break;
    case platform::message_icon::question: box.setIcon(QMessageBox::Question); break;
    case platform::message_icon::none: break;
  }
  if (buttons == platform::message_buttons::yes_no) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Whatever closes the box other than the Yes button counts as no.
    return box.exec() == QMessageBox::Yes ? platform::message_answer::yes : platform::message_answer::no;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return platform::message_answer::ok;
}

void qt_prompt::beep() { QApplication::beep(); }

// The caller owns the result; qt_clipboard::set passes it on to setMimeData, which takes
// ownership.
QMimeData* make_mime_data(const platform::memory_clipboard& blocks) {
  auto* const data = new QMimeData;
  for (const mime_block& block : mime_blocks_of(blocks)) {
    const QByteArray bytes(block.bytes.data(), static_cast<qsizetype>(block.bytes.size()));
    if (block.type == mime_text) {
      data->setText(QString::fromUtf8(bytes));
    } else {
      data->setData(QString::fromStdString(block.type), bytes);
    }
  }
  return data;
}

void qt_clipboard::clear() {
  // Without this the next set() would publish the previous copy's formats beside its own.
  pending_.clear();
  QGuiApplication::clipboard()->clear();
}

bool qt_clipboard::set(std::string_view format, std::string_view data) {
  pending_.set(format, data);
  // setMimeData replaces the whole clipboard content, so the blocks gathered so far go out again
  // with the new one. After set() with two different formats, the second call has published both.
  QGuiApplication::clipboard()->setMimeData(make_mime_data(pending_));
  return true;
}

std::optional<std::string> qt_clipboard::get(std::string_view format) const {
  const QMimeData* const data = QGuiApplication::clipboard()->mimeData();
  return clipboard_of_mime([data](std::string_view type) { return offered_by(data, type); }).get(format);
}

mime_data_clipboard::mime_data_clipboard(const QMimeData& data)
    : blocks_(clipboard_of_mime([&data](std::string_view type) { return offered_by(&data, type); })) {}

std::int32_t virtual_key_of(const QKeyEvent& event) {
  if (event.nativeScanCode() != 0) {
    // A scan code without a known virtual key yields 0 and falls through to Qt's key code.
    const std::int32_t by_place = platform::virtual_key_from_scan_code(event.nativeScanCode());
    if (by_place != 0) return by_place;
  }
  const int key = event.key();
  // For these ranges Qt's codes equal the virtual-key codes, both being ASCII: Key_A is 65 and
  // Key_0 is 48, returned unchanged.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  for (const qt_key_row& row : qt_key_table) {
    if (row.qt_key == key) return row.virtual_key;
  }
  return 0;
}
