#pragma once
// One screen sample as the pages receive it.
#include <cstdint>
#include <string>

#include "bridge/reply.h"
#include "platform/pixels.h"
#include "platform/screens.h"

namespace tavrin::picker {

struct PixelColor {
  platform::Rgb rgb;
  platform::Point at;  // physical pixels of the whole desktop
  bool operator==(const PixelColor&) const = default;
};

// "#" and two upper-case hexadecimal digits each for red, green and blue ("#0A7FFF").
std::string hex_text(platform::Rgb rgb);

// {r, g, b, hex, x, y}, in this order.
bridge::Json pixel_color_serialize(const PixelColor& color);

}  // namespace tavrin::picker
