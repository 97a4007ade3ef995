#pragma once
// The per-pair failure texts of a batch rename, in the current UI language.
#include <string>
#include <string_view>

namespace tavrin::rename::messages {

std::string empty_name();
std::string forbidden_character(std::string_view character);
std::string trailing_dot_or_blank();
std::string reserved_device_name(std::string_view name);
std::string source_missing();
std::string source_twice();
std::string target_twice();
std::string target_is_a_source();
std::string folder_exists();
std::string file_exists();
// "改名失败：{}" with the system's error text.
std::string rename_failed(std::string_view detail);

}  // namespace tavrin::rename::messages
