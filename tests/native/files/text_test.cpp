/*
 * Checks the text operations: counting, case mapping, URL and base64 encoding, trimming, removing
 * repeated lines and formatting JSON, and what they refuse. Most tests hand a string to
 * text_op_on_content through run or failure; those on size and file type go through file_text_op
 * with a real file. The chars, words and lines of a result describe its output, except for count,
 * which leaves the output empty and describes the input. before_lines describes the input in both
 * cases.
 */
#include "files/file_text.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/language.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;

class FileTextTest : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  void TearDown() override { base::set_ui_english(false); }

  // Expects success. A failure is recorded without ending the test, and an empty result is
  // returned so that the caller's comparisons still run; ASSERT macros cannot be used in a
  // function that returns a value.
  TextOpResult run(const std::string& content, const std::string& op) {
    auto result = text_op_on_content(content, op);
    if (auto* f = std::get_if<base::Failure>(&result)) ADD_FAILURE() << op << ": " << f->message;
    return failed(result) ? TextOpResult{} : std::get<TextOpResult>(std::move(result));
  }
  // Expects a failure. The marker text matches no expected message, so an operation that wrongly
  // succeeds shows up plainly in the comparison.
  std::string failure(const std::string& content, const std::string& op) {
    auto result = text_op_on_content(content, op);
    return failed(result) ? std::get<base::Failure>(result).message : "(no failure)";
  }
};

TEST(LineCount, Table) {
  const struct {
    const char* text;
    std::uint64_t lines;
  } cases[] = {{"", 0},       {"a", 1},        {"a\n", 1},  {"a\nb", 2},
               {"a\n\n", 2},  {"a\r\nb\r\n", 2}, {"\n", 1}, {"\r", 1}};
  // A newline ends a line rather than starting another, so "a" and "a\n" both count 1, and text
  // after the last newline counts as a line too. A lone carriage return is such text, not a line
  // end.
  for (const auto& c : cases) EXPECT_EQ(line_count(c.text), c.lines) << c.text;
}

TEST(WordCount, Table) {
  const struct {
    const char* text;
    std::uint64_t words;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"one", 1},
      {" two  words\t", 2},
      {"a\nb\r\nc\vd\fe", 5},
      {"你好\u3000世界", 2},        // ideographic space separates
      {"a\u00A0b\u2028c\u0085d", 4},  // no-break space, line separator, next line
      {"a\u200Bb", 1},               // zero width space is not White_Space
      {"x\x1Fy", 1},                 // nor is a unit separator
  };
  // A run of separators counts once and blanks at either end add nothing, so " two  words\t" gives
  // 2.
  for (const auto& c : cases) EXPECT_EQ(word_count(c.text), c.words) << c.text;
}

TEST_F(FileTextTest, CaseMappingUsesFullMappings) {
  const auto upper = run("straße\n", "upper");
  EXPECT_EQ(upper.output, "STRASSE\n");
  // ß becomes SS, so 7 input characters turn into 8; the count is taken from the output.
  EXPECT_EQ(upper.chars, 8u);
  // The dotted capital İ lowers to two characters, a plain i and the combining dot U+0307.
  EXPECT_EQ(run("ÄÖÜ İ", "lower").output, "äöü i\u0307");
}

TEST_F(FileTextTest, UrlEncodesEveryByte) {
  EXPECT_EQ(run("a b", "url").output, "a+b");
  // The encoding works on UTF-8 bytes, so this one character gives two escapes.
  EXPECT_EQ(run("é", "url").output, "%C3%A9");
  EXPECT_EQ(run("A-z_0.9~/\n", "url").output, "A-z_0.9~%2F%0A");
}

TEST_F(FileTextTest, CountsTheInputAndLeavesOutputEmpty) {
  const auto result = run("one two\nthree 四\n\n", "count");
  EXPECT_EQ(result.output, "");
  // 8 characters up to the first newline, 8 more up to the second, and the last newline make 17; 四
  // counts as one character although it takes three bytes.
  EXPECT_EQ(result.chars, 17u);
  EXPECT_EQ(result.words, 4u);
  EXPECT_EQ(result.lines, 3u);
  EXPECT_EQ(result.before_lines, 3u);

  const auto empty = run("", "count");
  EXPECT_EQ(empty.chars + empty.words + empty.lines + empty.before_lines, 0u);
}

TEST_F(FileTextTest, CountsTheOutputOfOtherOperations) {
  const auto result = run("ab\ncd\n", "base64");
  // 6 bytes encode to 8 characters without padding or a line break, hence one output line against
  // two input lines.
  EXPECT_EQ(result.output, "YWIKY2QK");
  EXPECT_EQ(result.chars, 8u);
  EXPECT_EQ(result.words, 1u);
  EXPECT_EQ(result.lines, 1u);
  EXPECT_EQ(result.before_lines, 2u);
}

