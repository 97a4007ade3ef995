#pragma once
// The web view's downloads (the image panels' results) are saved without a prompt into the
// user's download folder, under the name the page suggests, never over an existing file.
#include <QWebEngineProfile>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::shell {

// A path in `dir` for `name` that nothing takes yet.
using FreePath = std::function<std::filesystem::path(const std::filesystem::path& dir, std::string_view name)>;

// The longest file name a download is given: a folder entry takes at most 255 bytes, and room
// is left for the number " (999)" a taken name gets and for the ".crdownload" the web engine
// adds to the file while it is being written.
inline constexpr std::size_t kDownloadNameBytes = 255 - 6 - 11;

// The file name of a suggested download name: its last path component; "download" when that
// is empty, "." or "..". A longer name than kDownloadNameBytes is cut before a character,
// keeping its extension.
std::string download_file_name(std::string_view suggested);

// Creates `folder` when missing and answers a free path in it for the suggested name, or why
// the folder cannot be used.
base::Result<std::filesystem::path> download_target(const std::filesystem::path& folder, std::string_view suggested,
                                                    const FreePath& free_path);

// The user's download folder: the XDG download folder, else ~/Downloads. Empty when there is
// no home.
std::filesystem::path user_download_folder();

// Accepts every download of `profile` into user_download_folder() at a free path, with a line
// in diag.log saying where, and one when it ends. GUI thread.
void save_downloads(QWebEngineProfile& profile, FreePath free_path);

}  // namespace tavrin::shell
