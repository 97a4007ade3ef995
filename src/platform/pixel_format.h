#pragma once
// Decoding one pixel of a ZPixmap image into 8-bit channels, by the visual's channel masks.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/pixels.h"

namespace tavrin::platform {

struct PixelFormat {
  int bits_per_pixel = 32;  // 8, 16, 24 or 32
  bool lsb_first = true;    // the image byte order
  std::uint32_t red_mask = 0xFF0000, green_mask = 0x00FF00, blue_mask = 0x0000FF;
};

// The first pixel of `data` in `format`; nullopt when `data` is too short, the bits per pixel
// are not a whole number of bytes up to 4, or a mask is empty. A channel of fewer than 8 bits
// is scaled to the full 0..255 range.
std::optional<Rgb> decode_pixel(std::span<const std::uint8_t> data, const PixelFormat& format);

}  // namespace tavrin::platform
