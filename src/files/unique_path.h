#pragma once
// A free path in a folder for a file name, so a result never replaces an existing file.
#include <filesystem>
#include <string>
#include <string_view>

namespace tavrin::files {

// `dir` joined with `name` when nothing is there; else the first of "stem (1).ext",
// "stem (2).ext", ... that is free. The counter has no upper bound. Nothing reserves the
// path: two callers asking at once may get the same answer.
std::filesystem::path unique_path_in(const std::filesystem::path& dir, std::string_view name);

// The same path as text (bytes that are not UTF-8 replaced by U+FFFD).
std::string make_unique_path(std::string_view dir, std::string_view name);

}  // namespace tavrin::files
