#include "base/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::base {
namespace {

TEST(Base64Encode, LengthAndPadding) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [bytes, expected] : vectors) EXPECT_EQ(base64_encode(bytes), expected);
  for (std::size_t n = 0; n < 40; ++n) {
    EXPECT_EQ(base64_encode(std::string(n, 'x')).size(), 4 * ((n + 2) / 3)) << n;
  }
}

TEST(Base64Encode, AllByteValuesRoundTrip) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const std::string encoded = base64_encode(bytes);
  EXPECT_EQ(encoded.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(base64_decode_lenient(encoded), bytes);
}

TEST(Base64DecodeLenient, Table) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Zm9vYmFy", "foobar"},
      {" Zm9v\r\n\tYmFy \n", "foobar"},
      // White space, padding or a bad byte inside a group, after whole groups.
      {"Zm9vY mFyZm9v\nYmFy", "foobarfoobar"},
      {"Zm9vYmFyZm8=Zm9v", "foobarfo"},
      {"Zm9vYmFyZg==", "foobarf"},
      {"Zm9vYmFyZm9vY", "foobarfoo"},
      {"Zm9vYm!yZm9v", std::nullopt},
      {"Zm9vYmFyZm9v\xff", std::nullopt},
      // The first "=" ends decoding, whatever follows.
      {"Zm8=Zm9v", "fo"},
      {"Zg==!!", "f"},
      {"=abc", ""},
      // Missing padding, a dangling character and non-zero leftover bits are all accepted.
      {"Zg", "f"},
      {"Zm9vY", "foo"},
      {"Zh==", "f"},
      {"", ""},
      // Only the standard alphabet: URL-safe characters and other bytes fail.
      {"Zm9v-", std::nullopt},
      {"Zm9v_", std::nullopt},
      {"Zm\x0b9v", std::nullopt},
      {"Zm9v\xC3\xA9", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(base64_decode_lenient(text), expected) << text;
  }
}

}  // namespace
}  // namespace tavrin::base
