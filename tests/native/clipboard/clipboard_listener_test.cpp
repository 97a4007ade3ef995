/*
 * Drives the clipboard update handler through a fake clipboard whose copies and own writes call
 * the subscriber. An update passes the skip flag and the enabled switch before its text may enter
 * the history, and leaves a diagnostic line in either case. The tests pin down how long the skip
 * flag lives: the program's own write sets it, and the next update or a failed write clears it.
 */
#include "clipboard/clipboard_listener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/fake_clipboard_service.h"

namespace tavrin::clipboard {
namespace {

namespace fs = std::filesystem;

struct ListenerTest : ::testing::Test {
  fs::path dir;
  std::unique_ptr<ClipboardState> state;
  testing::FakeClipboardService clipboard;
  std::vector<std::string> diag;
  int notified = 0;
  // Incremented before each use, so the first update is stamped 1001 and later ones get strictly
  // rising times.
  std::uint64_t clock = 1000;
  // Declared after the clipboard and therefore destroyed before it.
  platform::Subscription subscription;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tavrin-clip-XXXXXX").string();
    // mkdtemp overwrites the X's in place, which is why it gets a mutable buffer.
    dir = ::mkdtemp(tmpl.data());
    state = std::make_unique<ClipboardState>([this] { return dir / "clipboard.json"; });
    subscription = clipboard.subscribe([this](std::optional<std::string> text) {
      handle_clipboard_update(*state, std::move(text),
                              {[this](std::string_view l) { diag.emplace_back(l); }, [this] { ++notified; }}, ++clock);
    });
  }
  void TearDown() override {
    state.reset();
    fs::remove_all(dir);
  }
  std::vector<std::string> texts() {
    // The recorder is drained before the list is read, so that copies still queued are counted.
    state->recorder.drain();
    std::vector<std::string> out;
    for (const auto& item : state->history.list()) out.push_back(item.text);
    return out;
  }
};

TEST_F(ListenerTest, RecordsCopiesInOrderNewestFirst) {
  for (int i = 0; i < 50; ++i) clipboard.external_copy("text " + std::to_string(i));
  const auto list = texts();
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front(), "text 49");
  EXPECT_EQ(list.back(), "text 0");
  EXPECT_EQ(notified, 50);
  // got is the length of the text in bytes: "text 0" has 6.
  EXPECT_EQ(diag.front(), "clipboard: update got=6 suppress=false enabled=true");
}

TEST_F(ListenerTest, TheProgramsOwnWriteIsNotRecordedAndTheNextCopyIs) {
  ASSERT_TRUE(write_own_clipboard_text(*state, clipboard, "mine"));
  // The update arrives during the write itself, so the flag is already used up when the call
  // returns.
  EXPECT_FALSE(state->skip_next.load());
  EXPECT_EQ(diag.back(), "clipboard: update got=4 suppress=true enabled=true");
  clipboard.external_copy("yours");
  EXPECT_EQ(texts(), std::vector<std::string>{"yours"});
}

// A refused write causes no update that could consume the flag. If it stayed set, the user's next
// copy would be lost.
TEST_F(ListenerTest, AFailedOwnWriteClearsTheSkipFlag) {
  clipboard.refuse_writes = true;
  EXPECT_FALSE(write_own_clipboard_text(*state, clipboard, "mine"));
  EXPECT_FALSE(state->skip_next.load());
  clipboard.external_copy("next");
  EXPECT_EQ(texts(), std::vector<std::string>{"next"});
}

// The three copies fail for different reasons: nothing but white space, including the ideographic
// space; a password hint, whose text is withheld and logged as got=0; and the switch being off,
// where the 9 bytes are still counted.
TEST_F(ListenerTest, BlankExcludedAndSwitchedOffCopiesAreNotRecorded) {
  clipboard.external_copy(" \t\r\n\u3000");
  clipboard.external_copy("secret", /*password_hint=*/true);
  state->enabled = false;
  clipboard.external_copy("while off");
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(diag.size(), 3u);
  EXPECT_EQ(diag[1], "clipboard: update got=0 suppress=false enabled=true");
  EXPECT_EQ(diag[2], "clipboard: update got=9 suppress=false enabled=false");
}

// Even an update that delivers no text uses up the flag, or it would swallow "after".
TEST_F(ListenerTest, AnUpdateWithoutTextEndsAPendingSkip) {
  state->skip_next = true;
  clipboard.external_copy("secret", /*password_hint=*/true);
  EXPECT_FALSE(state->skip_next.load());
  clipboard.external_copy("after");
  EXPECT_EQ(texts(), std::vector<std::string>{"after"});
}

// The flag must be consumed before the enabled switch is looked at. Otherwise it would outlast the
// pause and hide "yours".
TEST_F(ListenerTest, TheSkipIsConsumedEvenWhileRecordingIsOff) {
  state->enabled = false;
  ASSERT_TRUE(write_own_clipboard_text(*state, clipboard, "mine"));
  state->enabled = true;
  clipboard.external_copy("yours");
  EXPECT_EQ(texts(), std::vector<std::string>{"yours"});
}

}  // namespace
}  // namespace tavrin::clipboard
