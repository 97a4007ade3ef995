/*
 * Checks how parse_accelerator turns a shortcut text into modifiers, a keysym and a US keycode, or
 * into a failure with a message. The accepted and refused texts are tables run through one loop
 * each, and a further test derives the keycodes of the whole alphabet from the keyboard rows. The
 * tests on the InEnglish fixture expect English messages; the last one does without the fixture
 * and expects a Chinese one.
 */
#include "platform/accelerator.h"

#include <gtest/gtest.h>

#include "support/in_english.h"

namespace tavrin::platform {
namespace {

constexpr std::uint16_t kCtrl = kControlMask;
constexpr std::uint16_t kShift = kShiftMask;
constexpr std::uint16_t kAlt = kAltMask;
constexpr std::uint16_t kWin = kSuperMask;

// One accepted text and the three values it must parse to. Letters are expected as their
// lower-case keysym, however the text spells them: Shift shows up in the modifiers and not in the
// keysym.
struct ParseCase {
  const char* text;
  std::uint16_t modifiers;
  std::uint32_t keysym;
  std::uint8_t us_keycode;
};

using ParseAccelerator = tavrin::testing::InEnglish;

TEST_F(ParseAccelerator, AcceptedTexts) {
  // The last column is the key's place on a US keyboard, which the shortcut registry uses when the
  // current keymap lacks the keysym. D is 40 because its row starts at 38 with A and D is two keys
  // further on.
  const ParseCase cases[] = {
      // The texts the panels send, and their modifier orders.
      {"Ctrl+Shift+D", kCtrl | kShift, 'd', 40},
      {"Shift+Ctrl+D", kCtrl | kShift, 'd', 40},
      {"Alt+F2", kAlt, 0xffbf, 68},
      {"Ctrl+Backquote", kCtrl, 0x60, 49},
      {"Ctrl+`", kCtrl, 0x60, 49},
      {"Win+Space", kWin, 0x20, 65},
      {"Ctrl+/", kCtrl, 0x2f, 61},
      {"Ctrl+Shift+X", kCtrl | kShift, 'x', 53},
      {"Ctrl+Alt+Shift+Win+Z", kCtrl | kAlt | kShift | kWin, 'z', 52},
      // Every alias, in any letter case.
      {"control+A", kCtrl, 'a', 38},
      {"CMD+a", kCtrl, 'a', 38},
      {"Command+A", kCtrl, 'a', 38},
      {"CommandOrControl+A", kCtrl, 'a', 38},
      {"SHIFT+a", kShift, 'a', 38},
      {"option+A", kAlt, 'a', 38},
      {"super+A", kWin, 'a', 38},
      {"Meta+A", kWin, 'a', 38},
      {"cTrL+bAcKqUoTe", kCtrl, 0x60, 49},
      // A modifier named twice, or under two aliases, is one modifier.
      {"Ctrl+Ctrl+A", kCtrl, 'a', 38},
      {"Ctrl+Control+Cmd+A", kCtrl, 'a', 38},
      // The main key may stand anywhere; blanks around parts do not count.
      {"A+Ctrl", kCtrl, 'a', 38},
      {" Ctrl + Shift + D ", kCtrl | kShift, 'd', 40},
      // No modifier at all is accepted here.
      {"F12", 0, 0xffc9, 96},
      {"a", 0, 'a', 38},
      // Digits and F keys.
      {"Ctrl+0", kCtrl, '0', 19},
      {"Ctrl+1", kCtrl, '1', 10},
      {"Ctrl+9", kCtrl, '9', 18},
      {"Ctrl+f1", kCtrl, 0xffbe, 67},
      {"Ctrl+F10", kCtrl, 0xffc7, 76},
      {"Ctrl+F11", kCtrl, 0xffc8, 95},
      // Named keys.
      {"Ctrl+Tab", kCtrl, 0xff09, 23},
      {"Ctrl+Enter", kCtrl, 0xff0d, 36},
      {"Ctrl+Esc", kCtrl, 0xff1b, 9},
      {"Ctrl+Escape", kCtrl, 0xff1b, 9},
      {"Ctrl+Backspace", kCtrl, 0xff08, 22},
      {"Ctrl+Delete", kCtrl, 0xffff, 119},
      {"Ctrl+Insert", kCtrl, 0xff63, 118},
      {"Ctrl+Home", kCtrl, 0xff50, 110},
      {"Ctrl+End", kCtrl, 0xff57, 115},
      {"Ctrl+PageUp", kCtrl, 0xff55, 112},
      {"Ctrl+PageDown", kCtrl, 0xff56, 117},
      {"Ctrl+Up", kCtrl, 0xff52, 111},
      {"Ctrl+Down", kCtrl, 0xff54, 116},
      {"Ctrl+Left", kCtrl, 0xff51, 113},
      {"Ctrl+Right", kCtrl, 0xff53, 114},
      // Punctuation as typed.
      {"Ctrl+-", kCtrl, 0x2d, 20},
      {"Ctrl+=", kCtrl, 0x3d, 21},
      {"Ctrl+[", kCtrl, 0x5b, 34},
      {"Ctrl+]", kCtrl, 0x5d, 35},
      {"Ctrl+;", kCtrl, 0x3b, 47},
      {"Ctrl+'", kCtrl, 0x27, 48},
      {"Ctrl+,", kCtrl, 0x2c, 59},
      {"Ctrl+.", kCtrl, 0x2e, 60},
      {"Ctrl+\\", kCtrl, 0x5c, 51},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_accelerator(c.text);
    // The result holds either an Accelerator or a Failure; get_if gives null for the latter, so a
    // refused text stops the test with its message.
    const auto* acc = std::get_if<Accelerator>(&parsed);
    // The streamed part is evaluated only when the assertion fails. That matters, since std::get
    // would throw if the variant held an Accelerator.
    ASSERT_NE(acc, nullptr) << c.text << ": " << std::get<base::Failure>(parsed).message;
    EXPECT_EQ(*acc, (Accelerator{c.modifiers, c.keysym, c.us_keycode})) << c.text;
  }
}

// Walks the three letter rows of a US keyboard, so that a wrong entry for one letter cannot hide
// behind the samples in the table above.
TEST_F(ParseAccelerator, EveryLetterHasItsUsKey) {
  const char* const qwerty_rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Keycodes of Q, A and Z. Within a row they rise by one per key: P is the tenth key of the first
  // row, hence 24 + 9 = 33.
  const int first_code[] = {24, 38, 52};
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; qwerty_rows[row][i] != 0; ++i) {
      const char letter = qwerty_rows[row][i];
      // The letter is sent in upper case while the expected keysym is the lower-case one, so the
      // case folding is checked for all 26 letters too.
      const auto parsed = parse_accelerator(std::string("Ctrl+") + static_cast<char>(letter - 'a' + 'A'));
      ASSERT_TRUE(std::holds_alternative<Accelerator>(parsed)) << letter;
      EXPECT_EQ(std::get<Accelerator>(parsed).keysym, static_cast<std::uint32_t>(letter));
      EXPECT_EQ(std::get<Accelerator>(parsed).us_keycode, first_code[row] + i) << letter;
    }
  }
}

