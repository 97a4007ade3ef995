/*
 * Creates a new, numbered if necessary, folder for an archive and makes folders and files below it
 * through descriptors, one path component at a time. create opens the folder, make_parent_dirs
 * opens and caches the folder of the next file, and create_file then opens the file in it.
 * Consecutive files of one folder share that cached descriptor. remove empties the tree and
 * deletes the folder, after which the object has no folder left to create in.
 */
#include "archive/destination.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "archive/archive_texts.h"
#include "archive/entry_path.h"
#include "base/utf8.h"

namespace tavrin::archive {

namespace {

// O_NOFOLLOW with O_DIRECTORY makes openat fail on a symbolic link, so a link planted under a
// folder's name stops the walk instead of redirecting it.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Numbered names go on well past any count a person keeps beside one archive; the bound
// only keeps a pathological folder from looping for ever.
constexpr std::uint64_t kMaxNumber = 1'000'000;

// The system calls take C strings, which end at the first NUL: "a\0b" would silently become "a",
// so such names are refused with EINVAL.
bool has_nul(std::string_view s) { return s.find('\0') != std::string_view::npos; }

// "a/b/c.txt" gives "a/b"; a name without a slash gives "", which stands for the top folder.
std::string parent_of(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(relative.substr(0, slash));
}

std::string_view leaf_of(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

// Empties the folder `top` (a descriptor this function takes over). Works level by level
// with one descriptor at a time, climbing back through "..", so deep trees need neither
// recursion nor many open files. Stops at the first failure.
void remove_contents(base::UniqueFd top) {
  base::UniqueFd current = std::move(top);
  std::vector<std::string> path;  // names from the top folder down to `current`
  while (true) {
    // closedir closes the descriptor it was given, so the scan works on a duplicate and `current`
    // stays open. The duplicate shares its read position with `current`, hence the rewind below.
    const int scan_fd = ::dup(current.get());
    if (scan_fd < 0) return;
    DIR* dir = ::fdopendir(scan_fd);
    if (!dir) {
      ::close(scan_fd);
      return;
    }
    ::rewinddir(dir);
    std::string subfolder;
    bool failed = false;
    while (dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (::unlinkat(current.get(), entry->d_name, 0) == 0) continue;
      // unlink on a folder fails with EISDIR on Linux and EPERM by POSIX. EPERM can also come from
      // a file that may not be deleted; the openat below then fails and ends the work.
      if (errno == EISDIR || errno == EPERM) {
        subfolder = entry->d_name;
        break;
      }
      failed = true;
      break;
    }
    ::closedir(dir);
    if (failed) return;
    if (!subfolder.empty()) {
      const int child = ::openat(current.get(), subfolder.c_str(), kDirFlags);
      if (child < 0) return;
      current.reset(child);
      path.push_back(std::move(subfolder));
      continue;
    }
    if (path.empty()) return;  // the top folder is empty now
    // Reached when a scan found nothing left in `current`. The climb comes first because the
    // emptied folder's name is relative to its parent; the parent is then scanned again from its
    // start. For top/a/b the order is b, then a.
    const int up = ::openat(current.get(), "..", kDirFlags);
    if (up < 0) return;
    current.reset(up);
    if (::unlinkat(current.get(), path.back().c_str(), AT_REMOVEDIR) != 0) return;
    path.pop_back();
  }
}

}  // namespace

base::Result<std::unique_ptr<Destination>> Destination::create(
    const std::filesystem::path& parent, const std::string& base) {
  auto candidate = [&](std::uint64_t n) {
    return n == 0 ? base : base + " (" + std::to_string(n) + ")";
  };
  // O_PATH: creating inside the parent needs no right to list it.
  base::UniqueFd parent_fd(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent_fd.valid()) return base::Failure{texts::path_error((parent / base).string(), errno)};

  for (std::uint64_t n = 0;; ++n) {
    const std::string name = candidate(n);
    if (has_nul(name)) return base::Failure{texts::path_error((parent / name).string(), EINVAL)};
    if (::mkdirat(parent_fd.get(), name.c_str(), 0777) != 0) {
      // Only a taken name moves on to the next number: with "x" and "x (1)" present the result is
      // "x (2)". mkdirat both tests and claims the name, so two extractions at once cannot get the
      // same folder.
      if (errno == EEXIST && n < kMaxNumber) continue;
      return base::Failure{texts::path_error((parent / name).string(), errno)};
    }
    base::UniqueFd dir_fd(::openat(parent_fd.get(), name.c_str(), kDirFlags));
    if (!dir_fd.valid()) return base::Failure{texts::path_error((parent / name).string(), errno)};
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Destination> destination(new Destination());
    destination->parent_fd_ = std::move(parent_fd);
    destination->dir_fd_ = std::move(dir_fd);
    destination->name_ = name;
    destination->path_ = parent / name;
    return destination;
  }
}

// Leaves the extracted folder on disk; deleting it takes a call to remove().
Destination::~Destination() = default;

std::string Destination::display(std::string_view relative) const {
  std::string text = base::decode_utf8_lossy(path_.string());
  if (!relative.empty()) text.append("/").append(base::decode_utf8_lossy(relative));
  return text;
}

int Destination::open_chain(std::string_view relative, std::size_t count, bool create,
                            base::UniqueFd& holder, int& error) {
  holder.reset();
  int current = dir_fd_.get();
  std::size_t index = 0;
  for (std::string_view part : split_components(relative)) {
    if (index++ == count) break;
    if (has_nul(part)) {
      error = EINVAL;
      return -1;
    }
    const std::string name(part);
    int fd = ::openat(current, name.c_str(), kDirFlags);
    if (fd < 0 && errno == ENOENT && create) {
      // EEXIST is accepted because something else may have created the folder since the openat
      // above; the second openat decides whether it really is a folder.
      if (::mkdirat(current, name.c_str(), 0777) != 0 && errno != EEXIST) {
        error = errno;
        return -1;
      }
      fd = ::openat(current, name.c_str(), kDirFlags);
    }
    if (fd < 0) {
      error = errno;
      return -1;
    }
    // Closes the previous folder only now that its child is open, so one intermediate descriptor
    // is held at a time. With no components the holder stays empty and dir_fd_ is the answer.
    holder.reset(fd);
    current = fd;
  }
  return current;
}

int Destination::make_dirs(std::string_view relative) {
  base::UniqueFd holder;
  int error = 0;
  return open_chain(relative, SIZE_MAX, true, holder, error) < 0 ? error : 0;
}

int Destination::make_parent_dirs(std::string_view relative) {
  const std::string parent = parent_of(relative);
  if (cached_valid_ && parent == cached_parent_) return 0;
  // open_chain replaces cached_fd_ even when it fails, so the cache is marked invalid first;
  // otherwise the old parent name could be matched with a different folder.
  cached_valid_ = false;
  int error = 0;
  if (open_chain(parent, SIZE_MAX, true, cached_fd_, error) < 0) return error;
  cached_parent_ = parent;
  cached_valid_ = true;
  return 0;
}

int Destination::create_file(std::string_view relative) {
  if (!cached_valid_ || parent_of(relative) != cached_parent_) {
    if (const int error = make_parent_dirs(relative)) return -error;
  }
  const std::string leaf(leaf_of(relative));
  if (has_nul(leaf)) return -EINVAL;
  // A valid cache with an empty cached_fd_ means that the parent is the top folder itself.
  const int folder = cached_fd_.valid() ? cached_fd_.get() : dir_fd_.get();
  // O_TRUNC lets a later entry of the same name replace the earlier file's contents.
  const int fd = ::openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  return fd >= 0 ? fd : -errno;
}

void Destination::remove() {
  cached_fd_.reset();
  cached_valid_ = false;
  if (!dir_fd_.valid()) return;
  // Hands dir_fd_ over, so a second call returns at the check above. The folder itself is removed
  // through its parent, and that fails harmlessly if something was left inside.
  remove_contents(std::move(dir_fd_));
  ::unlinkat(parent_fd_.get(), name_.c_str(), AT_REMOVEDIR);
}

}  // namespace tavrin::archive
