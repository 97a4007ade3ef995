#pragma once
// The engine's work folder and the images the pages hand to the AI model.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/result.h"

namespace tavrin::engine {

// The largest image vorl_image reads: 24 MiB, that size included.
inline constexpr std::uint64_t kImageLimit = 24ull * 1024 * 1024;

// `vorl` in the data folder, created with its missing parents (an existing folder is fine);
// answers its full path, or the creation failure.
base::Result<std::string> engine_workdir();
base::Result<std::string> engine_workdir_in(const std::filesystem::path& data_folder);

// The whole file as Base64, whatever it holds and wherever it is. A size above the limit is
// refused before anything is read. The file is opened without blocking (a FIFO or a device
// never holds the caller) and read no further than the limit.
base::Result<std::string> read_image_base64(const std::string& path);

}  // namespace tavrin::engine
