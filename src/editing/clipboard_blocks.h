#pragma once

#include <optional>
#include <string>
#include <string_view>

// Readers of the blocks that paste takes from the clipboard. Every block is outside data: each
// read stays inside the block, whatever its lengths claim.

// The own text that a metafile picture block carries: from "\INFORMATION" to the first zero byte
// or the end of the block. Only blocks above 4,000 bytes are searched, the last 12 bytes not.
std::optional<std::string> own_text_in_metafile(std::string_view block);

// The own text that a PNG block carries in its "tEXt" chunk with the keyword "Velmorant": the
// chunk's text (at least 100 characters, wholly inside the block) decoded and unpacked.
std::optional<std::string> own_text_in_png(std::string_view block);

// Encoded packed own text ("QJF." ...) decoded and unpacked; nothing when either step fails.
std::optional<std::string> unpack_equation_data(std::string_view encoded);

// The part of a text from the first "%24" to the end of the last one, percent-decoded, when the
// text holds "%24" twice or more and that part is longer than 5 characters. A "%" takes the two
// characters after it as hexadecimal digits (any other character counts as 0); a decoded 0
// becomes a space.
std::optional<std::string> decode_percent_dollars(std::string_view text);
