#pragma once
// Entry names of archives turned into paths that stay inside the destination folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::archive {

// The relative path for an entry name, its components joined by '/', or nullopt when the
// name is unsafe. Both '/' and '\' separate (the Windows rules archivers follow); a leading
// separator (root, UNC share, device prefix), a leading drive ("C:", "C:x") and any ".."
// make it unsafe; "." and empty components are dropped, and nothing left is unsafe too.
std::optional<std::string> safe_entry_path(std::string_view name);

// The '/'-separated components of a relative path made by safe_entry_path.
std::vector<std::string_view> split_components(std::string_view relative);

}  // namespace tavrin::archive
