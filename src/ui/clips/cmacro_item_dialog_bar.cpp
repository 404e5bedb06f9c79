/*
 * Shows one folder's clips as a grid of thumbnails inside a dock with a folder list, a count and a
 * sort button. Every clip, whether read from disk or dropped, passes through AddClip, which parses
 * the text, draws its picture and only then enters it in the grid and the file records. The clip's
 * name ties together the grid entry, the thumbnail map and the file, so rename and delete change
 * the file first and the other two after it succeeds. Mouse, menu and drag handlers act on the
 * grid's selection. Layout changes go through relayout, and signals keep the dock's labels
 * current.
 */
#include "ui/clips/cmacro_item_dialog_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/clips/clip_folder_files.h"
#include "app/clips/confirm_delete.h"
#include "app/document/cvelmorant_doc.h"
#include "editing/ceqn_document_file.h"
#include "editing/equation_clipboard_writer.h"
#include "pictures/raster/image_render.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/user_data_folders.h"
#include "ui/frames/cchild_frame.h"
#include "ui/clips/cmacro_item_folder_dialog.h"
#include "ui/view/cvelmorant_view.h"
#include "ui/palettes/qt_geometry.h"
#include "ui/frames/qt_platform.h"

namespace {

constexpr const char* own_format = "CF_VELMORANT";
constexpr int scroll_bar_width = 16;
// Thumbnails are drawn at three times the actual size, then fitted.
constexpr std::uint32_t thumbnail_rate = 300;

// The sheet of paper every thumbnail is drawn on, with a folded corner.
QImage paper() {
  // The alpha format keeps the area outside the outline transparent, so the cut corner shows
  // whatever lies behind the sheet.
  QImage sheet(clip_grid::thumbnail_width, clip_grid::thumbnail_height, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  QPainter painter(&sheet);
  const QPolygon outline({QPoint(4, 2), QPoint(93, 2), QPoint(105, 14), QPoint(105, 82), QPoint(4, 82)});
  painter.setPen(QColor(150, 150, 150));
  painter.setBrush(Qt::white);
  painter.drawPolygon(outline);
  painter.setBrush(QColor(225, 225, 225));
  // The fold fills the inner side of the cut that runs from (93, 2) to (105, 14), so the grey
  // triangle meets the outline's slanted edge exactly.
  painter.drawPolygon(QPolygon({QPoint(93, 2), QPoint(93, 14), QPoint(105, 14)}));
  return sheet;
}

// The clip's picture: the equation drawn by the program's renderer, fitted onto the paper.
std::optional<QImage> make_thumbnail(ceqn_editor& editor, platform::freetype_font_engine* fonts) {
  if (fonts == nullptr) return std::nullopt;
  CDibImage image;
  std::string error;
  if (!draw_equation_image(editor, *fonts, thumbnail_rate, image, error)) return std::nullopt;
  QImage drawn(image.width(), image.height(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t bgr = image.pixel_color(x, y);
      // The source pixel holds red in its lowest byte and qRgb wants red first, so 0x0000FF
      // becomes (255, 0, 0).
      drawn.setPixel(x, y, qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)));
    }
  }
  const thumbnail_place place = fit_thumbnail(0, 0, drawn.width(), drawn.height());
  QImage sheet = paper();
  QPainter painter(&sheet);
  // Multiplying lets the white background of the drawing take on the paper's colour while black
  // ink stays black, so the equation does not cover the sheet with a white box.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  // A very long or flat equation can shrink to nothing in one direction; the minimum of one pixel
  // keeps the scaled image from being empty.
  painter.drawImage(QRect(place.x, place.y, std::max(place.width, 1), std::max(place.height, 1)),
                    drawn.scaled(std::max(place.width, 1), std::max(place.height, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return sheet;
}

// Data with URLs is refused even when it also carries the program's own format, so files dragged
// in are never taken for an equation. All three drag handlers that look at data share this test.
bool offers_equation(const QMimeData* data) {
  return data != nullptr && !data->hasUrls() && mime_data_clipboard(*data).has(own_format);
}

}  // namespace

// The scroll bar and the rename field must exist before SwitchFolder runs at the end, because it
// hides the field and its layout pass positions the bar.
CMacroPalette::CMacroPalette(clip_bar_context context, QWidget* parent) : QWidget(parent), context_(std::move(context)) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::ClickFocus);
  QFont name_font(QStringLiteral("Arial"));
  name_font.setPointSize(8);
  setFont(name_font);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  connect(scroll_, &QScrollBar::actionTriggered, this, [this] {
    // This signal comes before the bar's value is updated, so the new row is read from the slider
    // position. relayout then writes the accepted row back to the bar.
    grid_.set_first_row(scroll_->sliderPosition());
    // Moving the focus here makes the field report editingFinished, which ends the rename before
    // its cell scrolls away beneath it.
    if (renaming_) setFocus();
    relayout();
  });
  rename_ = new QLineEdit(this);
  rename_->setMaxLength(64);
  rename_->setFont(name_font);
  rename_->hide();
  rename_->installEventFilter(this);
  // The field reports this both on Enter and when it loses focus, so clicking elsewhere commits
  // the name just as Enter does.
  connect(rename_, &QLineEdit::editingFinished, this, [this] { EndRename(); });
  SwitchFolder({});
}

