/*
 * Runs tools on the clipboard as a hotkey press does, with fakes for the shortcuts and the
 * clipboard and a sink that records the events sent. An instant tool reports the press, then the
 * outcome, and changes the clipboard only on success. Other tools report the press alone and bring
 * the main window forward.
 */
#include "hotkeys/hotkeys_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_global_shortcuts.h"
#include "support/fake_clipboard_service.h"
#include "support/in_english.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

namespace tavrin::hotkeys {
namespace {

using Event = tavrin::testing::RecordingSink::Event;

// The host comes last because it is built from the members above it, which have to exist by then.
struct ToolPressTest : tavrin::testing::InEnglish {
  tavrin::testing::TempDir dir;
  HotkeyState state;
  tavrin::testing::FakeGlobalShortcuts shortcuts;
  tavrin::testing::FakeClipboardService board;
  clipboard::ClipboardState clip_state{[this] { return dir.path / "clipboard.json"; }};
  tavrin::testing::RecordingSink events;
  int main_shown = 0;
  Host host{state, shortcuts, board, clip_state, events, [this] { ++main_shown; }};
};

TEST_F(ToolPressTest, AnInstantToolRewritesTheClipboardAndSaysSo) {
  struct Case {
    const char* name;
    std::optional<std::string> clipboard;
    const char* tool;
    bool refuse_write;
    std::string done;  // the hotkey://done payload
    std::optional<std::string> clipboard_after;
  };
  // The success message depends on the result: " a " shrinks from 3 characters to 1, while "a"
  // grows to the 4 of "YQ==". A refused write or a blank text gives ok false and leaves the
  // clipboard as it was.
  const Case cases[] = {
      {"shorter", " a ", "trim", false, R"({"message":"Done, written back to the clipboard","ok":true,"toolId":"trim"})",
       "a"},
      {"longer", "a", "base64", false,
       R"({"message":"Result written back to the clipboard","ok":true,"toolId":"base64"})", "YQ=="},
      {"not written", "a", "base64", true,
       R"({"message":"Failed to write back to the clipboard","ok":false,"toolId":"base64"})", "a"},
      {"blank", "\u3000", "url", false, R"({"message":"No text in the clipboard","ok":false,"toolId":"url"})",
       "\u3000"},
      // Unlike the ring, a hotkey does not make a password from an empty clipboard.
      {"password on nothing", std::nullopt, "password", false,
       R"({"message":"No text in the clipboard","ok":false,"toolId":"password"})", std::nullopt},
  };
  for (const Case& c : cases) {
    // A sink for each case keeps the events apart; the clipboard is shared, so its text and its
    // refusal are set anew each time.
    tavrin::testing::RecordingSink sink;
    Host each{state, shortcuts, board, clip_state, sink, [this] { ++main_shown; }};
    board.text = c.clipboard;
    board.refuse_writes = c.refuse_write;
    run_tool_on_clipboard(each, c.tool);
    EXPECT_EQ(sink.events(), (std::vector<Event>{{"", "hotkey://pressed", "\"" + std::string(c.tool) + "\""},
                                                 {"", "hotkey://done", c.done}}))
        << c.name;
    EXPECT_EQ(board.text, c.clipboard_after) << c.name;
  }
  EXPECT_EQ(main_shown, 0);
}

TEST_F(ToolPressTest, OtherToolsBringTheMainWindowForward) {
  board.text = "text";
  run_tool_on_clipboard(host, "color");
  EXPECT_EQ(main_shown, 1);
  EXPECT_EQ(events.events(), (std::vector<Event>{{"", "hotkey://pressed", R"("color")"}}));
  // The text is left for the window to deal with: nothing is written back.
  EXPECT_EQ(board.writes, 0);
}

TEST_F(ToolPressTest, ARefusedTextReportsTheToolsMessage) {
  board.text = "[1,";
  run_tool_on_clipboard(host, "json");
  const auto sent = events.events();
  // Has to hold before sent[1] is read below.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].name, "hotkey://done");
  // Only the start of the message is compared, as the JSON reader's own reason follows it.
  EXPECT_NE(sent[1].payload.find(R"("message":"Not valid JSON: )"), std::string::npos) << sent[1].payload;
  EXPECT_NE(sent[1].payload.find(R"("ok":false)"), std::string::npos);
  EXPECT_EQ(board.text, "[1,");
}

}  // namespace
}  // namespace tavrin::hotkeys
