/*
 * Picks the per-user temporary folder: for uid 1000, tavrin-1000 under the temporary root if it
 * can be claimed as a private directory, else a fresh mkdtemp folder beside it, else the root
 * itself. The first call makes the choice and later calls get the same path.
 */
#include "base/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace fs = std::filesystem;

Result<Done> claim_private_folder(const fs::path& candidate, unsigned uid) {
  if (::mkdir(candidate.c_str(), 0700) != 0 && errno != EEXIST) {
    return Failure{system_error_text(errno)};
  }
  struct stat st {};
  // EEXIST says nothing about what stands there, so it is examined here. lstat describes a link
  // itself, where stat would describe its target.
  if (::lstat(candidate.c_str(), &st) != 0) return Failure{system_error_text(errno)};
  if (S_ISLNK(st.st_mode)) return Failure{"is a symbolic link"};
  if (!S_ISDIR(st.st_mode)) return Failure{"is not a folder"};
  if (st.st_uid != uid) return Failure{"is owned by another user"};
  // A folder left at mode 0755 has 055 in its group and other bits and is narrowed to 0700; one
  // that is already private is left alone.
  if ((st.st_mode & 077) != 0 && ::chmod(candidate.c_str(), 0700) != 0) {
    return Failure{system_error_text(errno)};
  }
  return Done{};
}

namespace {

fs::path system_temp_root() {
  const char* env = std::getenv("TMPDIR");
  if (env && *env == '/') return env;
  return "/tmp";
}

}  // namespace

fs::path choose_user_temp_dir(const fs::path& root, unsigned uid) {
  const fs::path preferred = root / ("tavrin-" + std::to_string(uid));
  const auto refused = error_of(claim_private_folder(preferred, uid));
  if (!refused) return preferred;
  std::string tmpl = (root / ("tavrin-" + std::to_string(uid) + "-XXXXXX")).string();
  if (::mkdtemp(tmpl.data()) != nullptr) {
    std::fprintf(stderr, "[岚舟] %s %s, using %s\n", preferred.c_str(), refused->c_str(),
                 tmpl.c_str());
    return tmpl;
  }
  std::fprintf(stderr, "[岚舟] %s %s, and no private temporary folder could be made\n",
               preferred.c_str(), refused->c_str());
  return root;
}

fs::path user_temp_dir() {
  // Resolved once: a mkdtemp fallback must stay the same folder for the whole run.
  static const fs::path folder = choose_user_temp_dir(system_temp_root(), ::getuid());
  return folder;
}

}  // namespace tavrin::base
