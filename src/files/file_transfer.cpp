/*
 * Reads a regular file into Base64 text and writes Base64 text back out as bytes. Both directions
 * open the path through helpers that report a non-regular file as its own stage, and turn errno
 * values into failure text. The write works in place on the opened file, so its error path decides
 * whether to remove what it created.
 */
#include "files/file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "files/messages.h"
#include "files/regular_file.h"
#include "base/atomic_file.h"
#include "base/base64.h"

namespace tavrin::files {

namespace {

constexpr std::string_view kNotRegular = "not a regular file";

// 0, or the errno of the failed write.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
    // other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

base::Result<std::string> read_file_base64(const std::string& path, const std::atomic<bool>* stop) {
  auto opened = open_regular_file(path);
  if (auto* error = std::get_if<OpenError>(&opened)) {
    if (error->stage == OpenError::Stage::NotRegular) return base::Failure{messages::read_failed(kNotRegular)};
    return base::Failure{messages::read_failed(base::system_error_text(error->errnum))};
  }
  const RegularFile& file = std::get<RegularFile>(opened);
  std::string bytes;
  // UINT64_MAX sets no practical size limit; file.size is the length from the metadata.
  if (const int err = read_to_end(file.fd.get(), bytes, file.size, UINT64_MAX, stop)) {
    return base::Failure{messages::read_failed(base::system_error_text(err))};
  }
  // Base64 needs about a third more memory than the bytes, held beside them, so running out here
  // becomes an ordinary read failure.
  try {
    return base::base64_encode(bytes);
  } catch (const std::bad_alloc&) {
    return base::Failure{messages::read_failed(base::system_error_text(ENOMEM))};
  }
}

base::Result<std::string> write_file_base64(const std::string& path, std::string_view data) {
  // Decoding precedes the open, so bad Base64 neither creates nor empties a file.
  const auto bytes = base::base64_decode_lenient(data);
  if (!bytes) return base::Failure{messages::not_base64()};
  bool created = false;
  auto opened = open_for_writing(path, &created);
  if (auto* error = std::get_if<OpenError>(&opened)) {
    if (error->stage == OpenError::Stage::NotRegular) return base::Failure{messages::write_file_failed(kNotRegular)};
    return base::Failure{messages::write_file_failed(base::system_error_text(error->errnum))};
  }
  FileDescriptor& fd = std::get<FileDescriptor>(opened);
  struct stat own {};
  // The file's identity is taken while the descriptor is still open, for the comparison after a
  // failure. If fstat fails, the file is not treated as ours and stays.
  const bool ours = created && ::fstat(fd.get(), &own) == 0;
  int err = ::ftruncate(fd.get(), 0) == 0 ? 0 : errno;
  if (err == 0) err = write_all(fd.get(), *bytes);
  // Closes in either case but keeps the first error: a failed write is not hidden by a good close,
  // and a failed close after good writes is still reported.
  if (const int close_err = fd.close(); err == 0) err = close_err;
  if (err != 0) {
    // A half-written file this call made would pass for a result; one that was there stays.
    struct stat now {};
    // The path may name another file by now, so device and inode must both match before the
    // unlink. lstat does not follow a symbolic link put in its place.
    if (ours && ::lstat(path.c_str(), &now) == 0 && now.st_dev == own.st_dev && now.st_ino == own.st_ino) {
      ::unlink(path.c_str());
    }
    return base::Failure{messages::write_file_failed(base::system_error_text(err))};
  }
  return path;
}

}  // namespace tavrin::files
