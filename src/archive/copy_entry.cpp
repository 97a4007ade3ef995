/*
 * Copies one entry's bytes from a ByteSource into an open file, chunk by chunk through the shared
 * context.chunk, and checks the size limits on the way. An error text ends the copy; nullopt means
 * the file is written, closed and counted. A partly written file is not deleted here.
 */
#include "archive/archive_texts.h"
#include "archive/extractors.h"

namespace tavrin::archive {

namespace {
// 0, or the errno of the failed write.
int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    // write may take only part of the data, so the loop goes on with the rest.
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}
}  // namespace

ExtractError copy_entry(ByteSource& data, base::UniqueFd fd, ExtractContext& context) {
  std::uint64_t file_size = 0;
  while (true) {
    const ReadResult got = data.read(context.chunk.data(), context.chunk.size());
    if (got.failed()) return texts::read_failed(*got.error);
    if (got.count == 0) break;
    file_size += got.count;
    // Checked before the write, so the chunk that crosses the limit is not written; a file of
    // exactly the limit passes.
    if (file_size > context.limits.max_file_bytes) return texts::file_too_large();
    if (const int error = write_all(fd.get(), context.chunk.data(), got.count)) {
      return texts::write_failed(texts::system_error(error));
    }
  }
  // A late write error (a full disk on a network file system) shows only at close.
  if (const int error = fd.close()) return texts::write_failed(texts::system_error(error));
  // Reached only after a successful close, so a file that failed earlier adds nothing to the
  // totals.
  context.stats.bytes = saturating_add(context.stats.bytes, file_size);
  if (file_size > context.limits.max_file_bytes || context.stats.bytes > context.limits.max_total_bytes) {
    return texts::total_too_large();
  }
  ++context.stats.files;
  return std::nullopt;
}

}  // namespace tavrin::archive
