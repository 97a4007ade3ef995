#pragma once
// The running record of one extraction, filled by the extractor.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::archive {

struct ExtractStats {
  std::vector<std::string> skipped;  // "name（reason）", in the order of the skips
  std::uint64_t files = 0;           // files written completely
  std::uint64_t dirs = 0;            // folder entries handled
  std::uint64_t bytes = 0;           // bytes written, saturating
  std::uint64_t entries = 0;         // entries visited, for the entry limit only
};

// Records a skipped entry while fewer than kMaxSkipped are kept; later ones are dropped.
void push_skipped(ExtractStats& stats, std::string_view name, std::string_view reason);

// a + b, held at UINT64_MAX instead of wrapping.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);

}  // namespace tavrin::archive
