#pragma once
// The SHA-256 block functions behind `Sha256`.
#include <cstddef>
#include <cstdint>

namespace tavrin::files::detail {

extern const std::uint32_t kSha256RoundConstants[64];

void sha256_compress_portable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks);

// Present only on x86; the caller checks `cpu_has_sha_extensions` first.
bool cpu_has_sha_extensions();
void sha256_compress_sha_ni(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks);

}  // namespace tavrin::files::detail
