/*
 * Checks text conversion at the clipboard's edge in both directions: offered UTF-8 or Latin-1
 * bytes into optional UTF-8 text, and UTF-8 into the QString that is written. An offer with no
 * text before its first NUL gives nullopt, not an empty string.
 */
#include "platform/clipboard_text.h"

#include <gtest/gtest.h>

#include "platform/qt/qt_text.h"

namespace tavrin::platform {
namespace {

using namespace std::string_literals;

TEST(ClipboardText, Utf8OffersKeepEveryCharacterUpToTheFirstNul) {
  struct Case {
    std::string bytes;
    std::optional<std::string> expected;
  };
  // The literals are split after a hex escape because the escape would otherwise swallow following
  // letters such as a, b or c as further digits. The s suffix keeps embedded NULs, which a plain
  // literal would end at.
  const Case cases[] = {
      {"\xEF\xBB\xBF" "abc", "\xEF\xBB\xBF" "abc"s},  // a leading U+FEFF stays
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"s},              // also alone
      {"\xEF\xBB\xBF" "aGk=", "\xEF\xBB\xBF" "aGk="s},
      {"a\0b"s, "a"s},
      {"\0abc"s, std::nullopt},
      {"", std::nullopt},
      {"caf\xC3\xA9 \xE6\x96\x87", "caf\xC3\xA9 \xE6\x96\x87"s},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"s},            // an ill-formed byte becomes U+FFFD
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"s},  // an encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(text_from_utf8_offer(c.bytes), c.expected) << c.bytes;
}

TEST(ClipboardText, Latin1OffersBecomeUtf8) {
  EXPECT_EQ(text_from_latin1_offer("caf\xE9"), "caf\xC3\xA9"s);
  // Byte A0 is U+00A0, two bytes in UTF-8; y is dropped with the NUL before it.
  EXPECT_EQ(text_from_latin1_offer("\xA0x\0y"s), "\xC2\xA0x"s);
  EXPECT_EQ(text_from_latin1_offer(""), std::nullopt);
}

TEST(ClipboardText, WrittenTextsKeepALeadingByteOrderMark) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" "aGk=", u"\uFEFFaGk="},
      {"\xEF\xBB\xBF", u"\uFEFF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "x", u"\uFEFF\uFEFFx"},
      {"a\xFF" "b", u"a\uFFFDb"},
  };
  for (const auto& c : cases) {
    const QString text = qt::utf8_qstring(c.utf8);
    // Compared as UTF-16 units with the explicit size, so a lost or doubled mark changes the
    // length.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size()), c.expected) << c.utf8;
  }
}

}  // namespace
}  // namespace tavrin::platform
