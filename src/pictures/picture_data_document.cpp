/*
 * Turns an equation into printable picture data: its document text is written, packed, then
 * encoded, and a failure at any step gives false.
 */
#include "pictures/picture_data_document.h"

#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "core/mystring.h"
#include "model/ceqn.h"
#include "model/ceqn_export_mgr.h"

bool make_picture_equation_data(const ceqn& equation, std::string& data) {
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(equation, text)) return false;
  int packed_size = 0;
  const auto packed = blob_pack(text.data(), text.length(), &packed_size);
  if (packed == nullptr || packed_size <= 0) return false;
  // `data` is first touched here, so a failed write or pack leaves it unchanged.
  data = encode_equation_data(
      std::string_view(reinterpret_cast<const char*>(packed->buffer.data()), static_cast<std::size_t>(packed_size)));
  return !data.empty();
}

