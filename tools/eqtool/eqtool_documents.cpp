/*
 * Opens files through the program's own document class without a window, then either prints the
 * own text of every resulting document or saves the first one under a new name. Both entry
 * functions build a host, ask it for one empty document and call OnOpenDocument on it; the host
 * owns that document and any other made through new_document. For saving, the Save As answer has
 * to be stored in the host before DoSave runs, because the prompt takes its name and type from
 * there.
 */
#include "eqtool_documents.h"

#include <memory>
#include <string>
#include <vector>

#include "app/document/cbackup_file.h"
#include "app/document/cvelmorant_doc.h"
#include "app/document/document_host.h"
#include "app/document/file_types.h"

namespace {

// The program without a window: the documents it makes, and a Save As dialog that answers with
// the name and type it was given.
class tool_document_host final : public document_host, public document_dialogs {
 public:
  tool_document_host(std::filesystem::path font_folder, std::ostream& err)
      : font_folder_(std::move(font_folder)), err_(err) {}

  backup_session& backups() override { return session_; }
  document_dialogs& dialogs() override { return *this; }
  CVelmorantDoc* new_document() override {
    documents_.push_back(std::make_unique<CVelmorantDoc>(*this));
    documents_.back()->OnNewDocument();
    return documents_.back().get();
  }
  std::filesystem::path font_folder() const override { return font_folder_; }

  // Hands out the stored answer once and clears it, so a second prompt without a new
  // answer_save_as gets false, with path and type left as they were.
  bool prompt_save_file_name(std::string& path, int, int& type) override {
    if (!answer_) return false;
    path = answer_->path;
    type = answer_->type;
    answer_.reset();
    return true;
  }
  bool prompt_save_copy_name(std::string&, int&) override { return false; }
  void show_notice(std::string_view text, std::string_view) override { err_ << "eqtool: " << text << '\n'; }

  void answer_save_as(const std::filesystem::path& path, int type) { answer_ = typed_path{path.string(), type}; }

  const std::vector<std::unique_ptr<CVelmorantDoc>>& documents() const { return documents_; }

 private:
  backup_session session_;
  // After the session, so that every document goes before the session its backup uses.
  std::vector<std::unique_ptr<CVelmorantDoc>> documents_;
  std::filesystem::path font_folder_;
  std::ostream& err_;
  std::optional<typed_path> answer_;
};

}  // namespace

int eqtool_open(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                const std::filesystem::path& font_folder) {
  tool_document_host host(font_folder, err);
  CVelmorantDoc* const first = host.new_document();
  if (!first->OnOpenDocument(file)) return 1;
  // The open call may have added documents through new_document, so the loop walks the host's list
  // instead of writing `first` alone.
  for (std::size_t i = 0; i < host.documents().size(); ++i) {
    std::string text;
    if (!host.documents()[i]->write_own_text(text)) {
      err << "eqtool: cannot write " << host.documents()[i]->GetTitle() << '\n';
      return 1;
    }
    err << "eqtool: document " << i + 1 << " of " << host.documents().size() << ": " << host.documents()[i]->GetTitle()
        << '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // A failed write leaves the stream in a failed state, so one test after the loop covers every
  // document.
  return out ? 0 : 1;
}

int eqtool_save(const std::filesystem::path& in, const std::filesystem::path& out, std::optional<int> type,
                std::ostream& err, const std::filesystem::path& font_folder) {
  tool_document_host host(font_folder, err);
  CVelmorantDoc* const document = host.new_document();
  if (!document->OnOpenDocument(in)) return 1;
  // With no type given, the stored answer carries save_qjf.
  host.answer_save_as(out, type.value_or(save_qjf));
  if (!document->DoSave({}, true)) {
    err << "eqtool: " << out.string() << " was not written\n";
    return 1;
  }
  err << "eqtool: saved " << document->GetPathName().string() << " as type " << document->save_type() << '\n';
  return 0;
}