// Closing the grid counts as leaving the folder, so the clip order is written here too.
CMacroPalette::~CMacroPalette() { UnloadClips(); }

// The column for the scroll bar is left out: a widget 180 pixels wide has 164 for clips, and one
// narrower than 16 has none.
int CMacroPalette::grid_width() const { return std::max(width() - scroll_bar_width, 0); }

void CMacroPalette::SwitchFolder(const std::string& subfolder) {
  // This must run while files_ still points to the old folder, since the list of names is written
  // there.
  UnloadClips();
  subfolder_ = subfolder;
  // Cleared before the field is hidden, because hiding can fire editingFinished, and EndRename
  // would otherwise try to commit a name typed for a clip of the old folder.
  renaming_ = false;
  rename_->hide();
  button_down_ = false;
  own_drag_ = false;
  dragged_.reset();
  LoadFolder();
}

// Expects a grid already emptied by UnloadClips, since it only adds.
void CMacroPalette::LoadFolder() {
  const std::optional<std::filesystem::path> folder = platform::get_clips_folder(subfolder_);
  // Without a folder the path is empty. AddClip then refuses every clip and UnloadClips writes no
  // list, so the grid stays empty until another folder is chosen.
  files_ = clip_folder_files(folder.value_or(std::filesystem::path()));
  if (!folder) {
    update();
    return;
  }
  const clip_folder_contents contents = load_clip_folder(*folder);
  for (const loaded_clip& clip : contents.clips) {
    files_.add_found(clip.name, clip.file);
    // No drop point is given, so the clips keep the order in which the folder's contents list
    // them.
    AddClip(clip.text, &clip.name, std::nullopt);
  }
  grid_.set_first_row(0);
  // The first clip starts out selected; an empty folder has no selection, which the commands check
  // for before using it.
  grid_.set_selection(grid_.count() > 0 ? std::optional<std::size_t>(0) : std::nullopt);
  if (!contents.damaged.empty()) {
    std::string names;
    for (const std::filesystem::path& file : contents.damaged) names += "\n" + file.filename().string();
    platform::show_message_box("These clip files are damaged and were skipped:" + names);
  }
  relayout();
  emit countChanged();
  emit sortChanged();
}

// Writes the names in their present grid order and then drops the clips, pictures and file
// records. The names must be collected before the grid is cleared. The folder itself is kept, so
// folder() still answers afterwards.
void CMacroPalette::UnloadClips() {
  if (!files_.folder().empty()) {
    std::vector<std::string> names;
    for (const clip_grid::clip& clip : grid_.clips()) names.push_back(clip.name);
    write_clip_list(files_.folder(), names);
  }
  grid_.clear();
  thumbnails_.clear();
  files_ = clip_folder_files(files_.folder());
}

// The pointer refers to the map's own image and stays valid until that name is erased or the clips
// are unloaded.
const QImage* CMacroPalette::thumbnail(const std::string& name) const {
  const auto it = thumbnails_.find(name);
  return it != thumbnails_.end() ? &it->second : nullptr;
}

