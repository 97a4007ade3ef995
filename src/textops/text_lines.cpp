/*
 * Rebuilds a text from its lines, trimmed or without repeats, in their original order.
 */
#include "textops/text_lines.h"

#include <unordered_set>

#include "base/unicode.h"

namespace tavrin::textops {

namespace {

// The break goes before each line but the first, so none is left at the end. A flag is needed
// because the first line may be empty, which out.empty() could not tell.
void append_line(std::string& out, bool& first, std::string_view line) {
  if (!first) out += '\n';
  out.append(line);
  first = false;
}

}  // namespace

std::string trim_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool first = true;
  for_each_line(text, [&](std::string_view line) {
    const std::string_view trimmed = base::trim_white_space(line);
    if (!trimmed.empty()) append_line(out, first, trimmed);
  });
  return out;
}

std::string dedupe_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Holds views into `text`, so no line is copied for the lookup.
  std::unordered_set<std::string_view> seen;
  seen.reserve(text.size() / 32 + 16);
  bool first = true;
  for_each_line(text, [&](std::string_view line) {
    if (seen.insert(line).second) append_line(out, first, line);
  });
  return out;
}

}  // namespace tavrin::textops
