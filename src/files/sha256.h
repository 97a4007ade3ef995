#pragma once
// Incremental SHA-256 (FIPS 180-4). Uses the x86 SHA extensions when the processor has them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::files {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  enum class Engine {
    Best,      // the SHA extensions when present, else portable code
    Portable,  // portable code only
  };

  explicit Sha256(Engine engine = Engine::Best);

  void update(std::string_view bytes);
  // Pads, compresses the last block(s) and answers the digest; the object is then spent.
  Sha256Digest finish();

  // True when this processor offers the x86 SHA extensions (checked once with cpuid).
  static bool hardware_available();

  // Compresses `blocks` 64-byte blocks into `state`.
  using Compress = void (*)(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks);

 private:
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> block_{};
  std::size_t fill_ = 0;    // bytes waiting in block_
  std::uint64_t total_ = 0; // bytes fed so far
  Compress compress_;
};

// 64 lower-case hexadecimal digits.
std::string to_hex(const Sha256Digest& digest);

}  // namespace tavrin::files
