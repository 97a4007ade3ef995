#pragma once
// How a batch names and compares its paths: by text, never by resolving them.
#include <string>
#include <string_view>

namespace tavrin::rename {

// The path `from` would have with the new name: its last component replaced by `name` as given.
std::string target_path(std::string_view from, std::string_view name);

// The last component of a path (after its last "/"; the whole path when there is none).
std::string_view last_component(std::string_view path);

// A path's text (invalid UTF-8 as U+FFFD) in full Unicode lower case: the key under which
// paths of a batch count as the same.
std::string lower_key(std::string_view path);

}  // namespace tavrin::rename
