#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "app/document/cbackup_file.h"
#include "app/document/document_host.h"
#include "app/clipboard/export_texts.h"
#include "convert/tree/cml_params.h"
#include "editing/ceqn_editor.h"

class CDibImage;
class mybufferinputstream;

// What Serialize reads from or writes into: the bytes of a stored document.
struct document_archive {
  enum class direction { store, load };
  direction mode = direction::store;
  std::string bytes;
};

// One open equation: its editor (caret, selection, undo list, settings, zoom and scroll), its
// title and path, its save type and its timed backup. Every editing command ends in a method of
// the document's own editor; the document's operations below redraw through its view.
//
// The two change flags are the editor's: `modified` (the frames ask to save while it is set) and
// `container_stale`, which here marks a change the timed backup has not written yet.
class CVelmorantDoc : public backup_document {
 public:
  explicit CVelmorantDoc(document_host& host);
  ~CVelmorantDoc() override;
  CVelmorantDoc(const CVelmorantDoc&) = delete;
  CVelmorantDoc& operator=(const CVelmorantDoc&) = delete;

  document_host& host() const { return host_; }

  // The editor that holds the equation, its caret, selection, format, undo list and view state.
  ceqn_editor& editor() { return editor_; }
  const ceqn_editor& editor() const { return editor_; }

  // The one view that shows the document; null until the window attaches one. Every redraw of
  // the document goes to it.
  void attach_view(document_view* view) { view_ = view; }
  document_view* first_view() const { return view_; }

  // File > New: title "Equation"; a document reused for a new equation is emptied and shown
  // empty; both change flags cleared, the backup re-armed. Always true.
  bool OnNewDocument();

  // Stores the document as the 28-byte DocumentStreamHeader and its own text, or loads it from
  // them. A load with another version, a non-zero word at 4, a text shorter than its length or a
  // text that does not parse shows "Does not Support this file format!" and leaves the equation
  // as it was; false then.
  bool Serialize(document_archive& archive);

  // Title and path. SetTitle also stores the title as the equation's title.
  void SetTitle(std::string_view title);
  const std::string& GetTitle() const { return title_; }
  // The document's file; add_to_recent puts it on the recent-file list.
  void SetPathName(const std::filesystem::path& path, bool add_to_recent = true);
  const std::filesystem::path& GetPathName() const { return path_; }

  // The framework's modified flag is the editor's change flag.
  bool IsModified() const { return editor_.modified != 0; }
  void SetModifiedFlag(bool changed) { editor_.modified = changed ? 1 : 0; }
  // Both change flags cleared.
  void ClearChangeFlags();

  // File > Close of this document: the backup copy is deleted and its flag cleared.
  void OnCloseDocument();

  // The full relayout and repaint that most commands end with; the scroll range becomes the
  // root's size, the scroll position the editor's, and the format controls are brought up to
  // date. Does not scroll the caret into view. Nothing without a view or a root.
  void Refresh();
  // The lighter update: layout when asked, the caret scrolled into view, repaint, scroll range
  // and position. Nothing without a view.
  void UpdateFirstView(bool relayout);
  // The main frame's format controls show the editor's current format.
  void UpdateFormatControls();
  // After a load: with set_path (and not keep_path, not an embedded launch, a path given) the
  // document takes the path as title and path name; fit_view scrolls to the caret and sets the
  // scroll range and position; repaint redraws the whole equation.
  void UpdateAfterLoad(const std::filesystem::path* path, bool set_path, bool fit_view, bool repaint, bool keep_path);

  // Own text into the document: the parsed tree replaces the equation, every parsed setting is
  // copied, the caret goes to the start of the root (or of its first line), the tree is laid
  // out and both change flags are cleared. 0, with the document unchanged, for a null stream or
  // text that does not parse; else 1.
  int LoadOwnFormatStream(mybufferinputstream* stream);
  // The same for a text.
  int LoadOwnFormatText(std::string_view text);

  // Opening (File > Open, the recent files, the command line, drops). The reader is chosen by the
  // first row of the open table whose extension text the lower-cased path holds anywhere; each
  // reader turns the file into own text and loads it. True when the document now holds the
  // file's equation, or an empty equation for an empty file. False, after a message, for a file
  // that cannot be read or that no reader of its row takes; nothing is made on disk then.
  bool OnOpenDocument(const std::filesystem::path& path);
  // A backup left by a program that ended without saving, read into this new document: titled
  // with the title, without a file of its own, and marked changed so that closing asks to save
  // it. False, with the document as it was, when the backup does not load.
  bool OpenRecovered(const std::filesystem::path& backup, std::string_view title);
  // The row (1..14) of the open table that decides for a path; 14 for none of the texts.
  static int open_row_of(std::string_view path);

