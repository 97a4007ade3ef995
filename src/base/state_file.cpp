/*
 * Tells an absent state file from an unreadable one, and carries a failed parse from after_load()
 * to before_write(), which has to run before new content goes over the old file.
 */
#include "base/state_file.h"

#include <cstdio>
#include <cerrno>
#include <system_error>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace fs = std::filesystem;

StateFileRead read_state_file(const fs::path& path, std::string& text) {
  if (auto read = read_whole_file(path); !failed(read)) {
    text = std::get<std::string>(std::move(read));
    return StateFileRead::loaded;
  }
  // Given an error_code, status() does not throw; a status that cannot be had is not not_found, so
  // it counts as read_failed.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return st.type() == fs::file_type::not_found ? StateFileRead::missing : StateFileRead::read_failed;
}

fs::path bad_file_path(const fs::path& path) {
  fs::path bad = path;
  bad += ".bad";
  return bad;
}

Result<Done> move_aside_as_bad(const fs::path& path) {
  // rename(2) replaces an older .bad in one step.
  if (std::rename(path.c_str(), bad_file_path(path).c_str()) == 0 || errno == ENOENT) return Done{};
  return Failure{system_error_text(errno)};
}

void PendingBadFile::after_load(const fs::path& path, StateFileRead state) {
  if (state == StateFileRead::unparsable) {
    path_ = path;
  } else if (state == StateFileRead::loaded) {
    path_.reset();
  }
}

Result<Done> PendingBadFile::before_write() {
  if (!path_) return Done{};
  auto moved = move_aside_as_bad(*path_);
  // path_ stays set here, so the next write tries the move again.
  if (failed(moved)) return moved;
  path_.reset();
  return Done{};
}

}  // namespace tavrin::base
