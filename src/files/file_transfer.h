#pragma once
// Whole files carried to and from the pages as Base64 text.
#include <atomic>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::files {

// The whole regular file as Base64. A FIFO, device or folder is refused with the read
// failure "not a regular file" rather than read.
// Stops with the read failure "Operation canceled" once `stop` is set.
base::Result<std::string> read_file_base64(const std::string& path, const std::atomic<bool>* stop = nullptr);

// Decodes `data` (lenient Base64) and writes the bytes to `path`, creating the file or
// replacing its content; the folder must exist. Nothing is written when `data` is not
// Base64. Like the read, a FIFO, socket or device is refused with "not a regular file"
// without blocking. A file this call created is removed again when the write fails. Answers
// `path`.
base::Result<std::string> write_file_base64(const std::string& path, std::string_view data);

}  // namespace tavrin::files
