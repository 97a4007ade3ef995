/*
 * Replaces a file by filling a temporary one beside it, flushing that and renaming it over the
 * target, so a failed step before the rename can be undone by unlinking the temporary file. The
 * waiting variant runs the sync-later one and then flushes the folder. Temporary names follow one
 * pattern, built by the template function and recognised by the name test, which is how the
 * cleanup finds what an interrupted write left.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/utf8.h"

namespace tavrin::base {

std::string system_error_text(int errnum) { return std::generic_category().message(errnum); }

namespace {

Failure fail(int errnum) { return Failure{system_error_text(errnum)}; }

// One write may take only part of the bytes, so the loop goes on from where it stopped and repeats
// a call that a signal interrupted. On false, errno is still that of the failed write.
bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

constexpr std::string_view kTempSuffixChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTempSuffixLength = 6;  // the XXXXXX of mkostemp

// A folder entry's name may not pass 255 bytes on Linux file systems.
constexpr std::size_t kMaxNameBytes = 255;

// With 255 - 2 - 6, at most 247 bytes of the name are kept: a 250-byte name gives no more than 1 +
// 247 + 1 + 6 = 255 bytes.
std::string atomic_temp_template(const std::filesystem::path& folder, const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // The temporary name adds a dot in front and ".XXXXXX" behind: a long name that is itself
  // allowed is shortened for it, cut before a character rather than inside one.
  const std::string_view kept = take_bytes(name, kMaxNameBytes - 2 - kTempSuffixLength);
  return (folder / ("." + std::string(kept) + "." + std::string(kTempSuffixLength, 'X'))).string();
}

}  // namespace

bool is_atomic_temp_name(std::string_view entry, std::string_view file_name) {
  // For "history" the entry must have 7 + 2 + 6 = 15 bytes, as ".history.aB3xYz" has. The exact
  // length also keeps the indexing below in range.
  if (file_name.empty() || entry.size() != file_name.size() + 2 + kTempSuffixLength) return false;
  if (entry.front() != '.' || entry.substr(1, file_name.size()) != file_name) return false;
  if (entry[1 + file_name.size()] != '.') return false;
  const std::string_view suffix = entry.substr(entry.size() - kTempSuffixLength);
  return suffix.find_first_not_of(kTempSuffixChars) == std::string_view::npos;
}

std::size_t remove_atomic_leftovers(const std::filesystem::path& folder,
                                    std::initializer_list<std::string_view> file_names) {
  std::size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    bool ours = false;
    for (const std::string_view name : file_names) ours = ours || is_atomic_temp_name(entry, name);
    if (!ours) continue;
    struct stat st {};
    // An entry that has vanished meanwhile or belongs to another user is passed over, not
    // reported.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

Result<Done> write_file_atomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
  auto written = write_file_atomically_sync_later(path, bytes, mode);
  if (failed(written)) return written;
  sync_folder_of(path);
  return Done{};
}

void sync_folder_of(const std::filesystem::path& path) {
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

Result<Done> write_file_atomically_sync_later(const std::filesystem::path& path, std::string_view bytes,
                                              unsigned mode) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string tmpl = atomic_temp_template(folder, path);
  // mkostemp puts the chosen characters into tmpl itself, so from here on tmpl names the file that
  // was really created.
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno);
  // mkostemp creates 0600, the mode of a data file.
  if (mode != 0600) ::fchmod(fd, static_cast<mode_t>(mode));
  if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
    // Saved first, because close and unlink may overwrite errno.
    const int err = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    return fail(err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return fail(err);
  }
  // Both names are in one folder, so the rename stays within a file system and replaces the target
  // in one step.
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return fail(err);
  }
  return Done{};
}

Result<std::string> read_whole_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  // Opening a folder for reading succeeds, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(EISDIR);
  }
  std::string out;
  // The size is only a hint for the allocation. The loop reads until the end, so files that report
  // size 0, such as those in /proc, are read whole too.
  if (S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(err);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

}  // namespace tavrin::base