// Each check that can fail comes before the first change, so a rejected clip leaves no picture or
// grid entry behind. A null name asks for a fresh one built on new_clip_base, and if none can be
// made nothing is added.
void CMacroPalette::AddClip(std::string_view text, const std::string* name, std::optional<QPoint> drop_point) {
  const std::unique_ptr<ceqn_editor> editor = load_document_text(text);
  if (editor == nullptr || files_.folder().empty()) return;
  std::optional<std::string> clip_name;
  if (name != nullptr) {
    clip_name = *name;
  } else {
    clip_name = make_clip_name(files_.folder(), new_clip_base);
  }
  if (!clip_name) return;
  const std::optional<QImage> picture = make_thumbnail(*editor, context_.fonts);
  if (!picture) return;
  // Pictures are found by name alone, so two clips of one grid must not share a name: the second
  // would replace the first one's picture.
  thumbnails_[*clip_name] = *picture;
  std::optional<std::pair<int, int>> point;
  if (drop_point) point = std::pair{drop_point->x(), drop_point->y()};
  grid_.add({*clip_name, std::string(text)}, point);
  files_.add_new(*clip_name, text);
  relayout();
  emit countChanged();
}

// Call this after any change to the size, the number of clips or the first row. The grid is laid
// out first because the bar's range and page come from the resulting lines and rows.
void CMacroPalette::relayout() {
  scroll_->setGeometry(width() - scroll_bar_width, 0, scroll_bar_width, height());
  grid_.layout(grid_width(), height());
  // Blocked so that writing the range and value back to the bar sends out no signals of its own.
  const QSignalBlocker blocker(scroll_);
  // With 10 lines and 4 rows the range is 0 to 7; with 3 lines and 4 rows it is 0 to 0. The range
  // is set before the value, which the bar would otherwise clamp to the old limits.
  scroll_->setRange(0, std::max(grid_.lines() - grid_.rows() + 1, 0));
  scroll_->setPageStep(std::max(grid_.rows(), 1));
  scroll_->setValue(grid_.first_row());
  update();
}

void CMacroPalette::resizeEvent(QResizeEvent*) { relayout(); }

void CMacroPalette::paintEvent(QPaintEvent*) {
  grid_.layout(grid_width(), height());
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, grid_width(), height()), Qt::white);
  std::optional<myrect> last_cell;
  for (std::size_t j = 0; j < grid_.visible_cells(); ++j) {
    const std::size_t index = static_cast<std::size_t>(grid_.first_index()) + j;
    // The last page can have more cells than clips are left, so painting stops at the end of the
    // list.
    if (index >= grid_.count()) break;
    const myrect cell = *grid_.cell_of(index);
    last_cell = cell;
    const clip_grid::clip& clip = grid_.clips()[index];
    if (const QImage* picture = thumbnail(clip.name)) painter.drawImage(cell.left + 2, cell.top + 2, *picture);
    const QFontMetrics metrics(font());
    // The name is measured with the widget's own font, the one it is drawn with, so the shortened
    // text matches the width it really takes.
    const std::string shown = fit_clip_name(clip.name, clip_grid::name_width, [&metrics](std::string_view part) {
      return metrics.horizontalAdvance(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
    });
    painter.setPen(Qt::black);
    painter.drawText(to_qrect(clip_grid::name_box(cell)), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(shown));
    if (grid_.selected() == index) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(to_qrect(cell).adjusted(1, 1, -1, -1));
    }
    // The insertion mark is a bar on the left edge of the clip that a drop would go before.
    if (grid_.marker() == index) painter.fillRect(cell.left - 1, cell.top - 1, 4, cell.bottom - cell.top + 3, Qt::black);
  }
  // A marker equal to the count means a drop behind the last clip. No cell has that index, so the
  // bar is drawn at the right edge of the last cell painted.
  if (last_cell && grid_.marker() == grid_.count() && grid_.count() > 0) {
    painter.fillRect(last_cell->right - 2, last_cell->top - 1, 4, last_cell->bottom - last_cell->top + 3, Qt::black);
  }
  painter.setPen(QPen(QColor(77, 77, 77), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(1, 1, grid_width() - 2, height() - 2));
}

void CMacroPalette::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) setFocus();
  if (event->button() != Qt::LeftButton) return;
  button_down_ = true;
  button_down_at_ = event->position().toPoint();
  // The rename must end before the selection changes, because CommitRename gives the new name to
  // whichever clip is selected at that moment.
  if (renaming_) setFocus();
  if (const std::optional<std::size_t> hit = grid_.hit_test(button_down_at_.x(), button_down_at_.y())) {
    grid_.set_selection(hit);
    update();
  }
}

