#pragma once
// Editing the user's mimeapps.list (a key file) without disturbing what others wrote there.
#include <string>
#include <string_view>

namespace tavrin::app {

// `text` with `key=value` set in the [Default Applications] group: the first line for that
// key is replaced and later ones dropped; without one the line goes after the group's last
// entry; without the group, the group is added at the end. Every other line stays byte for
// byte.
std::string with_default_application(std::string_view text, std::string_view key, std::string_view value);

}  // namespace tavrin::app
