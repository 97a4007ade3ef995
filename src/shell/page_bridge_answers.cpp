/*
 * Makes the random tokens under which values are kept aside and recognises them again in a request
 * path. Both functions must agree on the form, 16 random bytes as 32 lowercase hex digits, so a
 * change of length or alphabet has to be made in both.
 */
#include "shell/page_bridge_answers.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace tavrin::shell {

std::optional<std::string> one_time_token() {
  std::array<std::uint8_t, 16> raw{};
  std::size_t filled = 0;
  // getrandom may give fewer bytes than asked, so each turn asks for the rest from `filled` on.
  while (filled < raw.size()) {
    const ssize_t n = ::getrandom(raw.data() + filled, raw.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(raw.size() * 2);
  for (const std::uint8_t b : raw) {
    token += kHex[b >> 4];
    token += kHex[b & 0xF];
  }
  return token;
}

std::optional<std::string_view> answer_token_of_path(std::string_view path) {
  if (path.substr(0, kAnswerPathPrefix.size()) != kAnswerPathPrefix) return std::nullopt;
  const std::string_view token = path.substr(kAnswerPathPrefix.size());
  if (token.size() != 32) return std::nullopt;
  for (const char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return token;
}

}  // namespace tavrin::shell
