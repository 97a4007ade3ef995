#include "bridge/request_args.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::bridge {
namespace {

std::string nested(std::size_t levels, char open = '[', char close = ']') {
  return std::string(levels, open) + std::string(levels, close);
}

TEST(RequestArgsTest, CountsNestingOutsideStringsOnly) {
  struct Case {
    std::string text;
    std::size_t limit;
    bool deeper;
  };
  const Case cases[] = {
      {nested(128), 128, false},
      {nested(129), 128, true},
      {nested(129, '{', '}'), 128, true},
      {R"({"a":[{"b":[]}]})", 4, false},
      {R"({"a":[{"b":[]}]})", 3, true},
      // Brackets inside strings, escaped quotes included, do not count.
      {R"(["[[[[\"[[[[", "\\"])", 1, false},
      {R"(["\\\"[["])", 1, false},
      // Siblings do not add up.
      {"[[],[],[],[]]", 2, false},
      {"", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nests_deeper_than(c.text, c.limit), c.deeper) << c.text;
  }
}

TEST(RequestArgsTest, ReadsAnObjectAndRefusesTheRest) {
  struct Case {
    std::string text;
    base::Result<nlohmann::json> want;
  };
  const Case cases[] = {
      {R"({"name":"x","n":[1,2.5,-3]})", nlohmann::json{{"name", "x"}, {"n", {1, 2.5, -3}}}},
      {"", nlohmann::json::object()},
      {"null", nlohmann::json::object()},
      {" {} ", nlohmann::json::object()},
      {"[1]", base::Failure{kNotAnObjectText}},
      {"\"text\"", base::Failure{kNotAnObjectText}},
      {"{\"a\":", base::Failure{kNotAnObjectText}},
      {"{} x", base::Failure{kNotAnObjectText}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_request_args(c.text), c.want) << c.text;
}

// The reader takes what nlohmann's parser takes and makes the same value of it.
TEST(RequestArgsTest, ReadsValuesAsTheJsonLibraryDoes) {
  const std::string texts[] = {
      R"({"s":"plain","e":"q\"b\\s\/b\bf\fn\nr\rt\t","u":"\u00e9\u5c9a\ud83d\ude00\u0000"})",
      "{\"raw\":\"\xe5\xb2\x9a \xf0\x9f\x98\x80\"}",
      R"({"n":[0,-0,1,-1,18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809]})",
      R"({"f":[0.5,-0.0,1e3,1E-3,2.5e+2,1e400,-1e400,1e-400,123456789012345678901234567890]})",
      R"({"l":[true,false,null],"o":{},"a":[],"d":{"k":1,"k":2}})",
      " \t\r\n{ \"a\" : [ 1 , { \"b\" : null } ] }\n ",
      // Each of these is refused by both.
      R"({"a":01})", R"({"a":1.})", R"({"a":.5})", R"({"a":-})", R"({"a":1e})", R"({"a":+1})",
      R"({"a":"\ud800"})", R"({"a":"\udc00"})", R"({"a":"\ud800\u0041"})", R"({"a":"\x"})", R"({"a":"\u12"})",
      "{\"a\":\"tab\there\"}", R"({"a":tru})", R"({"a":nul})", R"({"a":[1,]})", R"({"a":1,})", R"({,})",
      R"({"a" 1})", R"({a:1})", R"({"a":1}})", R"({"a":"open)", "{\"a\":\"\xff\"}", "{\"a\":\"\xc3\"}",
  };
  for (const auto& text : texts) {
    const auto expected = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    const auto read = read_request_args(text);
    if (expected.is_discarded()) {
      EXPECT_EQ(read, (base::Result<nlohmann::json>{base::Failure{kNotAnObjectText}})) << text;
    } else {
      ASSERT_FALSE(base::failed(read)) << text;
      EXPECT_EQ(std::get<nlohmann::json>(read), expected) << text;
      EXPECT_EQ(std::get<nlohmann::json>(read).dump(), expected.dump()) << text;
    }
  }
}

// Deep payloads are refused before anything parses or copies them, for every operation that
// takes a payload and for a program command, whatever the nesting is made of.
TEST(RequestArgsTest, RefusesArgumentsNestedTooDeep) {
  for (const std::size_t levels : {10'000u, 100'000u, 1'000'000u}) {
    for (const char* shape : {"array", "object"}) {
      std::string payload;
      if (shape == std::string_view("array")) {
        payload = nested(levels);
      } else {
        for (std::size_t i = 0; i + 1 < levels; ++i) payload += "{\"a\":";
        payload += "{}" + std::string(levels - 1, '}');
      }
      // The argument objects of event|emit, event|emit_to, event|listen and a command.
      for (const std::string& args :
           {R"({"event":"x","payload":)" + payload + "}", R"({"target":"main","event":"x","payload":)" + payload + "}",
            R"({"event":)" + payload + "}", R"({"name":)" + payload + "}"}) {
        EXPECT_EQ(read_request_args(args), (base::Result<nlohmann::json>{base::Failure{kTooDeepText}}))
            << shape << " " << levels;
      }
    }
  }
  // At the limit the arguments are read: the object itself is the first level.
  EXPECT_FALSE(base::failed(read_request_args(R"({"payload":)" + nested(127) + "}")));
  EXPECT_TRUE(base::failed(read_request_args(R"({"payload":)" + nested(128) + "}")));
}

}  // namespace
}  // namespace tavrin::bridge
