/*
 * Checks an archive's entry name and rebuilds it from its components, so the result is relative
 * and has no "..". Backslashes become slashes before the tests; otherwise "..\x" would pass as a
 * single component.
 */
#include "archive/entry_path.h"

namespace tavrin::archive {

namespace {
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::optional<std::string> safe_entry_path(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (!text.empty() && text[0] == '/') return std::nullopt;  // root, //host/share, //?/...
  if (text.size() >= 2 && is_ascii_letter(text[0]) && text[1] == ':') return std::nullopt;

  std::string out;
  for (std::string_view part : split_components(text)) {
    // Refused even where the path would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    if (part == ".") continue;
    if (!out.empty()) out += '/';
    out.append(part);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::vector<std::string_view> split_components(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // An empty part, from a doubled or trailing slash, is passed over: "a//b/" gives "a" and "b",
  // and "" gives no parts.
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (end > start) parts.push_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace tavrin::archive
