/*
 * Checks two value conversions with tables of cases: a PixelColor written as compact JSON, and raw
 * pixel bytes decoded into an Rgb. Each row pairs one input with its exact expected result and
 * depends on no other row, so rows can be added or reordered freely.
 */
#include "picker/pixel_color.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/json.h"
#include "platform/pixel_format.h"

namespace tavrin::picker {
namespace {

TEST(PixelColor, SerializesItsSixKeysInOrderWithUpperCaseZeroPaddedHex) {
  struct Case {
    PixelColor color;
    const char* json;
  };
  // The results are compared as text, so key order and spacing count as much as the values. Red 10
  // must come out as 0A in the hex, not as A.
  const Case cases[] = {
      {{{0, 0, 0}, {0, 0}}, R"({"r":0,"g":0,"b":0,"hex":"#000000","x":0,"y":0})"},
      {{{255, 255, 255}, {1919, 1079}}, R"({"r":255,"g":255,"b":255,"hex":"#FFFFFF","x":1919,"y":1079})"},
      {{{10, 127, 255}, {3000, 5}}, R"({"r":10,"g":127,"b":255,"hex":"#0A7FFF","x":3000,"y":5})"},
      // A monitor left of or above the primary one has negative coordinates.
      {{{0xAB, 0x0C, 0xD0}, {-1280, -24}}, R"({"r":171,"g":12,"b":208,"hex":"#AB0CD0","x":-1280,"y":-24})"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::dump_compact(pixel_color_serialize(c.color)), c.json);
}

TEST(PixelFormat, DecodesOnePixelByTheVisualsMasksAndByteOrder) {
  using platform::PixelFormat;
  using platform::Rgb;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    PixelFormat format;
    // Empty where the bytes and the format cannot yield a pixel.
    std::optional<Rgb> rgb;
  };
  // An empty format means the defaults: 32 bits, least significant byte first. In the half-way
  // green row the bytes 00 04 make 0x0400, which is 32 of 63 under mask 0x07E0; 32 * 255 / 63 is
  // 129.5, so 130 is expected.
  const Case cases[] = {
      {"32 bpp, least significant byte first (B G R X)", {0xFF, 0x7F, 0x0A, 0x00}, {}, Rgb{10, 127, 255}},
      {"32 bpp, most significant byte first (X R G B)", {0x00, 0x0A, 0x7F, 0xFF}, {32, false}, Rgb{10, 127, 255}},
      {"24 bpp", {0x03, 0x02, 0x01}, {24, true}, Rgb{1, 2, 3}},
      {"16 bpp 5-6-5: full fields are 255", {0x00, 0xF8}, {16, true, 0xF800, 0x07E0, 0x001F}, Rgb{255, 0, 0}},
      {"16 bpp 5-6-5: green half way", {0x00, 0x04}, {16, true, 0xF800, 0x07E0, 0x001F}, Rgb{0, 130, 0}},
      {"30-bit colour keeps the top 8 bits", {0xFF, 0xFF, 0xFF, 0x3F}, {32, true, 0x3FF00000, 0x000FFC00, 0x000003FF},
       Rgb{255, 255, 255}},
      {"too short", {0x01, 0x02}, {}, std::nullopt},
      {"not whole bytes", {0x01, 0x02}, {12, true}, std::nullopt},
      {"no red mask", {0x01, 0x02, 0x03, 0x04}, {32, true, 0, 0xFF00, 0xFF}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::decode_pixel(c.data, c.format), c.rgb) << c.what;
}

}  // namespace
}  // namespace tavrin::picker
