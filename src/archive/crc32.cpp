#include "archive/crc32.h"

#include <zlib.h>

#include <climits>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace tavrin::archive {

namespace {

#if defined(__x86_64__)

bool cpu_has_clmul() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  return (c & bit_PCLMUL) != 0 && (c & bit_SSE4_1) != 0;
}

// Folds 16-byte blocks of `data` (size a multiple of 16, at least 64) into the CRC register
// `crc` (not inverted), four lanes at a time, then reduces to 32 bits (Barrett). The
// constants are x^(k) mod P for the folding distances, P' and mu of the reflected polynomial.
__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x times the two folding constants in k, added to the next block.
__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

__attribute__((target("pclmul,sse4.1")))
std::uint32_t fold_blocks(std::uint32_t crc, const unsigned char* data, std::size_t size) {
  __m128i x1 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load(data + 16), x3 = load(data + 32), x4 = load(data + 48);
  data += 64;
  size -= 64;

  const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
  while (size >= 64) {
    x1 = fold(x1, k1k2, load(data));
    x2 = fold(x2, k1k2, load(data + 16));
    x3 = fold(x3, k1k2, load(data + 32));
    x4 = fold(x4, k1k2, load(data + 48));
    data += 64;
    size -= 64;
  }
  const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
  x1 = fold(x1, k3k4, x2);
  x1 = fold(x1, k3k4, x3);
  x1 = fold(x1, k3k4, x4);
  while (size >= 16) {
    x1 = fold(x1, k3k4, load(data));
    data += 16;
    size -= 16;
  }

  // 128 to 64 bits, then 64 to 32.
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k3k4, x1, 0x01));
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
  const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
  const __m128i poly_mu = _mm_set_epi64x(0x1f7011641, 0x1db710641);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly_mu, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly_mu, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

const bool kHasClmul = cpu_has_clmul();

#endif

}  // namespace

std::uint32_t crc32_update(std::uint32_t crc, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
#if defined(__x86_64__)
  if (kHasClmul && size >= 64) {
    const std::size_t bulk = size & ~std::size_t{15};
    crc = ~fold_blocks(~crc, bytes, bulk);
    bytes += bulk;
    size -= bulk;
  }
#endif
  while (size > 0) {
    const uInt n = static_cast<uInt>(size > UINT_MAX ? UINT_MAX : size);
    crc = static_cast<std::uint32_t>(::crc32(crc, bytes, n));
    bytes += n;
    size -= n;
  }
  return crc;
}

}  // namespace tavrin::archive
