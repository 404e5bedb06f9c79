#pragma once

#include <memory>
#include <string_view>

#include "core/blob.h"

// The packed blob of a document in the own text, as blob_pack makes it. The settings section, the
// same in most documents, is compressed on its own and reused from one document to the next.
std::unique_ptr<blob_holder_t> pack_own_text(std::string_view text, int* out_length);
