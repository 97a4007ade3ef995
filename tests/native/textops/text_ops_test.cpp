/*
 * Checks the instant text tools through apply_text_op, mostly with tables of input and exact
 * expected output. The url and base64 tools work both ways, so their tables also pin which inputs
 * are decoded and which are encoded. Other tests cover the tool ids, random passwords, the base64
 * encoder on its own and the length limit of previews. A tool that does not answer Done is
 * recorded as a failure and the remaining rows still run.
 */
#include "textops/text_ops.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/language.h"
#include "textops/password.h"
#include "base/utf8.h"

namespace tavrin::textops {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

std::string done_text(std::string_view tool, std::string_view text) {
  TextOpOutcome outcome = apply_text_op(tool, text);
  const auto* done = std::get_if<Done>(&outcome);
  if (done == nullptr) {
    ADD_FAILURE() << tool << " did not give Done for: " << text;
    return {};
  }
  return done->text;
}

void expect_table(std::string_view tool, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(done_text(tool, c.input), c.expected) << tool << " of \"" << c.input << "\"";
  }
}

// Ids match by exact bytes: another case or a trailing space makes a different id.
TEST(InstantTools, ExactIdsOnly) {
  for (const auto id : kInstantTools) EXPECT_TRUE(is_instant_tool(id)) << id;
  for (const std::string_view id : {"JSON", "Trim", "color", "", "json ", "base64 "}) {
    EXPECT_FALSE(is_instant_tool(id)) << id;
  }
  // The explicit length of 4 keeps the zero byte in the view. Built from the literal alone, the
  // view would end before it and equal "url".
  EXPECT_FALSE(is_instant_tool(std::string_view("url\0", 4)));
}

TEST(ApplyTextOp, OtherIdsAreUnsupported) {
  for (const std::string_view id : {"color", "JSON", "Url", "qrcode"}) {
    EXPECT_TRUE(std::holds_alternative<Unsupported>(apply_text_op(id, "text"))) << id;
  }
}

TEST(ApplyTextOp, FileTextCallersGetDoneOnEmptyAndBlankText) {
  for (const std::string_view tool : {"trim", "dedupe"}) {
    EXPECT_EQ(done_text(tool, ""), "");
  }
  EXPECT_EQ(done_text("trim", " \n\t\r\n"), "");
  EXPECT_EQ(done_text("url", "  "), "");
}

TEST(UrlOp, Table) {
  // A "%" anywhere in the text selects decoding, where "+" becomes a space and a malformed escape
  // stays as it is; that is why "100%" comes back unchanged. Without one the text is encoded, so
  // the "+" in "a+b" becomes %2B. White space at the ends is removed first.
  expect_table("url", {
      {"a b&c", "a+b%26c"},
      {"  %E4%BD%A0+x  ", "你 x"},
      {"100%", "100%"},
      {"%", "%"},
      {"%zz%41", "%zzA"},
      {"%2", "%2"},
      {"%41%", "A%"},
      {"%+A", "% A"},
      {"%e4%bd%a0", "你"},
      {"a+b", "a%2Bb"},
      {"a+b%20c", "a b c"},
      {"~user/x.y", "~user%2Fx.y"},
      {"你", "%E4%BD%A0"},
      {"a\tb", "a%09b"},
      // Invalid UTF-8 after decoding: one U+FFFD per maximal invalid subpart.
      {"%E4%BD", "\uFFFD"},
      {"%E4%BDx", "\uFFFDx"},
      {"%ED%A0%80", "\uFFFD\uFFFD\uFFFD"},
      {"%C0%AF", "\uFFFD\uFFFD"},
      {"%F0%9F%98", "\uFFFD"},
      {"%F0%9F%98%80", "\U0001F600"},
      // Unicode White_Space is trimmed, U+FEFF is not white space.
      {"\u00A0a b\u3000", "a+b"},
      {"\u202F\u0085%41\u2028", "A"},
      {"\uFEFFa", "%EF%BB%BFa"},
      {"", ""},
  });
}

TEST(TrimOp, Table) {
  // Each line is trimmed at both ends, blank lines are dropped and the rest joined with "\n". A
  // carriage return inside a line does not split it, and U+2028 is trimmed like a space rather
  // than treated as a line break.
  expect_table("trim", {
      {" a \r\n\r\n  b\t\n", "a\nb"},
      {"\u00A0a\u202F\n\u0085b\u3000", "a\nb"},
      {"\u2028a\u2029", "a"},
      {"\uFEFFa\uFEFF", "\uFEFFa\uFEFF"},
      {"\u200Bzero width\u200B", "\u200Bzero width\u200B"},
      {"  keep  inner  \n", "keep  inner"},
      {"a\rb\n", "a\rb"},
      {"x\r\r\n", "x"},
      {"\n\n a\n\n", "a"},
      {"", ""},
      {" \t\n\u3000\n", ""},
  });
}

TEST(TrimOp, LongLineIsKeptWhole) {
  const std::string line(5000, 'x');
  EXPECT_EQ(done_text("trim", " " + line + " "), line);
}

