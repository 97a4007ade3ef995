/*
 * Hashes a regular file by feeding successive reads into Sha256 until a read returns zero bytes.
 * Failures to open, to read, or to go on after a stop request all come back as failure text, never
 * as a partial digest.
 */
#include "files/file_hash.h"

#include <cerrno>
#include <memory>

#include "files/messages.h"
#include "files/regular_file.h"
#include "base/atomic_file.h"

namespace tavrin::files {

base::Result<FileHash> hash_file(const std::string& path, Sha256::Engine engine, const std::atomic<bool>* stop) {
  auto opened = open_regular_file(path);
  if (auto* error = std::get_if<OpenError>(&opened)) {
    if (error->stage == OpenError::Stage::NotRegular) return base::Failure{messages::not_a_file()};
    return base::Failure{messages::read_failed(base::system_error_text(error->errnum))};
  }
  const RegularFile& file = std::get<RegularFile>(opened);
  Sha256 sha(engine);
  const auto buffer = std::make_unique<char[]>(kHashReadSize);
  for (;;) {
    // Tested before the first read too, so a stop already set reads nothing. Relaxed order is
    // enough because the flag guards no other data.
    if (stop && stop->load(std::memory_order_relaxed)) {
      return base::Failure{messages::read_failed(base::system_error_text(ECANCELED))};
    }
    const long n = read_some(file.fd.get(), buffer.get(), kHashReadSize);
    if (n < 0) return base::Failure{messages::read_failed(base::system_error_text(errno))};
    if (n == 0) break;
    // Only the n bytes just read count: with full reads, 100,000 bytes arrive as 65,536 and then
    // 34,464.
    sha.update({buffer.get(), static_cast<std::size_t>(n)});
  }
  return FileHash{to_hex(sha.finish()), file.size};
}

}  // namespace tavrin::files