void CMacroPalette::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (renaming_ || !button_down_ || (event->buttons() & Qt::LeftButton) == 0 || !grid_.selection_usable()) return;
  // Small hand movements during a click must not start a drag. The distance is horizontal plus
  // vertical, so 6 right and 5 down count as 11.
  if ((point - button_down_at_).manhattanLength() < QApplication::startDragDistance()) return;
  const std::optional<myrect> cell = grid_.cell_of(*grid_.selected());
  // A press beside the clips leaves the old selection in place, so the press point must lie in the
  // selected cell or that clip would be dragged from empty space. A drag also needs an open
  // document window.
  if (!cell || !to_qrect(*cell).contains(button_down_at_) || context_.active_child() == nullptr) return;
  start_drag();
}

// Returns null for an index past the end or when the text cannot be converted. Otherwise the
// caller owns the result; start_drag hands it on to the QDrag.
QMimeData* CMacroPalette::DragData(std::size_t index) const {
  platform::memory_clipboard blocks;
  if (index >= grid_.count() || !copy_equation_to_clipboard(blocks, grid_.clips()[index].text, copy_own_format)) return nullptr;
  return make_mime_data(blocks);
}

void CMacroPalette::start_drag() {
  const std::size_t index = *grid_.selected();
  QMimeData* const data = DragData(index);
  if (data == nullptr) return;
  // exec runs until the drop is over, and a drop on this grid reaches dropEvent during that time.
  // Both members must therefore be set before it and cleared after it, so that the drop is treated
  // as a move and later foreign drops are not.
  dragged_ = index;
  own_drag_ = true;
  auto* const drag = new QDrag(this);
  drag->setMimeData(data);
  if (const QImage* picture = thumbnail(grid_.clips()[index].name)) drag->setPixmap(QPixmap::fromImage(*picture));
  drag->exec(Qt::CopyAction);
  own_drag_ = false;
  // The drag swallows the button's release, so mouseReleaseEvent cannot be relied on to clear
  // this.
  button_down_ = false;
  dragged_.reset();
  grid_.clear_marker();
  update();
}

void CMacroPalette::mouseReleaseEvent(QMouseEvent*) { button_down_ = false; }

void CMacroPalette::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!grid_.selected()) return;
  const std::optional<myrect> cell = grid_.cell_of(*grid_.selected());
  // The first click of the pair has already selected the clip beneath it. The test keeps a double
  // click on empty space from inserting the clip selected earlier.
  if (cell && to_qrect(*cell).contains(event->position().toPoint())) OnInsertEquation();
}

void CMacroPalette::wheelEvent(QWheelEvent* event) {
  // Taking the focus ends an open rename, whose field would otherwise stay put while the clips
  // move under it.
  setFocus();
  const int delta = event->angleDelta().y();
  if (delta == 120) ScrollLines(1);
  if (delta == -120) ScrollLines(-1);
  event->accept();
}

// A wheel notch of 120 passes 1 and one of -120 passes -1; a drag near an edge passes the negated
// band. The layout pass afterwards brings the scroll bar into line.
void CMacroPalette::ScrollLines(int lines) {
  grid_.scroll_lines(lines);
  relayout();
}

