#pragma once

#include <cstddef>

// Memory the system may back with large pages: filling a large page costs one page fault instead
// of hundreds, the dominant cost of building or writing a document of a million nodes.
inline constexpr std::size_t large_page_size = 2 * 1024 * 1024;

// Asks for large pages over the whole pages of a block that can hold one. A hint only: without
// them the block works the same.
void advise_large_pages(void* block, std::size_t size) noexcept;