// A refused text and the whole message it must give, compared exactly.
struct ErrorCase {
  const char* text;
  const char* error;
};

TEST_F(ParseAccelerator, RefusedTexts) {
  // Messages quote the offending part as it was typed. Where a text has several faults the
  // expected message fixes which one is named: "Ctrl+" has no main key either, but its empty part
  // is reported. In the overlong row, six times "Ctrl+" is 30 characters, and "Ct" fills up the
  // 32.
  const ErrorCase cases[] = {
      {"", "the shortcut is empty"},
      {"  ", "the shortcut is empty"},
      {"Ctrl+Foo", "unknown key: Foo"},
      {"Ctrl+F13", "unknown key: F13"},
      {"Ctrl+F0", "unknown key: F0"},
      {"Ctrl+F01", "unknown key: F01"},
      {"Ctrl+Hyper+A", "unknown key: Hyper"},
      {"Ctrl+~", "unknown key: ~"},
      {"Ctrl+é", "unknown key: é"},
      {"Ctrl+A+B", "the shortcut Ctrl+A+B has two main keys: A and B"},
      {"Ctrl+Shift", "the shortcut Ctrl+Shift has no main key"},
      {"Ctrl+", "the shortcut Ctrl+ has an empty part"},
      {"Ctrl++A", "the shortcut Ctrl++A has an empty part"},
      {"+", "the shortcut + has an empty part"},
      // Longer than any real accelerator: refused unparsed, naming its first 32 characters.
      {"Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+"
       "Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+"
       "Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+A",
       "unknown key: Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ct…"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_accelerator(c.text);
    // Has to be an ASSERT: going on with an accepted text would make the std::get below throw.
    ASSERT_TRUE(std::holds_alternative<base::Failure>(parsed)) << c.text;
    EXPECT_EQ(std::get<base::Failure>(parsed).message, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tavrin::platform

namespace tavrin::platform {
namespace {

// The same text as in the English table, so only the wording may differ; the key name Foo is still
// quoted as typed.
TEST(ParseAcceleratorInChinese, RefusalsFollowTheUiLanguage) {
  const auto parsed = parse_accelerator("Ctrl+Foo");
  ASSERT_TRUE(std::holds_alternative<base::Failure>(parsed));
  EXPECT_EQ(std::get<base::Failure>(parsed).message, "不认识的按键：Foo");
}

}  // namespace
}  // namespace tavrin::platform
