#pragma once
// The per-format extractors. Each writes only inside the destination folder, fills the
// stats and answers nothing on success or one failure text in the current UI language.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/byte_source.h"
#include "archive/destination.h"
#include "archive/extract_stats.h"
#include "archive/limits.h"

namespace tavrin::archive {

// What every extractor works with during one extraction.
struct ExtractContext {
  Destination& destination;
  ExtractStats& stats;
  const ExtractLimits& limits;
  std::vector<char> chunk = std::vector<char>(kChunkSize);  // the one copy buffer
};

using ExtractError = std::optional<std::string>;

// Copies an entry's data into `fd` (a file just created), counting it against the limits;
// closes `fd`. Stops at a read or write failure or a limit.
ExtractError copy_entry(ByteSource& data, base::UniqueFd fd, ExtractContext& context);

// Both take the already opened tar stream (the archive file, or it through gzip).
ExtractError extract_tar(ByteSource& stream, ExtractContext& context);
ExtractError extract_zip(const std::filesystem::path& archive, ExtractContext& context);
ExtractError extract_gz(const std::filesystem::path& archive, ExtractContext& context);
ExtractError extract_7z(const std::filesystem::path& archive, ExtractContext& context);

}  // namespace tavrin::archive
