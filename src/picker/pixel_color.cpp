/*
 * Turns one screen sample into the JSON object the pages receive, giving the colour both as
 * numbers and as hex text.
 */
#include "picker/pixel_color.h"

namespace tavrin::picker {

std::string hex_text(platform::Rgb rgb) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (const std::uint8_t channel : {rgb.r, rgb.g, rgb.b}) {
    // High half first: 0x0A gives "0", then "A".
    out += digits[channel >> 4];
    out += digits[channel & 0xF];
  }
  return out;
}

bridge::Json pixel_color_serialize(const PixelColor& color) {
  bridge::Json out = bridge::Json::object();
  out["r"] = color.rgb.r;
  out["g"] = color.rgb.g;
  out["b"] = color.rgb.b;
  out["hex"] = hex_text(color.rgb);
  out["x"] = color.at.x;
  out["y"] = color.at.y;
  return out;
}

}  // namespace tavrin::picker
