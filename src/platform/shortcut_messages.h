#pragma once
// Why a shortcut could not be registered, in the current UI language. Users see these in the
// hotkey panels and in hotkeys.json.
#include <string>
#include <string_view>

namespace tavrin::platform::shortcut_messages {

std::string empty();
std::string empty_part(std::string_view shortcut);
std::string two_main_keys(std::string_view shortcut, std::string_view first, std::string_view second);
std::string unknown_key(std::string_view key);
std::string no_main_key(std::string_view shortcut);
std::string already_registered(std::string_view shortcut);
std::string already_registered_as(std::string_view shortcut, std::string_view registered);
std::string taken_by_other_program(std::string_view shortcut);
std::string grab_failed(std::string_view shortcut, int x_error);
std::string not_registered(std::string_view shortcut);
std::string needs_x11(std::string_view platform);

}  // namespace tavrin::platform::shortcut_messages
