#pragma once
// The shell's own operations that every window of ours is granted, and only ours. Anything
// else the shell offers is refused with a permission error.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::shell {

// Operation names are "<family>|<operation>", e.g. "window|minimize".
std::span<const std::string_view> granted_operations();

bool is_shell_operation(std::string_view name);  // contains the family separator
bool is_granted(std::string_view name);

// The labels of the windows the operations are granted to.
std::vector<std::string> granted_windows();

}  // namespace tavrin::shell
