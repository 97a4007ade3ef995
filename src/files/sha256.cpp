#include "files/sha256.h"

#include <algorithm>
#include <cstring>

#include "files/sha256_compress.h"

namespace tavrin::files {

namespace detail {

alignas(16) const std::uint32_t kSha256RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

namespace {

constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t load_be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The rounds are macros so that the working variables are renamed rather than moved and each
// schedule word is computed inside the round's expression; inline functions doing the same
// measured about 6 % slower with GCC 12.

// One round: only d and h change. Ch is written with disjoint terms (so + equals ^) and Maj
// as b ^ ((a ^ b) & (b ^ c)), the forms that give the shortest dependency chains here.
#define SHA256_ROUND(a, b, c, d, e, f, g, h, k, wt)                                        \
  do {                                                                                     \
    const std::uint32_t t1 =                                                               \
        h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) + (~e & g)) + (k) + (wt);  \
    const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + (b ^ ((a ^ b) & (b ^ c))); \
    d += t1;                                                                               \
    h = t1 + t2;                                                                           \
  } while (false)

// Schedule word i of the first sixteen rounds: the loaded word.
#define SHA256_LOADED(i) w[i]

// Schedule word i of a later group of sixteen, written over the oldest word of the ring.
#define SHA256_NEXT(i)                                                                   \
  (w[i] += (rotr(w[((i) + 14) & 15], 17) ^ rotr(w[((i) + 14) & 15], 19) ^               \
            (w[((i) + 14) & 15] >> 10)) +                                              \
           w[((i) + 9) & 15] +                                                          \
           (rotr(w[((i) + 1) & 15], 7) ^ rotr(w[((i) + 1) & 15], 18) ^ (w[((i) + 1) & 15] >> 3)))

// Eight rounds from constant t and ring position i, with the names rotated by one each round.
#define SHA256_EIGHT(t, i, WORD)                                                      \
  SHA256_ROUND(a, b, c, d, e, f, g, h, kSha256RoundConstants[(t) + 0], WORD((i) + 0)); \
  SHA256_ROUND(h, a, b, c, d, e, f, g, kSha256RoundConstants[(t) + 1], WORD((i) + 1)); \
  SHA256_ROUND(g, h, a, b, c, d, e, f, kSha256RoundConstants[(t) + 2], WORD((i) + 2)); \
  SHA256_ROUND(f, g, h, a, b, c, d, e, kSha256RoundConstants[(t) + 3], WORD((i) + 3)); \
  SHA256_ROUND(e, f, g, h, a, b, c, d, kSha256RoundConstants[(t) + 4], WORD((i) + 4)); \
  SHA256_ROUND(d, e, f, g, h, a, b, c, kSha256RoundConstants[(t) + 5], WORD((i) + 5)); \
  SHA256_ROUND(c, d, e, f, g, h, a, b, kSha256RoundConstants[(t) + 6], WORD((i) + 6)); \
  SHA256_ROUND(b, c, d, e, f, g, h, a, kSha256RoundConstants[(t) + 7], WORD((i) + 7))

}  // namespace

void sha256_compress_portable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) {
  for (; blocks > 0; --blocks, data += 64) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = load_be32(data + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    SHA256_EIGHT(0, 0, SHA256_LOADED);
    SHA256_EIGHT(8, 8, SHA256_LOADED);
    for (int t = 16; t < 64; t += 16) {
      SHA256_EIGHT(t, 0, SHA256_NEXT);
      SHA256_EIGHT(t + 8, 8, SHA256_NEXT);
    }
    state[0] += a; state[1] += b; state[2] += c; state[3] += d;
    state[4] += e; state[5] += f; state[6] += g; state[7] += h;
  }
}

#undef SHA256_EIGHT
#undef SHA256_NEXT
#undef SHA256_LOADED
#undef SHA256_ROUND

#if !(defined(__x86_64__) || defined(__i386__))
bool cpu_has_sha_extensions() { return false; }
void sha256_compress_sha_ni(std::uint32_t*, const std::uint8_t*, std::size_t) {}
#endif

}  // namespace detail

namespace {
constexpr std::array<std::uint32_t, 8> kInitialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
}  // namespace

bool Sha256::hardware_available() {
  static const bool available = detail::cpu_has_sha_extensions();
  return available;
}

Sha256::Sha256(Engine engine)
    : state_(kInitialState),
      compress_(engine == Engine::Best && hardware_available() ? detail::sha256_compress_sha_ni
                                                               : detail::sha256_compress_portable) {}

void Sha256::update(std::string_view bytes) {
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t size = bytes.size();
  total_ += size;
  if (fill_ > 0) {
    const std::size_t take = std::min(size, block_.size() - fill_);
    std::memcpy(block_.data() + fill_, data, take);
    fill_ += take;
    data += take;
    size -= take;
    if (fill_ < block_.size()) return;
    compress_(state_.data(), block_.data(), 1);
    fill_ = 0;
  }
  // Whole blocks straight from the input; the rest waits for more.
  const std::size_t whole = size / 64;
  if (whole > 0) compress_(state_.data(), data, whole);
  data += whole * 64;
  size -= whole * 64;
  std::memcpy(block_.data(), data, size);
  fill_ = size;
}

Sha256Digest Sha256::finish() {
  const std::uint64_t bits = total_ * 8;
  block_[fill_++] = 0x80;
  if (fill_ > 56) {
    std::memset(block_.data() + fill_, 0, block_.size() - fill_);
    compress_(state_.data(), block_.data(), 1);
    fill_ = 0;
  }
  std::memset(block_.data() + fill_, 0, 56 - fill_);
  for (int i = 0; i < 8; ++i) block_[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
  compress_(state_.data(), block_.data(), 1);
  fill_ = 0;
  Sha256Digest digest;
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * k));
  }
  return digest;
}

std::string to_hex(const Sha256Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (const std::uint8_t b : digest) {
    hex += kHex[b >> 4];
    hex += kHex[b & 0x0F];
  }
  return hex;
}

}  // namespace tavrin::files
