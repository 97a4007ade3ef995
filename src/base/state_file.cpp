#include "base/state_file.h"

#include <cstdio>
#include <cerrno>
#include <system_error>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace fs = std::filesystem;

StateFileRead read_state_file(const fs::path& path, std::string& text) {
  if (read_whole_file(path, text)) return StateFileRead::loaded;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return st.type() == fs::file_type::not_found ? StateFileRead::missing : StateFileRead::read_failed;
}

fs::path bad_file_path(const fs::path& path) {
  fs::path bad = path;
  bad += ".bad";
  return bad;
}

bool move_aside_as_bad(const fs::path& path, std::string* error) {
  // rename(2) replaces an older .bad in one step.
  if (std::rename(path.c_str(), bad_file_path(path).c_str()) == 0 || errno == ENOENT) return true;
  if (error) *error = system_error_text(errno);
  return false;
}

void PendingBadFile::after_load(const fs::path& path, StateFileRead state) {
  if (state == StateFileRead::unparsable) {
    path_ = path;
  } else if (state == StateFileRead::loaded) {
    path_.reset();
  }
}

bool PendingBadFile::before_write(std::string* error) {
  if (!path_) return true;
  if (!move_aside_as_bad(*path_, error)) return false;
  path_.reset();
  return true;
}

}  // namespace tavrin::base
