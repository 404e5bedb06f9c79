#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// File steps shared by the writers and readers of the equation data that pictures carry.

// Files are copied and searched in blocks of this many bytes.
inline constexpr std::size_t picture_data_block = 8192;

struct picture_file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using picture_file = std::unique_ptr<std::FILE, picture_file_closer>;

picture_file open_picture_file(const std::filesystem::path& path, const char* mode);

// Writes `bytes` to `path` the way every exported file is written (platform/output_file.h).
bool write_picture_file(const std::filesystem::path& path, std::string_view bytes);

// Adjusts the head of an annotated picture to its total length.
using picture_head_patch = void (*)(std::span<char> head, std::uint64_t total_length);

// `picture` with `annotation` inserted before its last `tail` bytes, into `out`; false when the
// picture is shorter than `tail`.
bool insert_annotation(std::string_view picture, std::size_t tail, std::string_view annotation, std::string& out,
                       picture_head_patch patch = nullptr);

// An annotation form: the picture with the data added.
using picture_annotator = bool (*)(std::string_view picture, std::string_view data, std::string& out);

// The whole file; nothing when it cannot be read.
std::optional<std::string> read_picture_file(const std::filesystem::path& path);

// Writes the picture at `source` with the data added by `form` to `target`, created or replaced.
bool annotate_picture_file(const std::filesystem::path& source, const std::filesystem::path& target,
                           std::string_view data, picture_annotator form);

// A file opened for a signature search, with its length.
struct picture_search {
  picture_file file;
  std::int64_t length = 0;
};

std::optional<picture_search> open_picture_search(const std::filesystem::path& path);

// The offset of the first occurrence of `signature` in the file, searched in blocks that overlap
// by one byte less than the signature so that one straddling a block border is found. Nothing
// when absent or on a read error.
std::optional<std::int64_t> find_signature(std::FILE* file, std::int64_t length, std::string_view signature);

// Reads `count` bytes at `offset`; false when they do not all lie inside the file or cannot be read.
bool read_picture_bytes(std::FILE* file, std::int64_t length, std::int64_t offset, std::int64_t count,
                        std::string& out);

// Big-endian integers as the annotation forms store them.
std::uint32_t read_big_endian(std::string_view bytes);
void append_big_endian(std::string& out, std::uint32_t value, int byte_count);
