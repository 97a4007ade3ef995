/*
 * Edits key-file text purely in memory: the text is split into lines, copied to an output list
 * while the entry is replaced or its insertion point remembered, then joined again. The helpers
 * trim views only to classify a line, so kept lines go out with their own blanks and carriage
 * returns.
 */
#include "app/mime_apps.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrin::app {

namespace {

constexpr std::string_view kGroup = "[Default Applications]";

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool is_group_header(std::string_view line) { return trim_blanks(line).starts_with('['); }

bool is_blank_or_comment(std::string_view line) {
  const std::string_view t = trim_blanks(line);
  return t.empty() || t.front() == '#';
}

// The key of an entry line; blanks around it do not count.
std::optional<std::string_view> entry_key(std::string_view line) {
  if (is_blank_or_comment(line) || is_group_header(line)) return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return trim_blanks(line.substr(0, eq));
}

}  // namespace

std::string with_default_application(std::string_view text, std::string_view key, std::string_view value) {
  const bool had_final_newline = !text.empty() && text.back() == '\n';
  if (had_final_newline) text.remove_suffix(1);
  // The final newline is set aside first, so "a\n" gives one line, not two; "\n" gives one blank
  // line and empty text gives none.
  std::vector<std::string> lines;
  if (!text.empty() || had_final_newline) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t nl = text.find('\n', start);
      lines.emplace_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }

  const std::string entry = std::string(key) + "=" + std::string(value);
  std::vector<std::string> out;
  // At most three lines are added: a separating blank, the header and the entry.
  out.reserve(lines.size() + 3);
  bool in_group = false;
  bool written = false;
  std::optional<std::size_t> insert_after;  // index in `out` of the group's last entry (or header)
  for (std::string& line : lines) {
    if (is_group_header(line)) {
      in_group = trim_blanks(line) == kGroup;
      out.push_back(std::move(line));
      // A repeated header of the group does not move the point; only an entry below it does.
      if (in_group && !insert_after) insert_after = out.size() - 1;
      continue;
    }
    // Keys compare without surrounding blanks, so "k = old" matches "k"; a comment or a line
    // without '=' has no key and is kept.
    if (in_group && entry_key(line) == key) {
      if (!written) out.push_back(entry);
      written = true;
      continue;
    }
    out.push_back(std::move(line));
    // `line` has been moved from, so the copy in `out` is examined. Skipping blanks and comments
    // puts a new entry above the blank line before the next group.
    if (in_group && !is_blank_or_comment(out.back())) insert_after = out.size() - 1;
  }

  bool appended_at_end = false;
  if (!written) {
    if (insert_after) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(*insert_after) + 1, entry);
      // With a header at 0 and its last entry at 1, the new entry lands at 2 of 3 lines: 1 + 2 ==
      // 3, so it ends the text and gets a newline.
      appended_at_end = *insert_after + 2 == out.size();
    } else {
      if (!out.empty() && !trim_blanks(out.back()).empty()) out.emplace_back();
      out.emplace_back(kGroup);
      out.push_back(entry);
      appended_at_end = true;
    }
  }

  std::string result;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) result += '\n';
    result += out[i];
  }
  if (!out.empty() && (had_final_newline || appended_at_end)) result += '\n';
  return result;
}

}  // namespace tavrin::app