  // The readers: 1 when the document now holds the file's equation (and took the path as its
  // title and file), else 0, showing nothing unless said.
  int ReadOwnFormatFile(const std::filesystem::path& path);  // own files, and clip files (".qjc")
  int ReadMetafileData(const std::filesystem::path& path);
  int ReadEpsFile(const std::filesystem::path& path);
  int ReadPdfFile(const std::filesystem::path& path);
  int ReadBmpFile(const std::filesystem::path& path);
  int ReadJpegFile(const std::filesystem::path& path);
  int ReadGifFile(const std::filesystem::path& path);
  int ReadPngFile(const std::filesystem::path& path);
  int ReadSvgFile(const std::filesystem::path& path);
  // A file no other reader claims, as a stored document (DocumentStreamHeader and own text).
  int ReadStoredDocument(const std::filesystem::path& path);
  // A file no other reader claims that holds MathType data: an equation object (OLE) or raw MTEF.
  int ReadMathTypeFile(const std::filesystem::path& path);
  // Equation n (from 1) of a MathML or XHTML file, or of a LaTeX file, under the numbered title;
  // a failed conversion shows "Error while Importing %s!!\n%s from %s.".
  int ReadMathMLFile(const std::filesystem::path& path, int n);
  int ReadLatexFile(const std::filesystem::path& path, int n);
  int ReadAsciiMathFile(const std::filesystem::path& path);
  int ReadSpeechTextFile(const std::filesystem::path& path);
  // The MathML and TeX file imports: every equation of the file (up to max_file_equations, with
  // a message naming how many were left out), the first in this document, the others in new
  // documents of the host; then the fallback readers of the format.
  int ImportMathMLFile(const std::filesystem::path& path);
  int ImportTexFile(const std::filesystem::path& path);
  static constexpr std::uint16_t max_file_equations = 16;
  // Equation n's title and path: the path for n = 1, else "-n" before the last "." of the file
  // name (/eq/a.xml gives /eq/a-2.xml), or after the path when the name has none.
  static std::filesystem::path numbered_path(const std::filesystem::path& path, int n);
  // The fonts the equation names that are not installed, in two messages; nothing when started
  // embedded or while "CheckMissingFont" is not 1. A missing face whose partner is installed is
  // replaced by it.
  void CheckMissingFonts();

  // MathML text inserted at the caret as one undoable step; the view is refreshed either way.
  void InsertMathML(const mystring& text);

  // Saving. DoSave is File > Save (a path given) and Save As (no path: the dialog asks); replace
  // makes the written file the document's file. The type is the document's save type when it is
  // 2 or more, else the path's; a dialog's chosen type wins over a typed extension. True when the
  // file was written; false when cancelled, refused for its width or when the writer failed (the
  // document then keeps its change flags).
  bool DoSave(const std::filesystem::path& path, bool replace);
  // Save Copy As: the chosen file and type; the document's path, title, type and flags stay.
  bool OnFileSaveCopyAs();
  // Writes the document as a save type (1..15); false for another number or when writing failed.
  bool WriteByType(const std::filesystem::path& path, int type);

  // The writers, each of one save type; every one writes its file whole or leaves the old one, and
  // shows its own errors. False when nothing was written.
  bool WriteOwnFormatFile(const std::filesystem::path& path);
  bool WritePlainTexFile(const std::filesystem::path& path);  // empty when the TeX text is
  bool WritePdfFile(const std::filesystem::path& path);
  bool WriteWmfFile(const std::filesystem::path& path);  // an enhanced metafile
  bool WriteBmpFile(const std::filesystem::path& path);
  bool WriteJpegFile(const std::filesystem::path& path);
  bool WriteGifFile(const std::filesystem::path& path);
  bool WritePngFile(const std::filesystem::path& path);
  bool WriteSvgFile(const std::filesystem::path& path);
  // mode: latex_variant_latex, latex_variant_ams or latex_variant_wiki.
  bool WriteLatexFile(const std::filesystem::path& path, short mode);
  bool WriteMathMLFile(const std::filesystem::path& path);
  bool WriteAsciiMathFile(const std::filesystem::path& path);
  bool WriteSpeechTextFile(const std::filesystem::path& path);
  // The equation's settings as the default settings file of the style-set folder.
  bool SaveDefaultSettings();
  // The equation drawn at the export rate with the installed FreeType engine; false, with the
  // reason, without one or when the picture cannot be made.
  bool RenderEquationBitmap(CDibImage& out, std::string& error);

