#include <cstdint>

#include "app/document/cvelmorant_doc.h"
#include "app/document/saved_file.h"
#include "core/mybufferinputstream.h"
#include "editing/ceqn_document_file.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/message_box.h"

namespace {

// A style-set file holds at least its settings block; anything shorter is no style set.
constexpr std::uintmax_t min_style_set_size = 1500;

void report_invalid_style_set(const std::filesystem::path& path) {
  platform::message_box_printf<const char*, const char*>("%s\n\n   %s   \n", "The specified StyleSet file is not found or invalid.",
                                                         path.string().c_str());
}

}  // namespace

bool CVelmorantDoc::ApplyStyleSetFile(const std::filesystem::path& path) {
  const std::optional<std::string> text = read_saved_file(path, max_document_file_size);
  if (!text || text->size() < min_style_set_size) {
    report_invalid_style_set(path);
    return false;
  }
  mybufferinputstream stream(text->data(), static_cast<std::uint32_t>(text->size()));
  ceqn_import_mgr reader;
  // A settings block that does not read leaves the equation as it is: the reader's defaults would
  // silently replace the user's styles.
  if (!reader.import_settings(&stream)) {
    report_invalid_style_set(path);
    return false;
  }
  // The colours stay the equation's.
  const std::int32_t kept_back_color = editor_.back_color;
  editor_.apply_settings(reader.settings());
  editor_.back_color = kept_back_color;
  editor_.mark_changed();
  editor_.relayout(editor_.root());
  editor_.update_caret_rects();
  Refresh();
  return true;
}