TEST(DedupeOp, Table) {
  // The first of equal lines stays, and empty lines count as equal, so one survives: the first row
  // gives a, b and an empty line, seen as the final "\n". A line break at the very end starts no
  // further line. One "\r" before "\n" belongs to the line break, any other to the line.
  expect_table("dedupe", {
      {"a\r\nb\na\n\n\nb", "a\nb\n"},
      {"a\nb\na\n", "a\nb"},
      {"a\n\n\n", "a\n"},
      {"\n", ""},
      {"", ""},
      {"a\r\na\n", "a"},
      {"a\r\r\na\r\n", "a\r\na"},
      {" a\na", " a\na"},
      {"A\na", "A\na"},
      {"a\r", "a\r"},
  });
}

TEST(Base64Op, Table) {
  // Trimmed text is decoded if it can be; otherwise the original is encoded with its outer spaces,
  // as "  hello  " shows. Decoding must give valid UTF-8, so "abcdefgh" is encoded although its
  // symbols are all base64. "aGk=" would decode to "hi" but is encoded; every row decoded here has
  // eight characters after trimming.
  expect_table("base64", {
      {"aGVsbG8=", "hello"},
      {"hello", "aGVsbG8="},
      {"abcdefgh", "YWJjZGVmZ2g="},
      {"   aGVsbG8=  ", "hello"},
      {"\u00A0aGVsbG8=\u3000", "hello"},
      {"  hello  ", "ICBoZWxsbyAg"},
      {"========", ""},
      {"aGVs\nbG8=", "YUdWcwpiRzg9"},
      // Padding anywhere is dropped before grouping.
      {"aGVs=bG8", "hello"},
      // Bits left over in the last group are ignored.
      {"aGVsbG9=", "hello"},
      // Five symbols after dropping "=": 4n+1 cannot be decoded.
      {"aGVsb===", "YUdWc2I9PT0="},
      {"aGVs-G8=", "YUdWcy1HOD0="},
      {"aGVz_G8=", "YUdWel9HOD0="},
      {"aGk=", "YUdrPQ=="},
      {"//////////8=", "Ly8vLy8vLy8vLzg9"},
      {"\uFEFFaGVsbG8=", "77u/YUdWc2JHOD0="},
      {"5L2g5aW9", "你好"},
      {"你好", "5L2g5aW9"},
      {"", ""},
  });
}

TEST(OpsBase64Encode, PaddingAndBytes) {
  EXPECT_EQ(ops_base64_encode(""), "");
  EXPECT_EQ(ops_base64_encode("f"), "Zg==");
  EXPECT_EQ(ops_base64_encode("fo"), "Zm8=");
  EXPECT_EQ(ops_base64_encode("foo"), "Zm9v");
  // These bytes are not valid UTF-8, so the encoder works on raw bytes. Their bits split into 62,
  // 63 and 60, which reach the last two symbols of the alphabet.
  EXPECT_EQ(ops_base64_encode("\xFB\xFF"), "+/8=");
}

TEST(PasswordOp, SixteenCharactersFromTheAlphabet) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string password = done_text("password", i % 2 ? "ignored" : "");
    ASSERT_EQ(password.size(), 16u);
    for (const char c : password) {
      EXPECT_NE(kPasswordAlphabet.find(c), std::string_view::npos) << c;
    }
    seen.insert(password);
  }
  // With 69 to the power of 16 possible passwords, a repeat among twenty random ones is
  // practically impossible.
  EXPECT_EQ(seen.size(), 20u);
}

TEST(PasswordOp, AlphabetLeavesOutLookAlikes) {
  EXPECT_EQ(kPasswordAlphabet.size(), 69u);
  // A set drops repeats, so an equal size proves that each character occurs once.
  EXPECT_EQ(std::set<char>(kPasswordAlphabet.begin(), kPasswordAlphabet.end()).size(), 69u);
  for (const char c : std::string_view("lIO01")) {
    EXPECT_EQ(kPasswordAlphabet.find(c), std::string_view::npos) << c;
  }
}

// The limit is 4000 characters, not bytes: each emoji takes four bytes, so the preview has 16000
// and must not end inside one.
TEST(InstantPreview, CountsScalarValues) {
  std::string emoji;
  for (int i = 0; i < 5000; ++i) emoji += "\U0001F600";
  const std::string preview = instant_preview(emoji);
  EXPECT_EQ(base::count_scalars(preview), 4000u);
  EXPECT_EQ(preview.size(), 16000u);
  EXPECT_TRUE(base::is_valid_utf8(preview));

  // Two Chinese characters and 3998 letters make exactly 4000, which passes whole; one more letter
  // is cut off.
  const std::string short_text = "你好" + std::string(3998, 'a');
  EXPECT_EQ(instant_preview(short_text), short_text);
  EXPECT_EQ(instant_preview(short_text + "b"), short_text);
  EXPECT_EQ(instant_preview(""), "");
}

}  // namespace
}  // namespace tavrin::textops
