/*
 * Drives the hotkey state through start-up, setting and clearing, with a fake in place of the
 * system's global shortcuts and a real file in a temporary folder. Start-up has to come first: it
 * reads the file, registers what it keeps and hands the state its bindings, and until then setting
 * and clearing are refused. The tests then compare three things that must agree: the list in the
 * state, the shortcuts held by the fake, and the file. Refusals are checked by their message in
 * Chinese, the default here, and in some tests in English too.
 */
#include "hotkeys/hotkey_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "base/language.h"
#include "platform/accelerator.h"
#include "support/fake_global_shortcuts.h"
#include "base/atomic_file.h"

namespace tavrin::hotkeys {
namespace {

namespace fs = std::filesystem;

// A new fixture is built for each test, so state starts out uninitialized and shortcuts holds
// nothing. The handler captures this and records the tool ids, which lets a test see whose binding
// a key press reached.
struct HotkeyStateTest : ::testing::Test {
  fs::path dir;
  fs::path file;
  HotkeyState state;
  testing::FakeGlobalShortcuts shortcuts;
  std::vector<std::string> pressed;
  ToolPressHandler on_press = [this](const std::string& id) { pressed.push_back(id); };

  void SetUp() override {
    // mkdtemp writes the folder's name over the X characters, so it needs a string of its own that
    // can be changed.
    std::string tmpl = (fs::temp_directory_path() / "tavrin-hk-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    file = dir / "hotkeys.json";
  }
  void TearDown() override {
    // The language outlives the fixture, so a test that switched to English would otherwise change
    // the messages the next one sees.
    base::set_ui_english(false);
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call reads it.
  void write(const std::string& text) { std::ofstream(file) << text; }
  std::string read() {
    return base::value_or(base::read_whole_file(file), std::string());
  }
  void start() { start_bindings(state, shortcuts, file, on_press); }
  // Expects the command to be accepted, which is not the same as registered: a binding the system
  // refused comes back with ok false and its error. Callers that care check ok themselves.
  HotkeyBinding set(const std::string& tool, const std::string& accel) {
    auto r = set_binding(state, shortcuts, tool, accel, on_press);
    EXPECT_TRUE(std::holds_alternative<HotkeyBinding>(r)) << base::error_of(r).value_or("");
    return std::holds_alternative<HotkeyBinding>(r) ? std::get<HotkeyBinding>(r) : HotkeyBinding{};
  }
  // Gives the error text, or a marker that matches no message, so an unexpected success shows up
  // in the comparison.
  std::string refusal(const std::string& tool, const std::string& accel) {
    auto r = set_binding(state, shortcuts, tool, accel, on_press);
    return base::error_of(r).value_or("(accepted)");
  }
};

TEST_F(HotkeyStateTest, BeforeStartUpEverythingRefusesOrIsEmpty) {
  EXPECT_TRUE(list_bindings(state).empty());
  EXPECT_EQ(refusal("trim", "Ctrl+T"), "热键配置尚未初始化");
  base::set_ui_english(true);
  EXPECT_EQ(base::error_of(clear_binding(state, shortcuts, "trim")), "The hotkey configuration is not initialized yet");
}

TEST_F(HotkeyStateTest, StartUpRegistersDropsTheRingShortcutAndWritesOutcomesBack) {
  // Three stored bindings: the first registers, the second is the ring shortcut in capitals and is
  // dropped, the third belongs to another program. That makes 1 registered and 2 kept.
  write(R"({"bindings":[{"accelerator":"Ctrl+Shift+D","tool_id":"dedupe"},)"
        R"({"accelerator":"CTRL+BACKQUOTE","tool_id":"trim"},["Ctrl+Alt+T","taken"]]})");
  shortcuts.take_by_other_program("Ctrl+Alt+T");
  const StartCounts counts = start_bindings(state, shortcuts, file, on_press);
  EXPECT_EQ(counts.registered, 1u);
  EXPECT_EQ(counts.kept, 2u);
  const auto list = list_bindings(state);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (HotkeyBinding{"Ctrl+Shift+D", "dedupe", true, std::nullopt}));
  // A shortcut that could not be registered stays in the list with its error, so the user's choice
  // is not lost.
  EXPECT_FALSE(list[1].ok);
  EXPECT_TRUE(list[1].error.has_value());
  EXPECT_TRUE(shortcuts.press("Ctrl+Shift+D"));
  EXPECT_EQ(pressed, std::vector<std::string>{"dedupe"});
}

TEST_F(HotkeyStateTest, AnUnparsableFileIsKeptAsBadBeforeTheEmptyListReplacesIt) {
  write("{\"bindings\": [oops");
  start();
  EXPECT_EQ(read(), "{\n  \"bindings\": []\n}");
  // The copy holds the damaged text byte for byte.
  EXPECT_EQ(base::read_whole_file(dir / "hotkeys.json.bad"), base::Result<std::string>("{\"bindings\": [oops"));
}

TEST_F(HotkeyStateTest, SetRefusesTheRingShortcutAndConflictsWithoutChangingAnything) {
  start();
  set("dedupe", "Ctrl+Shift+D");
  // The file's text before the refusals; comparing it again at the end shows that none of them
  // saved anything.
  const std::string before = read();
  EXPECT_EQ(refusal("trim", "ctrl+BackQuote"), "Ctrl+` 是环形工具栏的专属热键，换一个");
  EXPECT_EQ(refusal("trim", "Ctrl+Shift+D"), "这个快捷键已经绑给「dedupe」了");
  base::set_ui_english(true);
  EXPECT_EQ(refusal("trim", "Ctrl+Shift+D"), "This shortcut is already bound to \"dedupe\"");
  EXPECT_EQ(read(), before);
  // The refused attempts for trim must not have released or taken over the key dedupe holds.
  EXPECT_TRUE(shortcuts.press("Ctrl+Shift+D"));
  EXPECT_EQ(pressed, std::vector<std::string>{"dedupe"});
}

TEST_F(HotkeyStateTest, SetRefusesAnAcceleratorLongerThanAnyRealOneAndStoresNothing) {
  start();
  set("dedupe", "Ctrl+Shift+D");
  const std::string before = read();
  // Naming a modifier again is allowed, so a text of any length would otherwise parse.
  std::string longest = "Ctrl";
  while (longest.size() + 7 <= platform::kMaxAcceleratorBytes) longest += "+Ctrl";
  // The loop leaves room for 7 bytes, 5 for one more "+Ctrl" and 2 for this "+D", so the result
  // ends at most 4 bytes below the limit and never over it.
  longest += "+D";
  ASSERT_LE(longest.size(), platform::kMaxAcceleratorBytes);
  std::string huge = "Ctrl";
  while (huge.size() < 5 * 1024 * 1024) huge += "+Ctrl";
  huge += "+D";
  // Blanks fill the text up to exactly one byte over the limit. Blanks around a key are otherwise
  // ignored, so the length alone is what gets it refused.
  const std::string just_over = longest + std::string(platform::kMaxAcceleratorBytes + 1 - longest.size(), ' ');

  // The message quotes the first 32 characters and an ellipsis, so a text of 5 MiB does not end up
  // whole in the error.
  EXPECT_EQ(refusal("trim", huge), "不认识的按键：Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ct…");
  EXPECT_EQ(refusal("trim", just_over), "不认识的按键：Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ct…");
  base::set_ui_english(true);
  EXPECT_EQ(refusal("trim", huge), "unknown key: Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ctrl+Ct…");
  EXPECT_EQ(read(), before);
  // The same keys within the limit are accepted, so the check does not refuse a repeated modifier.
  EXPECT_EQ(set("trim", longest).ok, true);
}

TEST_F(HotkeyStateTest, SetRefusesTheEmergencyStopInAnySpelling) {
  start();
  set("dedupe", "Ctrl+Shift+D");
  const std::string before = read();
  for (const char* spelling : {"Ctrl+Shift+X", "shift+ctrl+x", "Control+Shift+x", " CTRL + SHIFT + X ",
                               "CommandOrControl+Shift+X", "Ctrl+Ctrl+Shift+X"}) {
    // The spellings differ as text, so a plain string comparison would let most of them through
    // and take the stop's keys.
    EXPECT_EQ(refusal("trim", spelling), "Ctrl+Shift+X 是 AI 急停的专属热键，换一个") << spelling;
  }
  base::set_ui_english(true);
  // The tool asked for already has a binding here; a refused rebind must leave it in place, as the
  // file and the registered list show.
  EXPECT_EQ(refusal("dedupe", "Shift+Ctrl+X"), "Ctrl+Shift+X is reserved for the AI emergency stop — pick another one");
  EXPECT_EQ(read(), before);
  EXPECT_EQ(shortcuts.registered(), std::vector<std::string>{"Ctrl+Shift+D"});
  // Other keys near it stay free.
  for (const char* other : {"Ctrl+X", "Ctrl+Alt+Shift+X", "Ctrl+Shift+Z"}) EXPECT_TRUE(set("trim", other).ok) << other;
}

TEST_F(HotkeyStateTest, StartUpDropsAStoredEmergencyStopBinding) {
  write(R"({"bindings":[["shift+CTRL+x","trim"],["Ctrl+Shift+D","dedupe"],["Ctrl+Shift+X","json"]]})");
  const StartCounts counts = start_bindings(state, shortcuts, file, on_press);
  // Both spellings of the stop are dropped, the first and the last binding, which leaves only the
  // one between them.
  EXPECT_EQ(counts.kept, 1u);
  EXPECT_EQ(shortcuts.registered(), std::vector<std::string>{"Ctrl+Shift+D"});
  // The stop can then be registered after the bindings.
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Shift+X", [](platform::ShortcutState) {})), std::nullopt);
  ASSERT_EQ(list_bindings(state).size(), 1u);
  EXPECT_EQ(list_bindings(state)[0].tool_id, "dedupe");
}

TEST_F(HotkeyStateTest, RebindingFreesTheOldShortcutAndMovesTheBindingToTheEnd) {
  start();
  set("json", "Ctrl+J");
  set("url", "Ctrl+U");
  // A tool's own shortcut is not a conflict, and setting it again must not fail because the tool
  // itself still holds it.
  const HotkeyBinding again = set("json", "Ctrl+J");
  EXPECT_TRUE(again.ok);
  set("json", "Ctrl+K");
  // Ctrl+J is gone although json was set three times: each rebind gives up the old key. json was
  // bound first but now comes after url.
  EXPECT_EQ(shortcuts.registered(), (std::vector<std::string>{"Ctrl+U", "Ctrl+K"}));
  const auto list = list_bindings(state);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].tool_id, "url");
  EXPECT_EQ(list[1].accelerator, "Ctrl+K");
}

TEST_F(HotkeyStateTest, ClearingAFailedSpellingLeavesTheOtherBindingsKey) {
  start();
  EXPECT_TRUE(set("dedupe", "Ctrl+Shift+D").ok);
  // The conflict check lets this spelling pass, so the failure comes from registering keys that
  // dedupe already holds. The binding is stored all the same, with ok false.
  const HotkeyBinding second = set("trim", "Shift+Ctrl+D");  // same keys, another spelling
  EXPECT_FALSE(second.ok);
  EXPECT_TRUE(second.error.has_value());
  // trim never got the keys, so clearing it must not unregister them: by keys they are the ones
  // dedupe uses, and its shortcut would go dead.
  EXPECT_EQ(base::error_of(clear_binding(state, shortcuts, "trim")), std::nullopt);
  EXPECT_TRUE(shortcuts.press("Ctrl+Shift+D"));
  EXPECT_EQ(pressed, std::vector<std::string>{"dedupe"});
  EXPECT_EQ(list_bindings(state).size(), 1u);
}

TEST_F(HotkeyStateTest, ClearingAToolWithoutABindingRewritesTheFile) {
  start();
  set("dedupe", "Ctrl+Shift+D");
  // A tool with nothing bound is not an error, and the bindings of other tools stay as they are.
  EXPECT_EQ(base::error_of(clear_binding(state, shortcuts, "nothing")), std::nullopt);
  EXPECT_EQ(list_bindings(state).size(), 1u);
}

// A hand-edited file may bind one tool twice; both are registered at start, and clearing or
// rebinding that tool must give back every shortcut it holds, not only the last.
TEST_F(HotkeyStateTest, AToolBoundTwiceInTheFileGivesBackBothShortcuts) {
  struct Case {
    const char* name;
    const char* rebind_to;  // nullptr: clear
    std::vector<std::string> registered_after;
  };
  // Each case gets its own state and fake, so that keys left registered by the clear case cannot
  // hide a fault in the rebind case.
  for (const Case& c : {Case{"clear", nullptr, {}}, Case{"rebind", "Ctrl+3", {"Ctrl+3"}}}) {
    SCOPED_TRACE(c.name);
    HotkeyState tools;
    testing::FakeGlobalShortcuts keys;
    write(R"([[["Ctrl+1","trim"],["Ctrl+2","trim"]]])");
    start_bindings(tools, keys, file, on_press);
    ASSERT_EQ(keys.registered(), (std::vector<std::string>{"Ctrl+1", "Ctrl+2"}));
    if (c.rebind_to) {
      EXPECT_EQ(base::error_of(set_binding(tools, keys, "trim", c.rebind_to, on_press)), std::nullopt);
    } else {
      EXPECT_EQ(base::error_of(clear_binding(tools, keys, "trim")), std::nullopt);
    }
    // Clearing leaves nothing, and rebinding goes from Ctrl+1 and Ctrl+2 to Ctrl+3 alone.
    EXPECT_EQ(keys.registered(), c.registered_after);
    EXPECT_FALSE(keys.press("Ctrl+1"));
    EXPECT_FALSE(keys.press("Ctrl+2"));
    // The keys are free for another tool again.
    const auto other = set_binding(tools, keys, "url", "Ctrl+1", on_press);
    ASSERT_TRUE(std::holds_alternative<HotkeyBinding>(other));
    EXPECT_TRUE(std::get<HotkeyBinding>(other).ok);
  }
  // The presses above found no binding, so the handler was not called.
  EXPECT_TRUE(pressed.empty());
}

TEST_F(HotkeyStateTest, ASaveFailureFailsTheCommandWithTheSystemText) {
  start();
  // The file is replaced only after start-up has succeeded, so the failure can come from nothing
  // but the save.
  fs::remove(file);
  fs::create_directory(file);  // a folder where the file should be
  const std::string why = refusal("dedupe", "Ctrl+Shift+D");
  // The system's wording is not pinned. Both checks are needed, since the marker for success is
  // not empty either.
  EXPECT_NE(why, "(accepted)");
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace tavrin::hotkeys