TEST_F(FileTextTest, ByteOrderMark) {
  // The mark is three bytes, which base64 turns into exactly four characters, so the 77u/ prefix
  // does not depend on what follows.
  const std::string bom = "\xEF\xBB\xBF";
  // base64 encodes the bytes as read, mark included; the other operations never see it.
  EXPECT_TRUE(run(bom + "hi", "base64").output.starts_with("77u/"));
  EXPECT_EQ(run(bom + "hi", "upper").output, "HI");
  EXPECT_EQ(run(bom + "hi", "count").chars, 2u);
  EXPECT_EQ(run(bom, "count").chars, 0u);
  // A mark alone is dropped only when whole; a lone EF BB is not UTF-8.
  EXPECT_EQ(failure("\xEF\xBB", "count"), "This file is not UTF-8 text");
  // A second mark is text: U+FEFF, one character.
  EXPECT_EQ(run(bom + bom, "count").chars, 1u);
}

TEST_F(FileTextTest, Refusals) {
  EXPECT_EQ(failure("abc", "Upper"), "Unsupported text operation: Upper");
  EXPECT_EQ(failure("abc", ""), "Unsupported text operation: ");
  EXPECT_EQ(failure("abc", "password"), "Unsupported text operation: password");
  // The UTF-8 check comes before the operation is looked at.
  EXPECT_EQ(failure("ab\xFF", "Upper"), "This file is not UTF-8 text");
  base::set_ui_english(false);
  EXPECT_EQ(failure("abc", "Upper"), "不支持的文本操作：Upper");
  // C0 80 is an overlong form of the zero character, which UTF-8 forbids.
  EXPECT_EQ(failure("\xC0\x80", "count"), "这个文件不是 UTF-8 文本");
}

TEST_F(FileTextTest, InstantOperations) {
  const auto trimmed = run(" a \r\n\r\n  b\t\n", "trim");
  // Blanks go from both ends of each line, empty lines are dropped, and the rest is joined with a
  // plain newline and none at the end.
  EXPECT_EQ(trimmed.output, "a\nb");
  EXPECT_EQ(trimmed.before_lines, 3u);
  EXPECT_EQ(trimmed.lines, 2u);
  EXPECT_EQ(run("", "trim").output, "");
  // The lines are a, b, a, empty, empty, b. The first of each stays, in order, so the final
  // newline comes from the kept empty line.
  EXPECT_EQ(run("a\r\nb\na\n\n\nb", "dedupe").output, "a\nb\n");
  // Keys come out sorted, and an empty array stays on one line.
  EXPECT_EQ(run("{\"b\":1,\"a\":[]}", "json").output, "{\n  \"a\": [],\n  \"b\": 1\n}");
  EXPECT_TRUE(failure("[1,]", "json").starts_with("Not valid JSON: "));
}

TEST_F(FileTextTest, SizeLimit) {
  TempDir dir;
  // The limit is inclusive: exactly kTextFileLimit bytes pass, and one more is refused.
  const std::string at_limit(kTextFileLimit, 'x');
  const auto accepted = file_text_op(dir.file("at-limit.txt", at_limit), "count");
  ASSERT_FALSE(failed(accepted));
  EXPECT_EQ(std::get<TextOpResult>(accepted).chars, kTextFileLimit);

  const auto refused = file_text_op(dir.file("over.txt", at_limit + "x"), "count");
  EXPECT_EQ(std::get<base::Failure>(refused).message,
            "The file is too large — text operations handle up to 4 MB at a time");
  base::set_ui_english(false);
  // Uses the file over.txt that the refused call above left in the folder.
  EXPECT_EQ(std::get<base::Failure>(file_text_op((dir.path / "over.txt").string(), "count")).message,
            "文件太大，文本类操作一次最多处理 4 MB");
}

TEST_F(FileTextTest, FileChecks) {
  TempDir dir;
  EXPECT_EQ(std::get<base::Failure>(file_text_op(dir.path.string(), "count")).message, "This is not a file");
  EXPECT_EQ(std::get<base::Failure>(file_text_op((dir.path / "missing").string(), "count")).message,
            "Failed to read the file: No such file or directory");
  // The byte order mark is dropped on the way through a file as well.
  const auto result = file_text_op(dir.file("a.txt", "\xEF\xBB\xBFHello"), "lower");
  ASSERT_FALSE(failed(result));
  EXPECT_EQ(std::get<TextOpResult>(result).output, "hello");
}

}  // namespace
}  // namespace tavrin::files
