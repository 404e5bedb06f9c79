#pragma once

#include <cstdint>
#include <functional>

#include <QDialog>

#include "app/dialogs/alignment_dialogs.h"

class QButtonGroup;

// The fence, template and large operator alignment dialogs: one radio button per value, Preview
// applying the value through the document's setter, Cancel putting the opening value back after a
// preview. OK only closes; the opener applies value() as one undoable step.
class qt_alignment_dialog final : public QDialog {
 public:
  // apply: the document's setter; empty without an active document (Preview then does nothing).
  qt_alignment_dialog(QWidget* parent, alignment_dialog_id id, std::int32_t current,
                      std::function<void(std::int32_t)> apply);

  std::int32_t value() const { return current_; }
  void reject() override;

 private:
  void select(std::int32_t value);

  alignment_dialog_id id_;
  const alignment_dialog_kind& kind_;
  std::int32_t opening_;
  std::int32_t current_;
  bool previewed_ = false;
  std::function<void(std::int32_t)> apply_;
  QButtonGroup* group_;
};
