#pragma once
// The failure texts of the file commands, in the current UI language.
#include <string>
#include <string_view>

namespace tavrin::files::messages {

std::string file_info_failed(std::string_view detail);
std::string read_failed(std::string_view detail);
std::string not_a_file();
std::string too_large_for_text();
std::string not_utf8_text();
std::string unsupported_text_op(std::string_view op);
std::string not_base64();
std::string write_file_failed(std::string_view detail);
std::string create_dir_failed(std::string_view detail);
std::string write_failed(std::string_view detail);
// The detail of a write to a name that names a folder ("." or "..") rather than a file.
std::string not_a_file_name(std::string_view name);

}  // namespace tavrin::files::messages