void CMacroPalette::contextMenuEvent(QContextMenuEvent* event) {
  const std::optional<std::size_t> hit = grid_.hit_test(event->pos().x(), event->pos().y());
  if (!hit) return;
  // As with a left press, an open rename is finished for the old selection before the clicked clip
  // is selected. The menu's commands then act on that new selection.
  if (renaming_) setFocus();
  grid_.set_selection(hit);
  update();
  QMenu menu(this);
  menu.addAction(QStringLiteral("Insert Equation"), this, [this] { OnInsertEquation(); });
  menu.addAction(QStringLiteral("Copy to Clipboard"), this, [this] { OnCopyToClipboard(); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("Rename"), this, [this] { OnRename(); });
  menu.addAction(QStringLiteral("Delete"), this, [this] { OnDelete(); });
  menu.addSeparator();
  menu.addAction(QStringLiteral("Ascend"), this, [this] { SortClips(false); });
  menu.addAction(QStringLiteral("Descend"), this, [this] { SortClips(true); });
  menu.exec(event->globalPos());
}

// The view is laid out again after the insertion and then given the focus, so typing continues in
// the document. The callback is optional and runs last, when the document already holds the clip.
void CMacroPalette::OnInsertEquation() {
  CChildFrame* const child = context_.active_child();
  if (!grid_.selection_usable() || child == nullptr) return;
  CVelmorantDoc& document = child->document();
  const std::string& text = grid_.clips()[*grid_.selected()].text;
  mystring macro;
  macro.assign_bytes(text.data(), text.size());
  document.editor().insert_macro(macro);
  child->view().refresh_layout();
  child->view().setFocus();
  if (context_.after_insert) context_.after_insert();
}

void CMacroPalette::OnCopyToClipboard() {
  CChildFrame* const child = context_.active_child();
  if (!grid_.selection_usable() || child == nullptr) return;
  qt_clipboard clipboard;
  // Unlike a drag, which carries just the program's own format, the clipboard also receives
  // pictures for other programs.
  copy_equation_to_clipboard(clipboard, grid_.clips()[*grid_.selected()].text, copy_own_format | copy_pictures);
}

void CMacroPalette::OnRename() {
  if (!grid_.selection_usable()) return;
  const std::optional<myrect> cell = grid_.cell_of(*grid_.selected());
  if (!cell) return;
  rename_->setText(QString::fromStdString(grid_.selected_clip()->name));
  rename_->selectAll();
  rename_->setGeometry(to_qrect(clip_grid::name_box(*cell)));
  rename_->show();
  rename_->setFocus();
  // Set last, once the field is filled, placed and focused, so that nothing fired during the setup
  // can count as the end of a rename.
  renaming_ = true;
}

bool CMacroPalette::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rename_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Escape drops the rename.
    renaming_ = false;
    rename_->hide();
    setFocus();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CMacroPalette::EndRename() {
  if (renaming_) {
    // Cleared before committing because a message box in CommitRename takes the focus and can
    // bring control back here; the second pass then merely hides the field.
    renaming_ = false;
    CommitRename();
  }
  rename_->hide();
}

void CMacroPalette::CommitRename() {
  if (!grid_.selection_usable()) return;
  const std::size_t index = *grid_.selected();
  std::string name = rename_->text().toStdString();
  // Only the first line counts: a pasted "ab\ncd" becomes "ab", and text without a line break is
  // kept whole.
  name = name.substr(0, name.find_first_of("\r\n"));
  // A copy is needed, since the grid's own string changes below while the old name is still used
  // to find the picture.
  const std::string old_name = grid_.clips()[index].name;
  if (name == old_name) return;
  // A name another clip of the grid has cannot be given, even without its file.
  if (thumbnails_.contains(name) || !files_.rename(old_name, name)) {
    platform::show_message_box("Can't rename the clip.");
    return;
  }
  grid_.rename(index, name);
  // The picture depends on the equation and not on its name, so it moves to the new key without
  // being drawn again.
  thumbnails_[name] = thumbnails_[old_name];
  thumbnails_.erase(old_name);
  setFocus();
  update();
}

void CMacroPalette::OnDelete() {
  if (!grid_.selected() || !confirm_item_delete()) return;
  const std::size_t index = *grid_.selected();
  // Copied because removing the clip from the grid destroys the original, and the name is still
  // needed for the picture.
  const std::string name = grid_.clips()[index].name;
  // The files go first: if they cannot be removed, the clip stays in the grid with its picture.
  if (!files_.remove(name)) {
    platform::show_message_box("Can't remove clip and qjc-file.");
    return;
  }
  grid_.remove(index);
  thumbnails_.erase(name);
  relayout();
  emit countChanged();
}

void CMacroPalette::SortClips(bool descending) {
  grid_.sort(descending);
  update();
  emit sortChanged();
}

void CMacroPalette::dragEnterEvent(QDragEnterEvent* event) {
  if (offers_equation(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CMacroPalette::dragMoveEvent(QDragMoveEvent* event) {
  if (!offers_equation(event->mimeData())) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  const int band = grid_.scroll_band_at(point.y());
  // Holding the drag near the top or bottom scrolls the grid. This comes before the marker is
  // placed, so the marker is worked out from the rows now in view.
  if (band != 0) ScrollLines(-band);
  grid_.show_marker_at(point.x(), point.y());
  update();
  event->acceptProposedAction();
}

void CMacroPalette::dragLeaveEvent(QDragLeaveEvent*) {
  grid_.clear_marker();
  update();
}

void CMacroPalette::dropEvent(QDropEvent* event) {
  grid_.clear_marker();
  if (!offers_equation(event->mimeData())) {
    event->ignore();
    return;
  }
  const QPoint point = event->position().toPoint();
  // The grid's own clip is moved rather than added again, so reordering creates no new name or
  // file. Anything else is added as a new clip at the drop point.
  if (own_drag_ && dragged_) {
    grid_.move(*dragged_, point.x(), point.y());
    relayout();
  } else {
    const std::optional<std::string> text = mime_data_clipboard(*event->mimeData()).get(own_format);
    if (text) AddClip(*text, nullptr, point);
  }
  event->acceptProposedAction();
}

CMacroItemDialogBar::CMacroItemDialogBar(clip_bar_context context, QWidget* parent)
    : QDockWidget(QStringLiteral("Clips"), parent) {
  // Qt identifies docks by object name when a main window's state is saved and restored, so this
  // must stay stable and unique.
  setObjectName(QStringLiteral("Clips"));
  auto* const body = new QWidget(this);
  body->setMinimumSize(160, 160);
  auto* const layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 2, 4, 2);
  folders_ = new QComboBox(body);
  layout->addWidget(folders_);
  grid_ = new CMacroPalette(std::move(context), body);
  grid_->setMinimumWidth(clip_grid::pitch_x + 23 + 16);
  layout->addWidget(grid_, 1);
  auto* const labels = new QHBoxLayout;
  count_ = new QLabel(body);
  sort_ = new QPushButton(body);
  sort_->setFlat(true);
  labels->addWidget(count_);
  labels->addStretch(1);
  labels->addWidget(sort_);
  layout->addLayout(labels);
  setWidget(body);
  RefillFolderCombo();
  // This signal is sent for a user's choice only, so setting the index from code does not switch
  // folders.
  connect(folders_, &QComboBox::activated, this, [this](int index) { folder_chosen(index); });
  connect(sort_, &QPushButton::clicked, this, [this] { grid_->ToggleSort(); });
  connect(grid_, &CMacroPalette::countChanged, this, [this] { update_labels(); });
  connect(grid_, &CMacroPalette::sortChanged, this, [this] { update_labels(); });
  // The grid loaded its first folder in its constructor, before its signals were connected, so the
  // labels are filled here once by hand.
  update_labels();
}

// folder_chosen relies on these positions: 0 is the default folder, 1 the manage command, 2 the
// separator. With subfolders "a" and "b" they sit at 3 and 4.
void CMacroItemDialogBar::RefillFolderCombo() {
  const QSignalBlocker blocker(folders_);
  folders_->clear();
  folders_->addItem(QStringLiteral("Default Clips"));
  folders_->addItem(QStringLiteral("Manage Clip Folders..."));
  const std::vector<std::string> names = platform::list_clip_folders();
  if (!names.empty()) folders_->insertSeparator(2);
  for (const std::string& name : names) folders_->addItem(QString::fromStdString(name));
  folders_->setCurrentIndex(0);
}

void CMacroItemDialogBar::folder_chosen(int index) {
  if (index == 1) {
    const std::optional<std::filesystem::path> clips = platform::get_clips_folder();
    if (clips) {
      CMacroItemFolderDialog dialog(*clips, this);
      if (dialog.exec() == QDialog::Accepted) RefillFolderCombo();
    }
    folders_->setCurrentIndex(0);
    return;
  }
  // The entry's text doubles as the subfolder's name, so folder entries must be shown unaltered.
  grid_->SwitchFolder(index == 0 ? std::string() : folders_->itemText(index).toStdString());
  // Needed even though the grid sends signals: when the folder cannot be found, LoadFolder returns
  // before sending them.
  update_labels();
}

QString CMacroItemDialogBar::count_text() const { return count_->text(); }
QString CMacroItemDialogBar::sort_text() const { return sort_->text(); }

void CMacroItemDialogBar::update_labels() {
  count_->setText(QString::fromStdString(clip_count_text(grid_->grid().count())));
  const std::string_view sort = clip_sort_text(grid_->grid().descending());
  // The length is passed along because a string view need not end in a zero byte.
  sort_->setText(QString::fromLatin1(sort.data(), static_cast<qsizetype>(sort.size())));
}
