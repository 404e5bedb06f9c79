#include "model/owntext/own_text_blob.h"

std::unique_ptr<blob_holder_t> pack_own_text(std::string_view text, int* out_length) {
  // The section runs from its command to the content's; a text without both packs whole.
  const std::size_t settings = text.find("\\SETTING");
  const std::size_t content = settings == std::string_view::npos ? settings : text.find("\\CONTENT", settings);
  if (content == std::string_view::npos) return blob_pack(text.data(), text.size(), out_length);
  return blob_pack_shared(text.data(), text.size(), settings, content, out_length);
}
