#pragma once
// The Windows naming rules a new file name is held to, whatever the file system: names that
// would be refused there are refused here too, so a renamed file can travel.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::rename {

// The first of the naming rules that `name` breaks, as its message in the current UI language
// (in this order: empty once Unicode White_Space is trimmed; a forbidden character, the first
// one met reported; a trailing dot or blank; a reserved device name before the first dot);
// nullopt when it keeps them all. Control characters pass: they are refused at the rename.
std::optional<std::string> naming_rule_broken(std::string_view name);

// True when the name holds a character no new name may hold on this system either:
// U+0000 to U+001F.
bool has_control_character(std::string_view name);

}  // namespace tavrin::rename
