#pragma once
// The per-user temporary folder. /tmp is shared by every user, so nothing of ours goes there
// directly: we use /tmp/tavrin-<uid> (mode 0700, owned by us, never through a link).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavrin::app {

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

}  // namespace tavrin::app
