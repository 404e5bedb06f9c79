#pragma once

#include <span>
#include <string_view>

namespace platform {

// A face the equations name for double-byte text and the free font that stands in for it.
struct face_substitute {
  std::string_view face;
  std::string_view substitute;
};

// The default faces of Japanese and Korean text, resolved to the IPA and Nanum fonts.
std::span<const face_substitute> double_byte_faces();

}  // namespace platform
