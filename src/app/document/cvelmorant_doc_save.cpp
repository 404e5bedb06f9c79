/*
 * Saves the equation to a file of one of the save types. DoSave first asks about an over-wide
 * equation, then settles a path and a type from the given path or from a dialog, writes through
 * WriteByType, and updates the document's own state after a successful write. OnFileSaveCopyAs
 * goes from its own dialog to the same WriteByType and sets none of the document's members itself.
 * WriteByType picks the writer from a table by type number. The two text writers defined here
 * build the whole content in memory and then hand it to write_text_file.
 */
#include <array>
#include <string>

#include "app/document/cvelmorant_doc.h"
#include "app/document/file_types.h"
#include "app/document/saved_file.h"
#include "convert/tex/tex_export.h"
#include "convert/tree/cml_params.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/elements/geometry_rects.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

constexpr std::string_view too_wide_question =
    "The width of this equation exceeds the Maximum Width specified in the Define Spacing dialog. \n\nDo you still "
    "want to save?";

// The writer of each save type, index = type - 1.
using type_writer = bool (*)(CVelmorantDoc& document, const std::filesystem::path& path);

// The order is the numbering of the save types, so a new type needs its entry at the matching
// place. A missing entry would still compile and leave a null pointer at the end, which
// WriteByType would then call. The lambdas capture nothing, which lets them convert to plain
// function pointers.
constexpr std::array<type_writer, save_type_count> type_writers = {{
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteOwnFormatFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteWmfFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WritePdfFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteBmpFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteJpegFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteGifFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WritePngFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteSvgFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteMathMLFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteLatexFile(p, latex_variant_ams); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteLatexFile(p, latex_variant_latex); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WritePlainTexFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteLatexFile(p, latex_variant_wiki); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteAsciiMathFile(p); },
    [](CVelmorantDoc& d, const std::filesystem::path& p) { return d.WriteSpeechTextFile(p); },
}};

// The text after the last folder separator.
std::string_view file_name_part(std::string_view path) {
  // For "/work.v2/eq" the slash found is at index 8 and the result is "eq", so the extension check
  // in DoSave never sees a folder's name. The result is a view into the caller's string.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CVelmorantDoc::WriteByType(const std::filesystem::path& path, int type) {
  // The table is indexed without a check of its own, so the range must be tested before the
  // subtraction: type 15 reads entry 14, while type 0 would wrap to a huge index.
  if (type < save_qjf || type > save_type_count) return false;
  return type_writers[static_cast<std::size_t>(type - 1)](*this, path);
}

// True means that the save must stop: the equation is over the limit and the user answered no. The
// limit is scaled to the editor's view rate because the box is measured at that same rate.
bool CVelmorantDoc::too_wide_to_save() {
  const float max_width = cunit_to_view(editor_.spacing(spacing_max_equation_width),
                                        static_cast<float>(editor_.full_size_points()), editor_.view_rate);
  // Written as a negation so that NaN, like zero or a negative width, counts as no limit.
  if (!(max_width > 0.0f)) return false;
  myrect box;
  myrect extent;
  bounding_rects(editor_.root(), editor_.nudges, editor_.view_rate, box, extent);
  // A box exactly at the limit passes: with a limit of 400, a width of 400 is saved without a
  // question and 401 asks.
  if (!(max_width < static_cast<float>(box.width()))) return false;
  return platform::current_services().prompter.show(too_wide_question, platform::message_buttons::yes_no,
                                                    platform::message_icon::error) == platform::message_answer::no;
}

bool CVelmorantDoc::DoSave(const std::filesystem::path& path, bool replace) {
  if (too_wide_to_save()) return false;
  typed_path target;
  if (!path.empty()) {
    // From save_wmf up, a given path is written in the document's current type whatever its
    // extension; below that, typed_save_path settles path and type.
    target = save_type_ >= save_wmf ? typed_path{path.string(), save_type_}
                                    : typed_save_path(path.string(), save_extension_order());
  } else {
    std::string chosen = title_;
    int type = save_type_;
    const int title_id = replace ? document_dialogs::title_save_as : document_dialogs::title_save_copy_as;
    if (!host_.dialogs().prompt_save_file_name(chosen, title_id, type)) return false;
    // The type picks the extension below and the writer later, so an entry out of range falls back
    // to the own format here.
    if (type < save_qjf || type > save_type_count) type = save_qjf;
    if (!has_save_extension(file_name_part(chosen))) {
      chosen += save_extension(type, platform::current_services().state.import_export);
    }
    target = type >= save_wmf ? typed_path{chosen, type} : typed_save_path(chosen, save_extension_order());
  }
  // The document's type, change flags and backup are still untouched at this point, so a failed
  // write leaves them as they were.
  if (!WriteByType(target.path, target.type)) return false;
  // A copy leaves the document's file, type and change flags alone, so a later Save still
  // writes its own file in its own type, and closing still asks to save it.
  if (!replace) return true;
  // This must come before save_type_loses_equation, which reads save_type_; otherwise the flags
  // and the backup would be handled by the rule for the previous type.
  save_type_ = target.type;
  const std::filesystem::path saved = target.path;
  UpdateAfterLoad(&saved, true, false, false, false);
  // A file that keeps only the equation's text leaves the document changed, and its backup in
  // place, so that closing still asks to save the whole equation.
  if (save_type_loses_equation()) return true;
  ClearChangeFlags();
  backup_.Discard();
  return true;
}

std::string CVelmorantDoc::close_question() const {
  std::string question = "Save changes to " + title_ + "?";
  if (close_saves_as()) {
    question += "\n\nThis file keeps only the equation's text, not its styling. Yes saves the equation in a file of "
                "another type.";
  }
  return question;
}

bool CVelmorantDoc::save_type_loses_equation() const {
  return save_type_ == save_mediawiki || save_type_ == save_asciimath || save_type_ == save_speech;
}

bool CVelmorantDoc::OnFileSaveCopyAs() {
  std::string chosen;
  int index = -1;
  if (!host_.dialogs().prompt_save_copy_name(chosen, index)) return false;
  // The dialog's -1 for no filter, the own format and numbers out of range leave the type to
  // typed_save_path; 2 to 15 are used as chosen, with the path unchanged.
  const typed_path target = index <= save_qjf || index > save_type_count
                                ? typed_save_path(chosen, save_copy_extension_order())
                                : typed_path{chosen, index};
  return WriteByType(target.path, target.type);
}

// Shows the failure itself, so a caller passes the false on without a message of its own.
bool CVelmorantDoc::write_text_file(const std::filesystem::path& path, std::string_view bytes) {
  if (write_saved_file(path, bytes)) return true;
  platform::message_box_printf<const char*>("The file %s could not be written.", path.string().c_str());
  return false;
}

bool CVelmorantDoc::WriteOwnFormatFile(const std::filesystem::path& path) {
  std::string text;
  // The && keeps the file untouched when the text cannot be made.
  return write_own_text(text) && write_text_file(path, text);
}

bool CVelmorantDoc::WritePlainTexFile(const std::filesystem::path& path) {
  mystring text;
  tex_export(text, &editor_, false, nullptr);
  return write_text_file(path, text.view());
}
