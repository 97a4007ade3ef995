/*
 * Opens paths as regular files and reads them, reporting failures as values instead of exceptions.
 * Each open checks the descriptor it got with fstat, because the path may point elsewhere by the
 * time it is opened. FileDescriptor owns the result, so every early return closes it. Callers then
 * pass the raw descriptor to read_some or read_to_end.
 */
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace tavrin::files {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int FileDescriptor::close() {
  const int fd = std::exchange(fd_, -1);
  // The member is cleared first, so the destructor cannot close the same number again. On Linux an
  // interrupted close has already released the descriptor; retrying could close one that another
  // thread has just opened.
  if (fd < 0 || ::close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool holds_nul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

std::variant<std::uint64_t, OpenError> regular_file_size(const std::string& path) {
  if (holds_nul(path)) return OpenError{OpenError::Stage::Metadata, EINVAL};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return OpenError{OpenError::Stage::Metadata, errno};
  if (!S_ISREG(st.st_mode)) return OpenError{OpenError::Stage::NotRegular};
  return static_cast<std::uint64_t>(st.st_size);
}

std::variant<FileDescriptor, OpenError> open_for_reading(const std::string& path) {
  if (holds_nul(path)) return OpenError{OpenError::Stage::Open, EINVAL};
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here and never reach the
  // check below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return OpenError{OpenError::Stage::Open, errno};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return OpenError{OpenError::Stage::Open, errno};
  if (!S_ISREG(st.st_mode)) return OpenError{OpenError::Stage::NotRegular};
  return fd;
}

std::variant<FileDescriptor, OpenError> open_for_writing(const std::string& path, bool* created) {
  if (holds_nul(path)) return OpenError{OpenError::Stage::Open, EINVAL};
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return OpenError{OpenError::Stage::Open, EISDIR};
    if (!S_ISREG(st.st_mode)) return OpenError{OpenError::Stage::NotRegular};
  }
  // Non-blocking, so a FIFO put in its place meanwhile fails at once (no reader: ENXIO) or
  // opens without waiting and is caught by the check below; never O_TRUNC before that check.
  constexpr int kFlags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // O_EXCL makes the open succeed only if this call creates the file, which is how `made` is
  // known. EEXIST leads to a second open without it.
  FileDescriptor fd(::open(path.c_str(), kFlags | O_EXCL, 0666));
  const bool made = fd.get() >= 0;
  if (!made && errno == EEXIST) fd = FileDescriptor(::open(path.c_str(), kFlags, 0666));
  if (fd.get() < 0) return OpenError{OpenError::Stage::Open, errno};
  // Set before the remaining checks, so it can be filled in even when an error is returned;
  // earlier returns leave it untouched.
  if (created) *created = made;
  if (::fstat(fd.get(), &st) != 0) return OpenError{OpenError::Stage::Open, errno};
  if (!S_ISREG(st.st_mode)) return OpenError{OpenError::Stage::NotRegular};
  // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
  // O_NONBLOCK is dropped.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return OpenError{OpenError::Stage::Open, errno};
  }
  return fd;
}

std::variant<RegularFile, OpenError> open_regular_file(const std::string& path) {
  auto size = regular_file_size(path);
  if (auto* error = std::get_if<OpenError>(&size)) return *error;
  auto fd = open_for_reading(path);
  if (auto* error = std::get_if<OpenError>(&fd)) return *error;
  // The size was read before the open, so it is a hint: the file may have grown or shrunk since.
  return RegularFile{std::move(std::get<FileDescriptor>(fd)), std::get<std::uint64_t>(size)};
}

long read_some(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

int read_to_end(int fd, std::string& out, std::uint64_t expected_size, std::uint64_t max_bytes,
                const std::atomic<bool>* stop) {
  constexpr std::size_t kChunk = 65536;
  // A file larger than memory fails with ENOMEM instead of throwing out of a task.
  try {
    // The extra chunk leaves room for the last read, which finds the end of file. With full reads,
    // 100000 bytes into an empty string need 100000 + 65536, and nothing is reallocated.
    out.reserve(out.size() + static_cast<std::size_t>(std::min(expected_size, max_bytes)) + kChunk);
  } catch (const std::exception&) {
    // Grow as the bytes come; running out shows below.
  }
  std::uint64_t total = 0;
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) return ECANCELED;
    const std::size_t old = out.size();
    try {
      out.resize(old + kChunk);
    } catch (const std::exception&) {
      return ENOMEM;
    }
    const long n = read_some(fd, out.data() + old, kChunk);
    if (n < 0) {
      // errno is saved before the resize can change it; bytes from earlier reads stay in `out`.
      const int err = errno;
      out.resize(old);
      return err;
    }
    out.resize(old + static_cast<std::size_t>(n));
    total += static_cast<std::uint64_t>(n);
    // Passing the limit also answers 0, so the caller must compare the length with `max_bytes`.
    // The overshoot is at most one chunk.
    if (n == 0 || total > max_bytes) return 0;
  }
}

}  // namespace tavrin::files
