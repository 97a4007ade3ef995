/*
 * Feeds argument objects and key specifications to `check_args` and compares the rejection text
 * character for character, then reads values back through `Args`. The first test is a table in
 * which a row either passes or names the exact message expected, so a change of wording breaks it.
 * The second builds an `Args` directly, without a check before it, and covers the untyped reader
 * and the window name. Nothing is shared between the two tests.
 */
#include "bridge/args.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tavrin::bridge {
namespace {

using nlohmann::json;

// The texts separate three kinds of failure. A required key that is absent gets the "missing
// required key" form, a value of the wrong JSON kind gets "invalid type", and a value of the right
// kind but out of range gets "invalid value". So 1.5 for an i32 is a type error, while 2147483648,
// one above the i32 maximum of 2147483647, is a value error.
TEST(ArgReaders, RejectionTexts) {
  struct Case {
    const char* name;
    const char* command;
    // The order of the specs decides which fault is reported. In "first bad key wins", `op` holds
    // a number and `path` is absent, and the message is about `path` because its spec comes first.
    std::vector<ArgSpec> specs;
    json args;
    // nullopt means that the arguments must be accepted.
    std::optional<std::string> rejection;
  };
  // JSON text has no way to write infinity, so this row has to build the value in C++.
  const double inf = std::numeric_limits<double>::infinity();
  // Optional types accept both an absent key and an explicit null, whereas a required text reports
  // null as a wrong type. The limits are tried from both sides: -2147483648 and 2147483647 pass as
  // i32, and 18446744073709551615 passes as u64 where -1 does not.
  const Case cases[] = {
      {"text ok", "greet", {{"name", ArgType::Text}}, {{"name", "x"}}, std::nullopt},
      {"missing", "greet", {{"name", ArgType::Text}}, json::object(), "command greet missing required key name"},
      {"null for required", "greet", {{"name", ArgType::Text}}, {{"name", nullptr}},
       "invalid args `name` for command `greet`: invalid type: null, expected a string"},
      {"string for bool", "clipboard_set_enabled", {{"enabled", ArgType::Bool}}, {{"enabled", "true"}},
       "invalid args `enabled` for command `clipboard_set_enabled`: invalid type: string \"true\", expected a boolean"},
      {"i32 too big", "save_ball_pos", {{"x", ArgType::I32}, {"y", ArgType::I32}}, {{"x", 2147483648LL}, {"y", 0}},
       "invalid args `x` for command `save_ball_pos`: invalid value: integer `2147483648`, expected i32"},
      {"i32 fraction", "save_ball_pos", {{"x", ArgType::I32}, {"y", ArgType::I32}}, {{"x", 1}, {"y", 1.5}},
       "invalid args `y` for command `save_ball_pos`: invalid type: floating point `1.5`, expected i32"},
      {"i32 lowest ok", "save_ball_pos", {{"x", ArgType::I32}, {"y", ArgType::I32}}, {{"x", -2147483648LL}, {"y", 2147483647}},
       std::nullopt},
      {"u64 negative", "vorl_run", {{"args", ArgType::TextList}, {"timeoutMs", ArgType::U64}},
       {{"args", json::array()}, {"timeoutMs", -1}},
       "invalid args `timeoutMs` for command `vorl_run`: invalid value: integer `-1`, expected u64"},
      {"u64 max ok", "vorl_run", {{"args", ArgType::TextList}, {"timeoutMs", ArgType::U64}},
       {{"args", {"a"}}, {"timeoutMs", 18446744073709551615ULL}}, std::nullopt},
      {"list item", "vorl_run", {{"args", ArgType::TextList}, {"timeoutMs", ArgType::U64}},
       {{"args", {"a", 2}}, {"timeoutMs", 1}},
       "invalid args `args` for command `vorl_run`: invalid type: integer `2`, expected a string"},
      {"first bad key wins", "fileops_text", {{"path", ArgType::Text}, {"op", ArgType::Text}},
       {{"op", 5}}, "command fileops_text missing required key path"},
      {"non-finite number", "resize_quick_panel", {{"height", ArgType::Number}}, {{"height", inf}},
       "invalid args `height` for command `resize_quick_panel`: invalid value: floating point `inf`, expected a finite number"},
      {"optional absent", "ocr_image", {{"pngBase64", ArgType::Text}, {"language", ArgType::OptText}},
       {{"pngBase64", ""}}, std::nullopt},
      {"optional null", "ocr_image", {{"pngBase64", ArgType::Text}, {"language", ArgType::OptText}},
       {{"pngBase64", ""}, {"language", nullptr}}, std::nullopt},
      {"optional wrong", "ocr_image", {{"pngBase64", ArgType::Text}, {"language", ArgType::OptText}},
       {{"pngBase64", ""}, {"language", false}},
       "invalid args `language` for command `ocr_image`: invalid type: boolean `false`, expected a string or null"},
      {"pairs both forms", "rename_files", {{"pairs", ArgType::RenamePairs}},
       {{"pairs", json::array({json{{"from", "a"}, {"to", "b"}}, json::array({"c", "d"})})}}, std::nullopt},
      {"pair of three", "rename_files", {{"pairs", ArgType::RenamePairs}},
       {{"pairs", json::array({json::array({"a", "b", "c"})})}},
       "invalid args `pairs` for command `rename_files`: invalid length 3, expected a pair"},
      {"serials absent", "clipboard_list", {{"known", ArgType::OptU64List}}, json::object(), std::nullopt},
      {"serials ok", "clipboard_list", {{"known", ArgType::OptU64List}}, {{"known", {1, 18446744073709551615ULL}}},
       std::nullopt},
      {"serials negative", "clipboard_list", {{"known", ArgType::OptU64List}}, {{"known", {1, -2}}},
       "invalid args `known` for command `clipboard_list`: invalid value: integer `-2`, expected u64"},
      {"serials not a list", "clipboard_list", {{"known", ArgType::OptU64List}}, {{"known", "1,2"}},
       "invalid args `known` for command `clipboard_list`: invalid type: string \"1,2\", expected a sequence or null"},
      {"any value", "event|emit", {{"payload", ArgType::Any}}, {{"payload", {{"deep", {1, "x", nullptr}}}}}, std::nullopt},
      {"any absent", "event|emit", {{"payload", ArgType::Any}}, json::object(), std::nullopt},
  };
  // The row's name is printed on failure, since several rows share a command and differ only in
  // their arguments.
  for (const auto& c : cases) {
    EXPECT_EQ(base::error_of(check_args(c.command, c.specs, c.args)), c.rejection) << c.name;
  }
}

// An absent key and a key holding null can't be told apart through `any`: both read as JSON null,
// and neither is an error.
TEST(ArgReaders, AnyValueReadsAsItCameAndAbsentAsNull) {
  const json values{{"payload", {{"n", 1}, {"list", {"a", nullptr}}}}, {"nothing", nullptr}};
  // The window name is handed in beside the values and comes back from `window()`; it isn't looked
  // up among the arguments.
  const Args args("event|emit", values, "ring");
  EXPECT_EQ(args.any("payload"), values["payload"]);
  EXPECT_EQ(args.any("nothing"), json(nullptr));
  EXPECT_EQ(args.any("absent"), json(nullptr));
  EXPECT_EQ(args.window(), "ring");
}

}  // namespace
}  // namespace tavrin::bridge
