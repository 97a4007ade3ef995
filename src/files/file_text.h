#pragma once
// Text operations on a whole UTF-8 file, with counts of the result.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::files {

struct TextOpResult {
  std::string output;  // empty for "count"
  std::uint64_t chars = 0;
  std::uint64_t words = 0;
  std::uint64_t lines = 0;
  std::uint64_t before_lines = 0;
};

// Largest file a text operation accepts: 4 MiB.
inline constexpr std::uint64_t kTextFileLimit = 4'194'304;

// Pieces after cutting after every "\n"; a last piece counts only when it is not empty.
std::uint64_t line_count(std::string_view text);

// Maximal runs of characters without the White_Space property (text is valid UTF-8).
std::uint64_t word_count(std::string_view text);

// The operation `op` on a file's bytes as read (a UTF-8 byte-order mark included).
base::Result<TextOpResult> text_op_on_content(std::string_view content, std::string_view op);

// Checks and reads the file at `path`, then runs `text_op_on_content`.
base::Result<TextOpResult> file_text_op(const std::string& path, std::string_view op);

}  // namespace tavrin::files
