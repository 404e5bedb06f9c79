#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "app/dialogs/font_chooser_model.h"

class QLabel;
class QLineEdit;
class QListWidget;

// "Font": face, style and size lists with a sample. A list the request leaves unset starts
// without a choice; answer() says after OK which of the three the user chose.
class CFontDlg1 final : public QDialog {
 public:
  CFontDlg1(QWidget* parent, std::vector<std::string> families, const command_dialogs::font_request& request);

  const command_dialogs::font_answer& answer() const { return answer_; }
  void accept() override;

 private:
  void show_choices();

  font_chooser_model model_;
  command_dialogs::font_answer answer_;
  QLineEdit* face_text_;
  QListWidget* faces_;
  QListWidget* styles_;
  QLineEdit* size_text_;
  QListWidget* sizes_;
  QLabel* sample_;
};
