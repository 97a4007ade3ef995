#include "rename/no_replace_rename.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace tavrin::rename {

int rename_no_replace(const std::string& from, const std::string& target) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int err = errno;
  // EINVAL: this file system does not take the flag (ENOSYS: nor this kernel the call).
  if (err != EINVAL && err != ENOSYS) return err;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  return rename_plain(from, target);
}

int rename_plain(const std::string& from, const std::string& target) {
  return ::rename(from.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace tavrin::rename
