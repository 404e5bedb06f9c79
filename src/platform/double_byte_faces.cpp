#include "platform/double_byte_faces.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<face_substitute, 2> faces{{
    {"MS UI Gothic", "IPAPGothic"},     // proportional Japanese gothic
    {"GulimChe", "NanumGothicCoding"},  // fixed-pitch Korean gothic
}};

}  // namespace

std::span<const face_substitute> double_byte_faces() { return faces; }

}  // namespace platform
