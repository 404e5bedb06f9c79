#pragma once

#include <cstdint>
#include <optional>

#include <QComboBox>
#include <QString>

// A combo box of font names whose items carry a font record: the font type the caller gave and
// the face. Items added as plain strings carry none. A face whose type has the TrueType bit is
// drawn with the TrueType mark before its name.
class CFontComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr std::int32_t truetype_fonttype = 4;

  struct font_record {
    std::int32_t font_type = 0;
    QString face;
  };

  explicit CFontComboBox(QWidget* parent = nullptr);

  // Adds the face with its record; -1 when the list holds the face already (names compared
  // without regard to case).
  int AddFont(const QString& face, std::int32_t font_type);
  // The record of an item; for -1 the selected item, or with none the item the edit text names,
  // else item 0. Nothing for an item without a record.
  std::optional<font_record> GetFontRecord(int index) const;
  // Removes every item and its record.
  void ClearFonts();
};
