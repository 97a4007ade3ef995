#pragma once
// The desktop entry that makes the executable the handler of tavrin:// URLs.
#include <string>
#include <string_view>

namespace tavrin::app {

inline constexpr std::string_view kSchemeHandlerDesktopId = "tavrin-toolbox.desktop";

// One argument of an Exec key: double-quoted (with ", `, $ and \ escaped) when it holds a
// reserved character, every % doubled, then the key-file string escaping applied on top
// (so a backslash inside quotes ends up as four).
std::string exec_argument(std::string_view arg);

// The whole entry: an application, hidden from menus, started as `<executable> %u`.
std::string scheme_handler_desktop_entry(std::string_view executable);

}  // namespace tavrin::app
