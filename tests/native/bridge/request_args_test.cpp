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
