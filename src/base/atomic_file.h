#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace tavrin::base {

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames
// it over `path`. Readers see either the old file or the new one. On failure answers false,
// leaves `path` unchanged, removes the temporary file and puts the system's error in `error`.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error = nullptr);

// Reads a whole regular file; answers false (with the system's error text) when it cannot.
bool read_whole_file(const std::filesystem::path& path, std::string& out,
                     std::string* error = nullptr);

// The system's text for an errno value.
std::string system_error_text(int errnum);

}  // namespace tavrin::base
