#pragma once
// Files the pages export into the program's `exports` folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::files {

// Keeps the characters with the Unicode Alphabetic property or a Number category (Nd, Nl,
// No) and "-", ".", "_"; drops everything else, path separators included.
std::string clean_export_name(std::string_view name);

// The exports folder of the data folder (not created here).
std::filesystem::path exports_folder();

// Writes `text` into `folder` under the cleaned name ("export.md" when nothing is left),
// replacing a file of that name; answers the full path. Creates `folder` first.
base::Result<std::string> save_export(const std::filesystem::path& folder, std::string_view name,
                                 std::string_view text);

// Decodes `data` (lenient Base64) and writes it into `folder` under the cleaned name
// ("export.bin" when nothing is left), numbered when the name is taken; answers the path.
base::Result<std::string> save_export_base64(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view data);

}  // namespace tavrin::files
