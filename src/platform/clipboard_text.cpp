/*
 * Converts raw clipboard bytes to UTF-8 text, cutting them at the first NUL before decoding so
 * that nothing behind it reaches the result.
 */
#include "platform/clipboard_text.h"

#include "base/utf8.h"

namespace tavrin::platform {

namespace {
std::string_view before_nul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }
}  // namespace

std::optional<std::string> text_from_utf8_offer(std::string_view bytes) {
  const std::string_view kept = before_nul(bytes);
  if (kept.empty()) return std::nullopt;
  return base::decode_utf8_lossy(kept);
}

std::optional<std::string> text_from_latin1_offer(std::string_view bytes) {
  const std::string_view kept = before_nul(bytes);
  if (kept.empty()) return std::nullopt;
  std::string out;
  out.reserve(kept.size());
  // Where char is signed, 0xE9 would be negative without the cast instead of giving U+00E9.
  for (const char c : kept) base::append_utf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace tavrin::platform
