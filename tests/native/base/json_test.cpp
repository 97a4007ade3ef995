/*
 * These tests hold the JSON writer and the strict parser to the behaviour of nlohmann::json. The
 * writer's output is compared byte for byte with the library's compact dump, also for text that is
 * not UTF-8, and a few results are spelled out so that the two cannot be wrong together. The
 * parser is checked for what it refuses beyond ordinary syntax errors.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavrin::base {
namespace {

using nlohmann::json;

// -1 means no indentation, false leaves non-ASCII text unescaped, and replace puts U+FFFD in place
// of bad bytes where the default handler would throw.
std::string library_dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

TEST(JsonStringWriter, WritesStringsAsTheLibrarysCompactDump) {
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80b" would
  // be read as one escape.
  const std::string cases[] = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t",
      std::string("\x00\x01\x1f\x7f", 4),
      "中文 and emoji \xF0\x9F\x98\x80",
      "\xEF\xBB\xBF starts with a mark",
      // Not UTF-8: a stray continuation, a cut sequence at the end, an overlong form, a
      // surrogate, a lead byte followed by ASCII.
      "a\x80" "b",
      "cut \xE4\xB8",
      "\xC0\xAF",
      "\xED\xA0\x80",
      "\xE4" "x\xF0\x9F" "y",
  };
  for (const std::string& text : cases) {
    std::string out;
    append_json_string(out, text);
    EXPECT_EQ(out, library_dump(json(text))) << ::testing::PrintToString(text);
  }
}

TEST(JsonStringWriter, EscapesControlsInLowerCaseHexAndReplacesBadBytes) {
  std::string out;
  append_json_string(out, std::string("a\x1b" "b\x80", 4));
  EXPECT_EQ(out, "\"a\\u001bb\xEF\xBF\xBD\"");
}

TEST(DumpCompact, KeepsTheKeyOrderOfTheValueKind) {
  nlohmann::ordered_json ordered;
  // ordered_json keeps insertion order, so "z" stays first; plain json sorts its keys and gives a,
  // m, z.
  ordered["z"] = 1;
  ordered["a"] = {true, nullptr, 1.5, "x\n"};
  EXPECT_EQ(dump_compact(ordered), R"({"z":1,"a":[true,null,1.5,"x\n"]})");
  const json plain = {{"z", 1}, {"a", json::object()}, {"m", -2}};
  EXPECT_EQ(dump_compact(plain), R"({"a":{},"m":-2,"z":1})");
  EXPECT_EQ(dump_compact(plain), library_dump(plain));
  EXPECT_EQ(dump_compact(json(1e300)), library_dump(json(1e300)));
}

TEST(StrictJson, RefusesDuplicateKeysAMarkAndTrailingText) {
  using namespace std::string_view_literals;
  struct Case {
    // A view with the sv suffix carries its length, so the cases with a NUL byte reach the parser
    // whole.
    std::string_view text;
    bool ok;
  };
  const Case cases[] = {
      {R"({"a":1,"b":{"a":2}})", true},
      {" [1, 2]\n", true},
      {R"({"a":"\u0000"})", true},
      {R"({"a":1,"a":2})", false},
      {R"([{"x":{"k":1,"k":1}}])", false},
      {"\xEF\xBB\xBF{}", false},
      {"{} x", false},
      {"", false},
      // A NUL byte is no end of the text: what follows it counts too.
      {"{}\0"sv, false},
      {"[1]\0[2]"sv, false},
      {"{\"a\":1}\0 {\"a\":2}"sv, false},
      {"\0"sv, false},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_json_strict(c.text);
    // Keys are compared within one object: "a" may appear again inside "b", but two "k" in the
    // same object fail even with equal values.
    EXPECT_EQ(!failed(parsed), c.ok) << c.text;
    if (const auto error = error_of(parsed)) {
      EXPECT_FALSE(error->empty()) << c.text;
    }
  }
}

}  // namespace
}  // namespace tavrin::base
