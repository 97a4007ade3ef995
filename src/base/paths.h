#pragma once
// Where the program keeps things: its own folder, the data folder, the per-user temporary
// and runtime folders, and the user's XDG folders. Nothing here is cached unless it says so.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::base {

// Folder of the running executable, or empty when it cannot be determined.
std::filesystem::path executable_dir();

// `tavrin-data` beside the executable, created (0700) on every call; when that fails, the
// folder `tavrin-toolbox` in the per-user temporary folder (not created here). Never cached.
std::filesystem::path data_dir();

// Creates `folder` when it is missing, its missing parents as usual and itself with mode
// 0700 (the data folder holds the clipboard history). Answers whether it is a folder now.
bool create_private_folder(const std::filesystem::path& folder);

// Sets an existing folder of ours (links followed) to mode 0700; a folder of another user is
// left alone. Fails with the system's error text unless the folder is private now.
Result<Done> make_folder_private(const std::filesystem::path& folder);

// The same rule for a given executable folder (empty: undetermined).
std::filesystem::path data_dir_for(const std::filesystem::path& exe_dir);

// The per-user temporary folder. /tmp is shared by every user, so nothing of ours goes there
// directly: we use /tmp/tavrin-<uid> (mode 0700, owned by us, never through a link).
//
// Checks or creates `candidate` as a private folder of user `uid`: a real folder (not a
// link), owned by `uid`, mode tightened to 0700. Fails with the refusal reason.
Result<Done> claim_private_folder(const std::filesystem::path& candidate, unsigned uid);

// The per-user temporary folder under `root` for user `uid`: root/tavrin-<uid> when it can be
// claimed, else a fresh mkdtemp folder beside it (with one line on standard error saying so),
// else `root` itself.
std::filesystem::path choose_user_temp_dir(const std::filesystem::path& root, unsigned uid);

// The per-user temporary folder: `<tmp>/tavrin-<uid>` where <tmp> is $TMPDIR or /tmp. When
// that folder is refused, a fresh mkdtemp folder beside it is used for the rest of the run
// and one line on standard error says so. Never fails: as a last resort answers <tmp>.
std::filesystem::path user_temp_dir();

// The most bytes of a local socket's path (the 108 bytes of sun_path less the final NUL).
inline constexpr std::size_t kMaxSocketPath = 107;

// The per-user runtime folder (single-instance lock and socket) for these inputs: `xdg` when it
// is an absolute path; else `<cache>/tavrin-toolbox/run-<host>` (per host: a home may be
// shared between machines), or `run-<8 hex digits of the host name's hash>` when an entry
// of `entry_length` bytes in it would not fit in a socket path. Never a fresh random folder,
// so another user cannot make a start miss the running instance. Failure when no cache
// folder is known or even the short name does not fit.
Result<std::filesystem::path> runtime_dir_for(const char* xdg, const std::optional<std::filesystem::path>& cache,
                                              std::string_view host, std::size_t entry_length);

// The per-user runtime folder for this process, ready for use: $XDG_RUNTIME_DIR as it is, or
// the fallback above created private to the user (0700, owned by the user, not a link).
// Failure says why no such folder can be had.
Result<std::filesystem::path> runtime_dir(std::size_t entry_length);

// The user's cache home: $XDG_CACHE_HOME when absolute, else $HOME/.cache.
std::optional<std::filesystem::path> cache_home();

// The user's local data home: $XDG_DATA_HOME when absolute, else $HOME/.local/share.
std::optional<std::filesystem::path> local_data_home();

// The user's configuration home: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
std::optional<std::filesystem::path> config_home();

}  // namespace tavrin::base
