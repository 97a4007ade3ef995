#pragma once
// The user-facing texts of archive extraction, in the current UI language.
#include <string>
#include <string_view>

namespace tavrin::archive::texts {

std::string not_a_file();
std::string not_an_archive();
// "{path}: {system error text}", the same in both languages; the path made valid UTF-8.
std::string path_error(std::string_view path, int errnum);
std::string path_error(std::string_view path, std::string_view detail);
// The system's text for an errno value.
std::string system_error(int errnum);

std::string zip_open_failed(std::string_view detail);
std::string sevenz_open_failed(std::string_view detail);
std::string sevenz_walk_failed(std::string_view detail);
std::string tar_read_failed(std::string_view detail);
std::string read_failed(std::string_view detail);
std::string write_failed(std::string_view detail);
std::string too_many_entries();
std::string file_too_large();
std::string total_too_large();

// Skip reasons.
std::string unsafe_path();
std::string symlink();
std::string symlink_or_device();
std::string cannot_create_folder();
std::string cannot_write();
std::string cannot_read();

}  // namespace tavrin::archive::texts