  // Operations of the menu commands and of the dialogs they open (cvelmorant_doc_commands.cpp).
  // A point size applied to the selection, or added to each selected element's size (relative);
  // false when the editor refuses (nothing selected).
  bool ApplyFontSize(double points, bool relative);
  // The font combo's face (UTF-8) applied to the selection; names of two characters or less are
  // ignored. False when nothing was applied.
  bool ApplyFontName(std::string_view face);
  // A style-set file's styles, sizes, spacings, fonts and arrowheads (not its colours) into the
  // equation, which is marked changed. A missing, short or unreadable file is reported and
  // changes nothing; false then.
  bool ApplyStyleSetFile(const std::filesystem::path& path);
  // The zoom combo's zoom: the editor's rate, the caret in view, the combo, Refresh.
  void SetViewRate(std::uint32_t percent);
  // Alignments and heights of the template at the caret, as the dialogs apply them while open;
  // nothing without a target, and the alignments nothing with a selection. Heights outside
  // -10..10 are ignored.
  void SetFenceAlignment(std::int32_t value);
  void SetTemplateAlignment(std::int32_t value);
  void SetLargeOperatorAlignment(std::int32_t value);
  void SetFenceHeight(std::int32_t level);
  void SetHorizontalFenceHeight(std::int32_t level);
  // The spacing of the caret's line, as the line-spacing dialog applies it.
  void SetLineSpacing(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2);

  // The save type: the file type (1..15) Save writes, 0 when the document has none yet.
  int save_type() const { return save_type_; }
  // True when the save type keeps only the equation's text, not its own text and styling
  // (MediaWiki TeX, AsciiMath, speech text): a document saved so stays changed.
  bool save_type_loses_equation() const;
  // The question a changed document asks when it closes; for a file that keeps only the text it
  // says so, and Yes then saves under a new name and type (close_saves_as).
  std::string close_question() const;
  bool close_saves_as() const { return save_type_loses_equation(); }

  cbackup_file& backup() { return backup_; }

  // backup_document
  bool backup_pending() const override { return editor_.container_stale != 0; }
  void clear_backup_pending() override { editor_.container_stale = 0; }
  bool write_own_text(std::string& text) const override;

  // Whether a text file holds LaTeX (IsLatexText of its text); false when it cannot be read.
  static bool IsLatexTextFile(const std::filesystem::path& path);
  // The MathML that another editor's translator leaves in the comments of an EPS file: the text
  // from "<math" through "</math>" after the translator's mark, with the words that lost their
  // space in the comments spaced again. False when the mark or either end is missing.
  static bool ExtractTranslatorMathML(const char* data, int length, std::string& out);

 private:
  using reader = int (CVelmorantDoc::*)(const std::filesystem::path&);
  struct open_row {
    std::array<std::string_view, 5> texts;
    reader first;
    reader second;  // tried when the first fails; null for none
  };
  static std::span<const open_row> open_rows();
  using equation_reader = int (CVelmorantDoc::*)(const std::filesystem::path&, int);
  using picture_data_reader = bool (*)(const std::filesystem::path&, std::string&);
  using raster_writer = bool (*)(const std::filesystem::path&, const CDibImage&, std::string_view);

  // The common ends of the readers: packed own text, own text, a printable annotation and LaTeX
  // loaded; on success the path becomes the title and file and gives the save type.
  int load_packed_data(std::string_view packed, const std::filesystem::path& path);
  int load_converted_text(std::string_view text, const std::filesystem::path& path);
  int load_annotation(const std::string& printable, const std::filesystem::path& title);
  // `error` gets the LaTeX conversion's error.
  int load_latex(const std::string& latex, const ImportParams& params, const std::filesystem::path& title,
                 CMlError& error);
  void finish_load(const std::filesystem::path& path);
  int read_picture_data(const std::filesystem::path& path, picture_data_reader reader);
  int open_equations(const std::filesystem::path& path, std::uint16_t count, equation_reader read);
  // The conversion record of the import options, for equation n (0 when it names none).
  static ImportParams import_params(int equation);

  // The width question of a save: true when the equation is wider than the Maximum Width and the
  // user answered No.
  bool too_wide_to_save();
  bool write_text_file(const std::filesystem::path& path, std::string_view bytes);
  bool write_markup(const std::filesystem::path& path, export_target target);
  bool render_picture(CDibImage& image);
  bool write_raster(const std::filesystem::path& path, raster_writer write);

  // Repaints the whole view: begin_paint, redraw, end_paint.
  void repaint_view();
  void fit_scroll_to_root();

  document_host& host_;
  ceqn_editor editor_;
  document_view* view_ = nullptr;
  std::string title_;
  std::filesystem::path path_;
  int save_type_ = 0;
  cbackup_file backup_;
};
