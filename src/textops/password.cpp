/*
 * Draws a 64-bit random number for each password character and maps it to the alphabet by
 * remainder.
 */
#include "textops/password.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>

namespace tavrin::textops {

static_assert(kPasswordAlphabet.size() == 69);

namespace {

void fill_random(void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t filled = 0;
  while (filled < size) {
    // The call can return fewer bytes than asked or be interrupted by a signal (EINTR); both lead
    // to another round for the rest.
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // No getrandom(2) (very old kernel or a seccomp filter): the device file gives the same.
      std::random_device device("/dev/urandom");
      for (; filled < size; ++filled) bytes[filled] = static_cast<unsigned char>(device());
    }
  }
}

}  // namespace

std::string generate_password() {
  std::array<std::uint64_t, kPasswordLength> values{};
  fill_random(values.data(), sizeof values);
  std::string password;
  password.reserve(kPasswordLength);
  // 2^64 is so much larger than 69 that the uneven remainder hardly favours any character.
  for (const std::uint64_t v : values) password += kPasswordAlphabet[v % kPasswordAlphabet.size()];
  return password;
}

}  // namespace tavrin::textops
