#pragma once
// What the pages learn about a file without loading it: name, size, extension, text or not.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::files {

struct FileInfo {
  std::string name;  // last path component, invalid UTF-8 replaced by U+FFFD
  std::uint64_t size = 0;
};

struct FileProbe {
  std::string name;
  std::uint64_t size = 0;
  std::string ext;  // lower case, no dot; empty when there is none
  bool is_text = false;
};

// The probe reads at most this many bytes from the start of the file.
inline constexpr std::size_t kProbeSampleSize = 8192;

// The last component of `path` as text (empty when there is none).
std::string file_name_text(std::string_view path);

// The extension of the last component in full Unicode lower case; Photo.JPG gives jpg.
std::string lower_extension(std::string_view path);

// The text guess over a sample from the start of a file: empty is text, a zero byte is not,
// valid UTF-8 is; otherwise text only when decoding fails within the last four bytes (where
// the sample may have cut a character) and not at the very first byte.
bool sample_is_text(std::string_view sample);

base::Result<FileInfo> file_info(const std::string& path);
base::Result<FileProbe> probe_file(const std::string& path);

}  // namespace tavrin::files
