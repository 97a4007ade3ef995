/*
 * Reads one pixel from raw image bytes: decode_pixel joins the bytes into one number in the
 * format's byte order, and channel cuts out each colour by its mask and brings it to 8 bits.
 */
#include "platform/pixel_format.h"

#include <bit>

namespace tavrin::platform {

namespace {

std::optional<std::uint8_t> channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return std::nullopt;
  const int shift = std::countr_zero(mask);
  const std::uint32_t field = mask >> shift;
  const int bits = std::bit_width(field);
  const std::uint32_t v = (value & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
  // Fewer than 8 bits: the full value of the field is 255.
  return static_cast<std::uint8_t>((v * 255 + field / 2) / field);
}

}  // namespace

std::optional<Rgb> decode_pixel(std::span<const std::uint8_t> data, const PixelFormat& format) {
  if (format.bits_per_pixel <= 0 || format.bits_per_pixel > 32 || format.bits_per_pixel % 8 != 0) return std::nullopt;
  const std::size_t bytes = static_cast<std::size_t>(format.bits_per_pixel / 8);
  if (data.size() < bytes) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) {
    // Starts from the most significant byte: 33 22 11 00 with lsb_first gives 0x00112233.
    const std::size_t at = format.lsb_first ? bytes - 1 - i : i;
    value = (value << 8) | data[at];
  }
  const auto r = channel(value, format.red_mask);
  const auto g = channel(value, format.green_mask);
  const auto b = channel(value, format.blue_mask);
  if (!r || !g || !b) return std::nullopt;
  return Rgb{*r, *g, *b};
}

}  // namespace tavrin::platform
