/*
 * Pins the "json" text operation to exact output: its layout, key order, number forms and error
 * messages. Nearly every case goes through apply_text_op and one of two helpers, which unwrap
 * either the finished text or the failure message and fail the test on the other outcome. The
 * fixture switches the messages to English for each test, and one test switches back to check the
 * Chinese wording. The last test calls the float formatter directly, with doubles computed in C++
 * rather than read from text.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/language.h"
#include "textops/json_pretty.h"
#include "textops/text_ops.h"

namespace tavrin::textops {
namespace {

// A failure here is recorded without stopping the test, so a table loop still runs its remaining
// rows. The empty string returned then differs from the expected texts, so the comparison fails as
// well.
std::string pretty(std::string_view text) {
  TextOpOutcome outcome = apply_text_op("json", text);
  if (const auto* done = std::get_if<Done>(&outcome)) return done->text;
  ADD_FAILURE() << "json failed on: " << text;
  return {};
}

std::string failure(std::string_view text) {
  TextOpOutcome outcome = apply_text_op("json", text);
  if (const auto* failed = std::get_if<Failed>(&outcome)) return failed->message;
  ADD_FAILURE() << "json accepted: " << text;
  return {};
}

// The language setting outlives a single test, so TearDown sets it to false again for the tests
// that run after this one in the same process.
class JsonOp : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  void TearDown() override { base::set_ui_english(false); }
};

TEST_F(JsonOp, SortsKeysAndKeepsTheLastDuplicate) {
  EXPECT_EQ(pretty(R"({"b": 1, "a": [1, 2.50, {}], "b": 2})"),
            "{\n  \"a\": [\n    1,\n    2.5,\n    {}\n  ],\n  \"b\": 2\n}");
  // Byte order: upper case before lower case, multi-byte characters last.
  EXPECT_EQ(pretty(R"({"b":1,"é":3,"a":4,"B":2})"),
            "{\n  \"B\": 2,\n  \"a\": 4,\n  \"b\": 1,\n  \"é\": 3\n}");
  // Duplicates among many members (the long sort path) and inside nested objects.
  std::string many = "{";
  // Counting down from 40 gives each of the 20 keys two values, the smaller one last: k0 gets 40
  // and then 20, k19 gets 39 and then 19. The later value must win even though sorting moves the
  // members.
  for (int i = 40; i > 0; --i) many += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  many += "\"z\":{\"x\":1,\"x\":[]}}";
  const std::string out = pretty(many);
  EXPECT_NE(out.find("\"k0\": 20,"), std::string::npos);
  EXPECT_NE(out.find("\"k19\": 19,"), std::string::npos);
  EXPECT_EQ(out.find("\"k19\": 39"), std::string::npos);
  // "z" sorts after every "k" key, so it closes the object. Its own duplicate "x" is resolved too,
  // leaving the empty array.
  EXPECT_NE(out.find("\"z\": {\n    \"x\": []\n  }\n}"), std::string::npos);
}

TEST_F(JsonOp, Layout) {
  EXPECT_EQ(pretty(" \r\n\t[1] \n"), "[\n  1\n]");
  EXPECT_EQ(pretty(R"({"a":{},"b":[],"c":[[]]})"),
            "{\n  \"a\": {},\n  \"b\": [],\n  \"c\": [\n    []\n  ]\n}");
  EXPECT_EQ(pretty("[true,false,null]"), "[\n  true,\n  false,\n  null\n]");
  EXPECT_EQ(pretty("\"x\""), "\"x\"");
  EXPECT_EQ(pretty("{}"), "{}");
}

TEST_F(JsonOp, Strings) {
  EXPECT_EQ(pretty(R"("\u00e9\/\ud83d\ude00 \"q\" \\")"), "\"é/😀 \\\"q\\\" \\\\\"");
  EXPECT_EQ(pretty(R"("a\u0001\n\t\b\f\r\u001F")"), R"("a\u0001\n\t\b\f\r\u001f")");
  // U+2028 and the 0x7f byte are written as they are, without an escape.
  EXPECT_EQ(pretty("\"你好\u2028\x7f\""), "\"你好\u2028\x7f\"");
  EXPECT_EQ(pretty(R"({"\u0062":1,"b":2})"), "{\n  \"b\": 2\n}");
}

TEST_F(JsonOp, Numbers) {
  // A literal without fraction or exponent stays an integer while it fits 64 bits, signed or
  // unsigned; 18446744073709551616 is one too large and becomes a float. A fraction or exponent
  // makes a float even for a whole value, so 1e2 gives 100.0. Values too small for a double become
  // zero and keep their sign. The rows at 1e15 and 1e16 show where large values change to exponent
  // form.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"-0.0", "-0.0"},
      {"42", "42"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"18446744073709551615", "18446744073709551615"},
      {"18446744073709551616", "1.8446744073709552e19"},
      {"-9223372036854775809", "-9.223372036854776e18"},
      {"1e2", "100.0"},
      {"1E+2", "100.0"},
      {"1.0", "1.0"},
      {"1.50", "1.5"},
      {"0.1", "0.1"},
      {"-2.5e-3", "-0.0025"},
      {"0.00001", "0.00001"},
      {"1e-7", "1e-7"},
      {"1.5e-7", "1.5e-7"},
      {"1e300", "1e300"},
      {"1e15", "1000000000000000.0"},
      {"1e16", "1e16"},
      {"123456.789e3", "123456789.0"},
      {"5e-324", "5e-324"},
      {"1e-400", "0.0"},
      {"-1e-400", "-0.0"},
      {"0e999999999999", "0.0"},
      {"1.7976931348623157e308", "1.7976931348623157e308"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(pretty(input), expected) << input;
  }
}

TEST_F(JsonOp, ErrorsNameLineAndColumn) {
  // Columns count characters from 1, not bytes: in the row with 你好 the x is the eighth character.
  // Most errors point at the character that broke the rule, so "tru" is reported at the line break
  // after it, column 11. Lone surrogates and numbers out of range point at the start of the escape
  // or number. A byte order mark and a no-break space do not count as JSON white space.
  const std::pair<const char*, const char*> cases[] = {
      {"[1,]", "Not valid JSON: trailing comma at line 1 column 4"},
      {"{} x", "Not valid JSON: unexpected text after the value at line 1 column 4"},
      {"", "Not valid JSON: unexpected end of input at line 1 column 1"},
      {"  \n ", "Not valid JSON: unexpected end of input at line 2 column 2"},
      {"[1", "Not valid JSON: unexpected end of input at line 1 column 3"},
      {"[1 2]", "Not valid JSON: expected ',' or ']' at line 1 column 4"},
      {"{\"a\" 1}", "Not valid JSON: expected ':' after the key at line 1 column 6"},
      {"{1:2}", "Not valid JSON: expected a quoted key at line 1 column 2"},
      {"{\"a\":1,}", "Not valid JSON: trailing comma at line 1 column 8"},
      {"{\"a\":1 \"b\":2}", "Not valid JSON: expected ',' or '}' at line 1 column 8"},
      {"{\n  \"a\": tru\n}", "Not valid JSON: invalid literal at line 2 column 11"},
      {"[\"你好\", x]", "Not valid JSON: expected a value at line 1 column 8"},
      {"01", "Not valid JSON: invalid number at line 1 column 2"},
      {"[1.]", "Not valid JSON: invalid number at line 1 column 4"},
      {"-x", "Not valid JSON: invalid number at line 1 column 2"},
      {"1e400", "Not valid JSON: number out of range at line 1 column 1"},
      {"[-1.8e308]", "Not valid JSON: number out of range at line 1 column 2"},
      {"\"abc", "Not valid JSON: unexpected end of input at line 1 column 5"},
      {"\"a\tb\"", "Not valid JSON: unescaped control character in a string at line 1 column 3"},
      {"\"\\x\"", "Not valid JSON: invalid escape at line 1 column 3"},
      {"\"\\u12G4\"", "Not valid JSON: invalid escape at line 1 column 6"},
      {"\"\\ud800\"", "Not valid JSON: lone surrogate in a \\u escape at line 1 column 2"},
      {"\"\\ud800\\u0041\"", "Not valid JSON: lone surrogate in a \\u escape at line 1 column 2"},
      {"\"\\udc00\"", "Not valid JSON: lone surrogate in a \\u escape at line 1 column 2"},
      {"\uFEFF[1]", "Not valid JSON: expected a value at line 1 column 1"},
      {"[1]\u00A0", "Not valid JSON: unexpected text after the value at line 1 column 4"},
      {"1 2", "Not valid JSON: unexpected text after the value at line 1 column 3"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(failure(input), expected) << input;
  }
}

TEST_F(JsonOp, ChineseMessage) {
  // Overrides the fixture's SetUp for this test. TearDown sets the same value, so nothing has to
  // be restored here.
  base::set_ui_english(false);
  EXPECT_EQ(failure("[1,]"), "不是合法 JSON：第 1 行第 4 列：多余的逗号");
}

TEST_F(JsonOp, NestingLimit) {
  const std::string deepest_allowed = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(std::holds_alternative<Done>(apply_text_op("json", deepest_allowed)));

  // The error is placed at the first bracket beyond the limit, the 129th character.
  const std::string one_too_deep = std::string(129, '[') + std::string(129, ']');
  EXPECT_EQ(failure(one_too_deep), "Not valid JSON: nested deeper than 128 levels at line 1 column 129");

  // The same position as with 129 brackets shows that the first bracket past the limit decides the
  // error, however deep the rest goes.
  const std::string very_deep = std::string(10000, '[') + std::string(10000, ']');
  EXPECT_EQ(failure(very_deep), "Not valid JSON: nested deeper than 128 levels at line 1 column 129");

  std::string objects = "\n";
  for (int i = 0; i < 10000; ++i) objects += "{\"a\":";
  EXPECT_EQ(failure(objects), "Not valid JSON: nested deeper than 128 levels at line 2 column 641");
}

// The text must have just enough digits to read back as the same double: 0.1 + 0.2 needs all 17,
// one third only 16. The last two rows show where small values change to exponent form.
TEST(JsonFloatForm, ShortestRoundTrip) {
  const std::pair<double, const char*> cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789012345680.0, "1.2345678901234568e17"},
      {2.5e-5, "0.000025"},
      {2.5e-6, "2.5e-6"},
  };
  for (const auto& [value, expected] : cases) {
    std::string out;
    append_json_float(out, value);
    EXPECT_EQ(out, expected);
  }
}

}  // namespace
}  // namespace tavrin::textops
