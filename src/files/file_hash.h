#pragma once
// A file's SHA-256 digest, streamed through one 64 KiB buffer.
#include <atomic>
#include <cstdint>
#include <string>

#include "base/result.h"
#include "files/sha256.h"

namespace tavrin::files {

struct FileHash {
  std::string hex;         // 64 lower-case hexadecimal digits
  std::uint64_t size = 0;  // the metadata length before hashing
};

inline constexpr std::size_t kHashReadSize = 65536;

// Fails (with the read failure "Operation canceled") once `stop` is set, which the loop checks
// between reads: a file of many gigabytes must not hold the program at exit.
base::Result<FileHash> hash_file(const std::string& path, Sha256::Engine engine = Sha256::Engine::Best,
                                 const std::atomic<bool>* stop = nullptr);

}  // namespace tavrin::files
