#pragma once
// Where the program keeps things: its own folder, the data folder, the per-user temporary
// and runtime folders, and the user's XDG folders. Nothing here is cached unless it says so.
#include <filesystem>
#include <optional>
#include <string>

namespace tavrin::base {

// Folder of the running executable, or empty when it cannot be determined.
std::filesystem::path executable_dir();

// `tavrin-data` beside the executable, created on every call; when that fails, the folder
// `tavrin-toolbox` in the per-user temporary folder (not created here). Never cached.
std::filesystem::path data_dir();

// The same rule for a given executable folder (empty: undetermined).
std::filesystem::path data_dir_for(const std::filesystem::path& exe_dir);

// The per-user temporary folder. /tmp is shared by every user, so nothing of ours goes there
// directly: we use /tmp/tavrin-<uid> (mode 0700, owned by us, never through a link).
//
// Checks or creates `candidate` as a private folder of user `uid`: a real folder (not a
// link), owned by `uid`, mode tightened to 0700. Answers the refusal reason, or nullopt.
std::optional<std::string> claim_private_folder(const std::filesystem::path& candidate, unsigned uid);

// The per-user temporary folder under `root` for user `uid`: root/tavrin-<uid> when it can be
// claimed, else a fresh mkdtemp folder beside it (with one line on standard error saying so),
// else `root` itself.
std::filesystem::path choose_user_temp_dir(const std::filesystem::path& root, unsigned uid);

// The per-user temporary folder: `<tmp>/tavrin-<uid>` where <tmp> is $TMPDIR or /tmp. When
// that folder is refused, a fresh mkdtemp folder beside it is used for the rest of the run
// and one line on standard error says so. Never fails: as a last resort answers <tmp>.
std::filesystem::path user_temp_dir();

// $XDG_RUNTIME_DIR when it is set to an absolute path, else the per-user temporary folder.
std::filesystem::path runtime_dir();

// The user's local data home: $XDG_DATA_HOME when absolute, else $HOME/.local/share.
std::optional<std::filesystem::path> local_data_home();

// The user's configuration home: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
std::optional<std::filesystem::path> config_home();

}  // namespace tavrin::base
