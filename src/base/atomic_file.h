#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::base {

// The mode of every data file: the clipboard history and the rest are the user's alone.
inline constexpr unsigned kPrivateFileMode = 0600;
// The mode of a file other programs of the user's desktop read (a desktop entry).
inline constexpr unsigned kSharedFileMode = 0644;

// Writes `bytes` to a temporary file in the folder of `path` (see `is_atomic_temp_name`),
// flushes it to disk and renames it over `path`, which then has
// `mode` whatever the earlier file had. Readers see either the old file or the new one. On
// failure leaves `path` unchanged, removes the temporary file and answers the system's error.
Result<Done> write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                   unsigned mode = kPrivateFileMode);

// The same, except that it does not wait for the rename itself to reach the disk: the new
// bytes are on disk before the rename, so readers and a crash alike find the old file or the
// new one whole. For a writer that tells others first and then calls `sync_folder_of(path)`.
Result<Done> write_file_atomically_sync_later(const std::filesystem::path& path, std::string_view bytes,
                                              unsigned mode = kPrivateFileMode);

// Flushes the folder of `path` to disk, making a rename in it durable. Failures are ignored.
void sync_folder_of(const std::filesystem::path& path);

// The temporary file's name for `file_name`: "." + the name + "." + six letters or digits.
bool is_atomic_temp_name(std::string_view entry, std::string_view file_name);

// Removes from `folder` the temporary files that writes of `file_names` left behind when the
// process ended in the middle (regular files of ours only, never through a link). Call only
// while no writer of these files runs. Answers how many were removed.
std::size_t remove_atomic_leftovers(const std::filesystem::path& folder,
                                    std::initializer_list<std::string_view> file_names);

// Reads a whole regular file; the system's error text when it cannot.
Result<std::string> read_whole_file(const std::filesystem::path& path);

// The system's text for an errno value.
std::string system_error_text(int errnum);

}  // namespace tavrin::base
