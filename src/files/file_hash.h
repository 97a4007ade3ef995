#pragma once
// A file's SHA-256 digest, streamed through one 64 KiB buffer.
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

base::Result<FileHash> hash_file(const std::string& path, Sha256::Engine engine = Sha256::Engine::Best);

}  // namespace tavrin::files
