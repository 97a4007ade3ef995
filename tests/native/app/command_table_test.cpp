/*
 * Sends requests through the dispatcher to the program's command table and checks which commands
 * it holds, how each is run and what some of them answer. A test builds an application object, a
 * fake desktop and then Services from that desktop's services; the reply lands in the Answer tied
 * to the request. The interface language is set outside the fixture's members, so the fixture puts
 * it back after each test.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/services.h"
#include "app/pending_link.h"
#include "base/language.h"
#include "bridge/dispatcher.h"
#include "support/commands.h"
#include "support/core_app.h"
#include "support/fake_desktop.h"

namespace tavrin::app {
namespace {

using bridge::RunKind;
using nlohmann::json;
using tavrin::testing::Answer;
using tavrin::testing::request_to;

// Members are built in the order written and destroyed in reverse. desktop has to come before app,
// because app takes the services moved out of it. answer is shared by a test's successive
// dispatches, so a check reads the latest reply.
struct DispatchTest : ::testing::Test {
  tavrin::testing::CoreApp app_object;
  tavrin::testing::FakeDesktop desktop;
  Services app{std::move(desktop.services), [](int) {}};
  Answer answer;
  void TearDown() override { base::set_ui_english(false); }

  // True means that the name was found, not that the command succeeded: set_lang without lang
  // returns true with answer.ok false. Tests read answer right after this call, which suits the
  // RunKind::Call commands sent here; archive_extract, a Task, goes through run_command instead.
  bool dispatch(std::string name, json args) {
    auto req = request_to(std::move(name), std::move(args), answer);
    return bridge::dispatch_command(app.commands, app.tasks, req);
  }
};

// A suite before this one in the same process may have made and ended its own application
// object; the services still start (the checking builds run many suites per process).
TEST(DispatchAfterAnEndedApplication, TheServicesStartAndAnswer) {
  {
    // QCoreApplication keeps references to argc and argv, so both are locals declared before it
    // and outlive it.
    int argc = 1;
    char arg0[] = "tavrin_native_tests";
    char* argv[] = {arg0, nullptr};
    // Ends with this scope, before CoreApp is built, since Qt allows one application object at a
    // time.
    QCoreApplication ended(argc, argv);
  }
  tavrin::testing::CoreApp app_object;
  tavrin::testing::FakeDesktop desktop;
  Services app{std::move(desktop.services), [](int) {}};
  Answer answer;
  auto req = request_to("greet", {{"name", "x"}}, answer);
  ASSERT_TRUE(bridge::dispatch_command(app.commands, app.tasks, req));
  EXPECT_TRUE(answer.ok);
}

// The table is matched by name against expected, and both sizes are fixed at 55. With unique names
// on the table's side, a missing command cannot hide behind an extra one.
TEST_F(DispatchTest, HoldsTheFiftyFiveCommandsOnceEachRunningAsItsKindSays) {
  const std::map<std::string, RunKind> expected{
      {"greet", RunKind::Call}, {"pending_deep_link", RunKind::Call}, {"quit_app", RunKind::Call},
      {"set_lang", RunKind::Call},
      {"ball_collapsed", RunKind::Call}, {"begin_drag", RunKind::Call}, {"collapse_ball", RunKind::Call},
      {"expand_ball", RunKind::Call}, {"save_ball_pos", RunKind::Call}, {"hide_quick_panel", RunKind::Call},
      {"quick_mode", RunKind::Call}, {"resize_quick_panel", RunKind::Call}, {"show_ball_menu", RunKind::Call},
      {"show_main", RunKind::Call}, {"show_quick_panel", RunKind::Call}, {"ring_back", RunKind::Call},
      {"ring_file_mode", RunKind::Call}, {"ring_hide", RunKind::Call}, {"ring_open_convert", RunKind::Call},
      {"ring_open_panel", RunKind::Call}, {"ring_show_for_drop", RunKind::Call}, {"ring_status", RunKind::Call},
      {"picker_read_pixel", RunKind::Call}, {"picker_start", RunKind::Call}, {"picker_stop", RunKind::Call},
      {"clipboard_clear", RunKind::Call}, {"clipboard_copy", RunKind::Call}, {"clipboard_enabled", RunKind::Call},
      {"clipboard_list", RunKind::Call}, {"clipboard_set_enabled", RunKind::Call}, {"hotkey_clear", RunKind::Call},
      {"hotkey_list", RunKind::Call}, {"hotkey_set", RunKind::Call}, {"ring_clipboard", RunKind::Call},
      {"ring_instant", RunKind::Call}, {"ring_instant_tools", RunKind::Call},
      {"archive_extract", RunKind::Task}, {"file_info", RunKind::Call}, {"fileops_hash", RunKind::Task},
      {"fileops_probe", RunKind::Call}, {"fileops_text", RunKind::Task}, {"ocr_image", RunKind::Task},
      {"pick_files", RunKind::Task}, {"read_file_base64", RunKind::Task}, {"rename_files", RunKind::Call},
      {"save_export", RunKind::Call}, {"save_export_base64", RunKind::Call}, {"unique_path", RunKind::Call},
      {"write_file_base64", RunKind::Task},
      {"vorl_abort", RunKind::Call}, {"vorl_available", RunKind::Call}, {"vorl_hud", RunKind::Task},
      {"vorl_image", RunKind::Task}, {"vorl_run", RunKind::Task}, {"vorl_workdir", RunKind::Call},
  };
  // A name listed twice in the initializer would be dropped by the map without notice, so the
  // map's own size is checked first.
  ASSERT_EQ(expected.size(), 55u);
  const auto& table = app.commands;
  EXPECT_EQ(table.size(), 55u);
  std::set<std::string> names;
  std::size_t tasks = 0;
  for (const auto& command : table) {
    EXPECT_TRUE(names.insert(command.name).second) << command.name << " twice";
    // Comparing addresses shows that the lookup reaches this very entry and not another of the
    // same name.
    EXPECT_EQ(bridge::find_command(table, command.name), &command) << command.name;
    const auto it = expected.find(command.name);
    ASSERT_NE(it, expected.end()) << command.name;
    EXPECT_EQ(command.kind, it->second) << command.name;
    EXPECT_TRUE(command.body) << command.name;
    // The comparison adds 1 for a Task and 0 for a Call.
    tasks += command.kind == RunKind::Task;
  }
  EXPECT_EQ(tasks, 10u);
  // The open-file dialog, the engine runs and the commands whose work grows with a file's size
  // wait on the blocking pool.
  const std::set<std::string> blocking{"pick_files", "vorl_hud", "vorl_run", "archive_extract", "vorl_image"};
  // The check works both ways: a command in the set must use the blocking pool, and one outside it
  // must not, so moving a sixth command there fails too.
  for (const auto& command : table) {
    EXPECT_EQ(command.pool == bridge::TaskPool::Blocking, blocking.count(command.name) == 1) << command.name;
  }
}

TEST_F(DispatchTest, NamesMatchExactlyByteForByte) {
  // The length 7 keeps the zero byte and the x after it; without it the string would end at
  // "greet" and match a real command.
  for (const std::string& name : {std::string("Greet"), std::string("greet "), std::string("GREET"),
                                  std::string(), std::string("greet\0x", 7)}) {
    Answer none;
    auto req = request_to(name, json::object(), none);
    EXPECT_FALSE(bridge::dispatch_command(app.commands, app.tasks, req)) << name;
    // An unknown name is left unanswered, so replying to it falls to the dispatcher's caller.
    EXPECT_FALSE(none.answered);
  }
}

TEST_F(DispatchTest, GreetAnswersTheTemplate) {
  ASSERT_TRUE(dispatch("greet", {{"name", ""}}));
  EXPECT_TRUE(answer.ok);
  // The payload is JSON text, so the quotes belong to it. An empty name is accepted and just
  // leaves its place in the template blank.
  EXPECT_EQ(answer.payload, R"("Hello, !")");
  ASSERT_TRUE(dispatch("greet", {{"name", "岚舟"}}));
  EXPECT_EQ(answer.payload, R"("Hello, 岚舟!")");
}

TEST_F(DispatchTest, PendingDeepLinkIsHandedOutOnce) {
  set_pending_link("tavrin://auth-callback?state=x");
  ASSERT_TRUE(dispatch("pending_deep_link", json::object()));
  EXPECT_EQ(answer.payload, R"("tavrin://auth-callback?state=x")");
  // The first request took the link away, so this one answers null and no link is left for a later
  // test.
  ASSERT_TRUE(dispatch("pending_deep_link", json::object()));
  EXPECT_EQ(answer.payload, "null");
}

// White space is trimmed from both ends, then the rest must be "en" in either case of ASCII
// letters. Other text is no error: it switches English off, as "en-US" and the empty string do.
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
    // Each case starts from the opposite language, so a command that did nothing would fail: "zh"
    // starts in English and must end out of it.
    base::set_ui_english(!c.english);
    ASSERT_TRUE(dispatch("set_lang", {{"lang", c.lang}}));
    EXPECT_EQ(answer.payload, "null");
    EXPECT_EQ(base::ui_english(), c.english) << c.lang;
  }
}

TEST_F(DispatchTest, RejectedArgumentsLeaveTheLanguageUnchanged) {
  // English is the telling start value: if a missing lang were taken as empty text, the language
  // would switch off and the last check would catch it.
  base::set_ui_english(true);
  ASSERT_TRUE(dispatch("set_lang", json::object()));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.payload, "command set_lang missing required key lang");
  ASSERT_TRUE(dispatch("set_lang", {{"lang", 1}}));
  EXPECT_EQ(answer.payload, "invalid args `lang` for command `set_lang`: invalid type: integer `1`, expected a string");
  EXPECT_TRUE(base::ui_english());
}

TEST_F(DispatchTest, ArchiveExtractionIsBuiltWithTheProductionLimits) {
  EXPECT_EQ(app.archive_host.limits.max_entries, 100'000u);
  // 2^32 bytes is 4 GiB for one file and 2^33 is 8 GiB in total. The 64-bit type is needed, as
  // shifting a 32-bit 1 that far is undefined.
  EXPECT_EQ(app.archive_host.limits.max_file_bytes, std::uint64_t{1} << 32);
  EXPECT_EQ(app.archive_host.limits.max_total_bytes, std::uint64_t{1} << 33);
  const auto extracted =
      tavrin::testing::run_command(app.commands, app.tasks, "archive_extract", {{"path", "/nonexistent/tavrin/x.zip"}});
  // An error's payload is the bare message, without the JSON quotes that a successful text answer
  // carries.
  EXPECT_FALSE(extracted.ok);
  EXPECT_EQ(extracted.payload, "这不是一个文件");
}

}  // namespace
}  // namespace tavrin::app
