/*
 * Delivers bytes from a descriptor or from memory and reports system errors as text inside
 * ReadResult. The sequential read calls may return less than asked, while read_at on a file keeps
 * going until the request is filled or the data ends. Descriptors are used but not closed here, so
 * they must stay open as long as the source is read.
 */
#include "archive/byte_source.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavrin::archive {

namespace {
ReadResult system_failure(int errnum) {
  return ReadResult{0, std::generic_category().message(errnum)};
}
}  // namespace

ReadResult FileSource::read(char* buffer, std::size_t size) {
  while (true) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return ReadResult{static_cast<std::size_t>(n), std::nullopt};
    if (errno != EINTR) return system_failure(errno);
  }
}

ReadResult FileRandomSource::read_at(std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::uint64_t at = offset + done;
    // pread takes a signed offset, so a position past INT64_MAX would turn negative in the cast;
    // it counts as the end of the data instead.
    if (at > static_cast<std::uint64_t>(INT64_MAX)) break;
    const ssize_t n = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(at));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return ReadResult{done, std::nullopt};
}

ReadResult MemorySource::read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - position_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return ReadResult{n, std::nullopt};
}

ReadResult MemorySource::read_at(std::uint64_t offset, char* buffer, std::size_t size) {
  // Needed before the subtraction below, which would wrap for an offset past the end. With 10
  // bytes, offset 8 and size 4, n is 2.
  if (offset >= bytes_.size()) return ReadResult{};
  const std::size_t n = std::min<std::uint64_t>(size, bytes_.size() - offset);
  std::memcpy(buffer, bytes_.data() + offset, n);
  return ReadResult{n, std::nullopt};
}

}  // namespace tavrin::archive
