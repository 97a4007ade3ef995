/*
 * Tests the path of a page's command: lookup by name, checking of the JSON arguments, the run
 * itself and the answer through the responder. Dispatching returns whether the name is known,
 * while success or failure travels in the answer, so a rejected argument still counts as
 * dispatched. The language setting and the pending link live outside the fixture and carry over
 * between calls, which is why the language is reset after each test. The argument checker is also
 * tested by itself, with its exact messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/app_context.h"
#include "app/pending_link.h"
#include "commands/arg_readers.h"
#include "commands/command_table.h"
#include "commands/dispatcher.h"
#include "base/language.h"

namespace tavrin::commands {
namespace {

using nlohmann::json;

// Filled by the responder. The answered flag tells "no answer came" apart from a failure with an
// empty payload.
struct Answer {
  bool answered = false;
  bool ok = false;
  std::string payload;
};

// The responder keeps a reference to the answer, so the answer must outlive the request.
shell::CommandRequest request(std::string name, json args, Answer& answer) {
  return {"main", std::move(name), std::move(args), shell::Responder([&answer](bool ok, std::string payload) {
            answer = {true, ok, std::move(payload)};
          })};
}

struct DispatchTest : ::testing::Test {
  app::AppContext app;
  Answer answer;
  // The language is global to the process; without the reset an English test would change the
  // Chinese messages expected by a later one.
  void TearDown() override { base::set_ui_english(false); }

  // Each call overwrites the same answer, so a test checks it before dispatching again.
  bool dispatch(std::string name, json args) {
    auto req = request(std::move(name), std::move(args), answer);
    return dispatch_command(app, req);
  }
};

// Compares addresses, not just names: if a name appeared twice, the lookup would return one entry
// for both and the other would fail. This also requires the table and the lookup to share the same
// storage.
TEST(CommandTable, HoldsTheFiftyFiveCommandsOnce) {
  const auto table = command_table();
  EXPECT_EQ(table.size(), 55u);
  for (const auto& definition : table) EXPECT_EQ(find_command(definition.name), &definition) << definition.name;
  std::size_t inline_count = 0, tasks = 0;
  for (const auto& definition : table) {
    // The comparison adds 1 or 0. With 13 inline commands and 8 tasks, 34 of the 55 are of another
    // kind.
    inline_count += definition.kind == RunKind::Inline;
    tasks += definition.kind == RunKind::Task;
  }
  EXPECT_EQ(inline_count, 13u);
  EXPECT_EQ(tasks, 8u);
}

// No case folding and no trimming. The last name is 7 bytes long with a NUL after "greet"; a
// comparison that stopped at the NUL would take it for the real command. An unknown name returns
// false and leaves the responder uncalled.
TEST_F(DispatchTest, NamesMatchExactlyByteForByte) {
  for (const std::string& name : {std::string("Greet"), std::string("greet "), std::string("GREET"),
                                  std::string(), std::string("greet\0x", 7)}) {
    Answer none;
    auto req = request(name, json::object(), none);
    EXPECT_FALSE(dispatch_command(app, req)) << name;
    EXPECT_FALSE(none.answered);
  }
}

// The payload is JSON text, hence the quotes inside it. An empty name is valid and is not the same
// as a missing one.
TEST_F(DispatchTest, GreetAnswersTheTemplate) {
  ASSERT_TRUE(dispatch("greet", {{"name", ""}}));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.payload, R"("Hello, !")");
  ASSERT_TRUE(dispatch("greet", {{"name", "岚舟"}}));
  EXPECT_EQ(answer.payload, R"("Hello, 岚舟!")");
}

// Reading the link also clears it, so a second page asking for it gets null instead of handling
// the same link twice.
TEST_F(DispatchTest, PendingDeepLinkIsHandedOutOnce) {
  app::set_pending_link("tavrin://auth-callback?state=x");
  ASSERT_TRUE(dispatch("pending_deep_link", json::object()));
  EXPECT_EQ(answer.payload, R"("tavrin://auth-callback?state=x")");
  ASSERT_TRUE(dispatch("pending_deep_link", json::object()));
  EXPECT_EQ(answer.payload, "null");
}

// The argument is trimmed of Unicode white space and then has to equal "en" in either letter case.
// Anything else selects the other language without an error, including "en-US", "eng" and the
// empty string.
TEST_F(DispatchTest, SetLangFollowsTheTrimmedTwoLetterRule) {
  struct Case {
    const char* lang;
    bool english;
  };
  const Case cases[] = {
      {"en", true}, {"EN", true}, {"eN", true}, {" en\t", true},
      {"\u3000en\u00a0", true},     // ideographic space and NBSP are White_Space
      {"\u2028en\u0085", true},     // line separator, next line
      {"\u200aEn\u202f", true},     // hair space, narrow NBSP
      {"\ufeffen", false},          // BOM is not white space
      {"en-US", false}, {"eng", false}, {"", false}, {"zh", false},
      {"\uff45\uff4e", false},      // full-width "ｅｎ"
  };
  for (const auto& c : cases) {
    // Starts from the opposite value, so a command that did nothing would fail the check.
    base::set_ui_english(!c.english);
    ASSERT_TRUE(dispatch("set_lang", {{"lang", c.lang}}));
    EXPECT_EQ(answer.payload, "null");
    EXPECT_EQ(base::ui_english(), c.english) << c.lang;
  }
}

// English is set first because a wrongly accepted argument would most likely turn it off. The
// messages name the command and the key, and stay the same in both languages.
TEST_F(DispatchTest, RejectedArgumentsLeaveTheLanguageUnchanged) {
  base::set_ui_english(true);
  ASSERT_TRUE(dispatch("set_lang", json::object()));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.payload, "command set_lang missing required key lang");
  ASSERT_TRUE(dispatch("set_lang", {{"lang", 1}}));
  EXPECT_EQ(answer.payload, "invalid args `lang` for command `set_lang`: invalid type: integer `1`, expected a string");
  EXPECT_TRUE(base::ui_english());
}

// The command is in the table, so dispatching returns true and the failure comes as an answer. Its
// text follows the language at the time of the call: Chinese by default, English after the switch.
TEST_F(DispatchTest, UnbuiltFeaturesFailInTheCurrentLanguage) {
  ASSERT_TRUE(dispatch("ring_status", json::object()));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.payload, "这个功能还没有做好：ring_status");
  base::set_ui_english(true);
  ASSERT_TRUE(dispatch("ring_status", json::object()));
  EXPECT_EQ(answer.payload, "This feature is not available yet: ring_status");
}

// No rejection means the arguments fit. The specs are checked in their own order and the first
// problem is reported: with path and op wanted and just op given as 5, the missing path is named,
// not the wrong type. A number of the right kind but out of range is an "invalid value", as
// 2147483648 is for i32, while 1.5 there is an "invalid type". Optional text may be absent or
// null; a required one may be neither.
TEST(ArgReaders, RejectionTexts) {
  struct Case {
    const char* name;
    const char* command;
    std::vector<ArgSpec> specs;
    json args;
    // Empty when the arguments are accepted.
    std::optional<std::string> rejection;
  };
  // JSON text cannot express infinity, but a value built in code can hold it, so the checker has
  // to refuse it.
  const double inf = std::numeric_limits<double>::infinity();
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
  };
  for (const auto& c : cases) {
    // Compares the whole optional, so an unexpected rejection and an unexpected acceptance both
    // fail.
    EXPECT_EQ(check_args(c.command, c.specs, c.args), c.rejection) << c.name;
  }
}

}  // namespace
}  // namespace tavrin::commands
