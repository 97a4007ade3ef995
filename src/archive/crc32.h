#pragma once
// CRC-32 as ZIP and gzip use it (the reflected polynomial 0xEDB88320), the same values as
// zlib's crc32(), computed with carry-less multiplication where the processor has it: the
// checksum is a sixth of the cost of extracting otherwise.
#include <cstddef>
#include <cstdint>

namespace tavrin::archive {

// The CRC-32 of `data` continued from `crc` (0 to start), as zlib's crc32().
std::uint32_t crc32_update(std::uint32_t crc, const void* data, std::size_t size);

}  // namespace tavrin::archive
