/*
 * Cuts names out of a path by scanning backwards for separators; the results are views into the
 * caller's text, which must outlive them.
 */
#include "files/path_names.h"

namespace tavrin::files {

std::optional<std::string_view> last_component(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0) {
    // For "a/b.txt/" the first pass sees an empty piece after the final slash, the second finds
    // b.txt.
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view piece = path.substr(begin, end - begin);
    if (piece == "..") return std::nullopt;
    if (!piece.empty() && piece != ".") return piece;
    if (slash == std::string_view::npos) break;
    end = slash;
  }
  return std::nullopt;
}

NameParts split_name(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, std::nullopt};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace tavrin::files
