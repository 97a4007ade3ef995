#pragma once
// The shell's own operations that every window of ours is granted. Anything else the shell
// offers is refused with a permission error.
#include <span>
#include <string_view>

namespace tavrin::shell {

// Operation names are "<family>|<operation>", e.g. "window|minimize".
std::span<const std::string_view> granted_operations();

bool is_shell_operation(std::string_view name);  // contains the family separator
bool is_granted(std::string_view name);

}  // namespace tavrin::shell
