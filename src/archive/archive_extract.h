#pragma once
// Extracting one archive file (ZIP, 7z, tar, tar.gz or gzip) into a new folder beside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "archive/limits.h"
#include "base/result.h"

namespace tavrin::archive {

struct ExtractResult {
  std::string dir;     // the destination folder, as valid UTF-8
  std::string format;  // "zip", "7z", "tar", "tar.gz" or "gz"
  std::uint64_t files = 0;
  std::uint64_t dirs = 0;
  std::uint64_t bytes = 0;
  std::vector<std::string> skipped;  // "name（reason）", at most kMaxSkipped
};

// Extracts `archive` into a folder named after it in the same folder, never replacing
// anything: "{name}", else "{name} (1)", "{name} (2)", … Entries are confined to that
// folder; unsafe names, links and devices are skipped with a reason. On failure the folder
// is removed again and the failure is one text in the current UI language.
base::Result<ExtractResult> extract_archive(const std::filesystem::path& archive, const ExtractLimits& limits = {});

// {"dir", "format", "files", "dirs", "bytes", "skipped"}, in this order.
nlohmann::ordered_json to_json(const ExtractResult& result);

}  // namespace tavrin::archive
