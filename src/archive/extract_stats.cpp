/*
 * Caps the list of skip texts and keeps running totals from wrapping.
 */
#include "archive/extract_stats.h"

#include <limits>

#include "archive/limits.h"

namespace tavrin::archive {

void push_skipped(ExtractStats& stats, std::string_view name, std::string_view reason) {
  if (stats.skipped.size() >= kMaxSkipped) return;
  std::string text(name);
  text.append("（").append(reason).append("）");
  stats.skipped.push_back(std::move(text));
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  // max - b cannot wrap, unlike a + b: with b = 10, an a above max - 10 answers max.
  return a > max - b ? max : a + b;
}

}  // namespace tavrin::archive
