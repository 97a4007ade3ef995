#pragma once
// Opening a path as a regular file for reading, without ever blocking on a FIFO or device.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tavrin::files {

// Owns one file descriptor.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  // Closes now; answers 0, or the errno of a failed close (a late write error, for one).
  int close();

 private:
  int fd_ = -1;
};

struct RegularFile {
  FileDescriptor fd;
  std::uint64_t size = 0;  // the length reported by the first metadata read
};

// Where opening stopped; `errnum` is set for Metadata and Open.
struct OpenError {
  enum class Stage { Metadata, NotRegular, Open } stage;
  int errnum = 0;
};

// Whether `path` holds U+0000, which no system call can take: the C string would end there
// and name another file. Such a path fails every operation with EINVAL before any file call.
bool holds_nul(std::string_view path);

// The metadata of `path` (links followed) when it names a regular file.
std::variant<std::uint64_t, OpenError> regular_file_size(const std::string& path);

// Opens `path` non-blocking and checks that the opened object is a regular file, so a FIFO
// or device never blocks or floods the reader.
std::variant<FileDescriptor, OpenError> open_for_reading(const std::string& path);

// Reads the metadata first (links followed), refuses anything but a regular file, then opens
// it with `open_for_reading`, which also catches a path swapped for a FIFO meanwhile.
std::variant<RegularFile, OpenError> open_regular_file(const std::string& path);

// Opens `path` for writing without blocking and without touching anything but a regular
// file: a missing file is created (0666 less the umask), an existing FIFO, socket or device is
// refused as NotRegular and a folder fails with EISDIR. The content is not truncated here.
// Links are followed: the user names the file, and a link to one is that file. `created`,
// when given, tells whether this call made the file.
std::variant<FileDescriptor, OpenError> open_for_writing(const std::string& path, bool* created = nullptr);

// One read of up to `size` bytes (retried on EINTR); -1 with errno on failure.
long read_some(int fd, char* buffer, std::size_t size);

// Appends everything up to end of file, or stops once more than `max_bytes` were read;
// answers 0, or the errno of the failed read (ECANCELED once `stop` is set, checked between
// reads; ENOMEM when the bytes do not fit in memory). `expected_size` (the metadata length) sizes the buffer once.
int read_to_end(int fd, std::string& out, std::uint64_t expected_size,
                std::uint64_t max_bytes = UINT64_MAX, const std::atomic<bool>* stop = nullptr);

}  // namespace tavrin::files
