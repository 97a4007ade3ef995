/*
 * Runs the one-step clipboard tools against a fake clipboard and compares the JSON answer, the
 * clipboard afterwards and the listener's skip flag. A tool reads the text, transforms it and
 * writes the result back, and the answer tells how far it came. The messages are compared in
 * English, which the fixture provides.
 */
#include "clipboard/instant_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/json.h"
#include "support/fake_clipboard_service.h"
#include "support/in_english.h"
#include "support/temp_dir.h"

namespace tavrin::clipboard {
namespace {

struct Case {
  const char* name;
  std::optional<std::string> clipboard;
  const char* tool;
  bool refuse_write;
  // Left empty when the tool itself refuses; the loop then looks for the start of the message.
  std::string answer;                     // the InstantResult as the command answers it
  std::optional<std::string> clipboard_after;
};

using InstantToolsTest = tavrin::testing::InEnglish;

// The answer separates a failed tool from a failed write: for "x" the base64 output eA== is still
// returned, with ok and wrote false and the clipboard left at "x". When there is no usable text,
// or the tool needs parameters, input and output stay empty. A blank clipboard is treated like an
// absent one and keeps its blanks.
TEST_F(InstantToolsTest, RewriteTheClipboardAndSayHowItWent) {
  const Case cases[] = {
      {"done", " a \n b ", "trim", false,
       R"({"ok":true,"message":"Done, written back to the clipboard","input":" a \n b ","output":"a\nb","wrote":true})",
       "a\nb"},
      {"not written", "x", "base64", true,
       R"({"ok":false,"message":"Done, but writing back to the clipboard failed","input":"x","output":"eA==","wrote":false})",
       "x"},
      {"tool refuses", "{", "json", false, "", "{"},
      {"blank clipboard", " \t", "url", false,
       R"({"ok":false,"message":"No text in the clipboard","input":"","output":"","wrote":false})", " \t"},
      {"no text at all", std::nullopt, "dedupe", false,
       R"({"ok":false,"message":"No text in the clipboard","input":"","output":"","wrote":false})", std::nullopt},
      {"needs parameters", "text", "color", false,
       R"({"ok":false,"message":"This tool needs parameters — it is open in the panel","input":"","output":"","wrote":false})",
       "text"},
  };
  for (const Case& c : cases) {
    tavrin::testing::TempDir dir;
    // State and clipboard are new for each case, so a skip flag left by a successful write cannot
    // reach the next one.
    ClipboardState state([&dir] { return dir.path / "clipboard.json"; });
    tavrin::testing::FakeClipboardService board;
    board.text = c.clipboard;
    board.refuse_writes = c.refuse_write;
    const std::string answer = base::dump_compact(to_json(run_instant_tool(state, board, c.tool)));
    // The rest of the message is the JSON parser's own wording, so it is not compared.
    if (c.answer.empty()) {
      EXPECT_NE(answer.find(R"("ok":false,"message":"Not valid JSON: )"), std::string::npos) << c.name << ": " << answer;
    } else {
      EXPECT_EQ(answer, c.answer) << c.name;
    }
    EXPECT_EQ(board.text, c.clipboard_after) << c.name;
    // Only a write that took place leaves the skip for the listener.
    EXPECT_EQ(state.skip_next.load(), answer.find(R"("wrote":true)") != std::string::npos) << c.name;
  }
}

// A clipboard that cannot be read counts as one without text.
TEST_F(InstantToolsTest, AnUnreadableClipboardHoldsNoText) {
  tavrin::testing::TempDir dir;
  ClipboardState state([&dir] { return dir.path / "clipboard.json"; });
  tavrin::testing::FakeClipboardService board;
  board.text = "x";
  board.unreadable = "the clipboard's owner did not answer";
  EXPECT_EQ(base::dump_compact(to_json(run_instant_tool(state, board, "trim"))),
            R"({"ok":false,"message":"No text in the clipboard","input":"","output":"","wrote":false})");
  // The tool must stop before writing, or the unread content would be overwritten.
  EXPECT_EQ(board.writes, 0);
}

// The clipboard is given no text, yet the tool succeeds, so the check for text must not apply to
// it. The output cannot be known in advance and is compared with what reached the clipboard.
TEST_F(InstantToolsTest, ThePasswordToolNeedsNoClipboardText) {
  tavrin::testing::TempDir dir;
  ClipboardState state([&dir] { return dir.path / "clipboard.json"; });
  tavrin::testing::FakeClipboardService board;
  const InstantResult result = run_instant_tool(state, board, "password");
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.wrote);
  EXPECT_EQ(result.input, "");
  EXPECT_EQ(board.text, result.output);
  EXPECT_FALSE(result.output.empty());
}

}  // namespace
}  // namespace tavrin::clipboard
