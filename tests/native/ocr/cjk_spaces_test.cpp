/*
 * Runs a table of strings through drop_cjk_spaces and compares the complete output, so a blank
 * that must stay counts as much as one that must go.
 */
#include "ocr/cjk_spaces.h"

#include <gtest/gtest.h>

namespace tavrin::ocr {
namespace {

// In "识 别 文" the middle character is the right neighbour of one blank and the left neighbour of
// the next, so matching that used up both characters of a pair would leave every second blank
// behind.
TEST(DropCjkSpaces, RemovesOnlySingleBlanksBetweenTwoCjkCharacters) {
  const struct {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"ideographs, then a Latin word", "你 好 world", "你好 world"},
      {"a whole line of ideographs", "识 别 文 字 的 结 果", "识别文字的结果"},
      {"extension A", "㐀 㐁", "㐀㐁"},
      {"full-width parenthesis and an ideograph", "（ 注 ）", "（注）"},
      {"ideographic full stop", "好 。", "好。"},
      {"full-width digits", "１ ２", "１２"},
      {"two blanks in a row stay", "你  好", "你  好"},
      {"kana keep their blank", "あ い", "あ い"},
      {"Hangul keeps its blank", "한 국", "한 국"},
      {"blank at the start and the end stay", " 你 好 ", " 你好 "},
      {"Latin text is untouched", "Hello  world ", "Hello  world "},
      {"a tab is no blank", "你\t好", "你\t好"},
      {"empty", "", ""},
      {"only a blank", " ", " "},
      {"invalid bytes become U+FFFD, which is no CJK character", "你 \xFF 好", "你 \xEF\xBF\xBD 好"},
  };
  for (const auto& c : cases) EXPECT_EQ(drop_cjk_spaces(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace tavrin::ocr
