/*
 * Cuts and folds paths as plain text without touching the file system.
 */
#include "rename/rename_keys.h"

#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::rename {

std::string target_path(std::string_view from, std::string_view name) {
  const std::size_t slash = from.rfind('/');
  // The slash stays with the folder: "/a/b.txt" and "c.txt" give "/a/" + "c.txt". Without a slash
  // the name stands alone.
  std::string target(slash == std::string_view::npos ? std::string_view() : from.substr(0, slash + 1));
  return target.append(name);
}

std::string_view last_component(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string lower_key(std::string_view path) { return base::to_lower_full(base::decode_utf8_lossy(path)); }

}  // namespace tavrin::rename
