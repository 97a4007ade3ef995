#pragma once
// Choosing an archive's format: by its file name first, by its first bytes second.
#include <filesystem>
#include <string>
#include <variant>

#include "archive/archive_name.h"
#include "base/result.h"

namespace tavrin::archive {

// The format, or the failure text (not an archive; "{path}: {error}" when it cannot be
// read). Reads at most the first 512 bytes, or 512 decompressed bytes for gzip.
base::Result<ArchiveFormat> choose_format(const std::filesystem::path& archive);

// True when the first gzip member's data starts like a tar archive ("ustar" at 257); a
// failure text when the file cannot be opened. Decoding damage just ends the look.
base::Result<bool> probe_gzip_tar(const std::filesystem::path& archive);

}  // namespace tavrin::archive
