#pragma once
// The hard limits of one extraction and the fixed sizes every extractor shares.
#include <cstddef>
#include <cstdint>

namespace tavrin::archive {

// Counts and sizes are inclusive: reaching a limit is allowed, going beyond it stops.
struct ExtractLimits {
  std::uint64_t max_entries = 100'000;
  std::uint64_t max_file_bytes = std::uint64_t{1} << 32;   // one extracted file (not 7z)
  std::uint64_t max_total_bytes = std::uint64_t{1} << 33;  // everything written
};

// Skip texts kept per extraction; later skips are dropped.
inline constexpr std::size_t kMaxSkipped = 20;

// Entry data is copied in chunks of at most this size.
inline constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace tavrin::archive
