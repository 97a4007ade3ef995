#pragma once
// The program's data folder and its append-only diagnostic log.
#include <filesystem>
#include <string_view>

namespace tavrin::app {

// Folder of the running executable, or empty when it cannot be determined.
std::filesystem::path executable_dir();

// `tavrin-data` beside the executable, created on every call; when that fails, the folder
// `tavrin-toolbox` in the per-user temporary folder (not created here). Never cached.
std::filesystem::path data_dir();

// The same rule for a given executable folder (empty: undetermined).
std::filesystem::path data_dir_for(const std::filesystem::path& exe_dir);

// Appends `message` and a line feed to diag.log in the data folder in one write; creates the
// file but no folder; ignores every failure.
void diag_log(std::string_view message);

}  // namespace tavrin::app
