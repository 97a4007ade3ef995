// The clipboard on X11: texts read byte for byte (a leading U+FEFF stays), large ones through
// INCR, what the owner offers deciding the text (a password manager's copy gives none), a
// listener that reads on its own thread so that an owner that never answers holds up
// no window, and the program's own copy answering on the GUI thread while it owns the clipboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/x11_clipboard_service.h"
#include "selection_owner.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

using namespace std::string_literals;

TEST(Clipboard, TextsAreReadByteForByteAndLargeOnesThroughIncr) {
  platform::x11::X11ClipboardService clipboard;
  struct Case {
    std::string offered;
    std::string read;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" "abc", "\xEF\xBB\xBF" "abc"s},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF"s},
      {"\xEF\xBB\xBF" "aGk=", "\xEF\xBB\xBF" "aGk="s},
      {"line\r\nnext\0hidden"s, "line\r\nnext"s},
      {"", ""},
  };
  for (const auto& c : cases) {
    SelectionOwner owner(c.offered);
    ASSERT_TRUE(owner.owns());
    EXPECT_EQ(clipboard.read_text(), base::Result<std::string>(c.read));
  }
  // 3 MB in 64 KiB chunks.
  std::string big;
  for (int i = 0; big.size() < 3'000'000; ++i) big += "\xEF\xBB\xBF" "row " + std::to_string(i) + " \xE6\x96\x87\n";
  SelectionOwner owner(big, SelectionOwner::Mode::Answer, 65536);
  EXPECT_EQ(clipboard.read_text(), base::Result<std::string>(big));
  EXPECT_TRUE(owner.sent_incr());
}

// The owner's targets are read first: a password manager's copy is never asked for its text,
// and an owner without a list of targets is asked for UTF8_STRING directly.
TEST(Clipboard, WhatTheOwnerOffersDecidesTheText) {
  platform::x11::X11ClipboardService clipboard;
  struct Case {
    const char* what;
    std::string offered;
    std::vector<std::string> targets;
    std::size_t chunk;
    std::string read;
    int requests;
  };
  const std::string big(300000, 's');
  const Case cases[] = {
      {"a password manager's copy", "hunter2", {"TARGETS", "UTF8_STRING", "x-kde-passwordManagerHint"}, 0,
       "", 1},
      {"a large one, offered in chunks", big, {"TARGETS", "UTF8_STRING", "x-kde-passwordManagerHint"}, 65536,
       "", 1},
      {"Latin-1 only", "caf\xE9", {"TARGETS", "STRING"}, 0, "caf\xC3\xA9"s, 2},
      {"UTF-8 under its MIME name", "\xE6\x96\x87", {"TARGETS", "text/plain;charset=utf-8"}, 0, "\xE6\x96\x87"s, 2},
      {"no list of targets", "plain", {"UTF8_STRING"}, 0, "plain"s, 2},
      {"no text at all", "\x89PNG", {"TARGETS", "image/png"}, 0, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionOwner owner(c.offered, SelectionOwner::Mode::Answer, c.chunk, c.targets);
    ASSERT_TRUE(owner.owns());
    EXPECT_EQ(clipboard.read_text(), base::Result<std::string>(c.read));
    EXPECT_EQ(owner.requests(), c.requests);
  }
  // Nothing of a refused offer is left to mix into the next text.
  SelectionOwner next("next");
  EXPECT_EQ(clipboard.read_text(), base::Result<std::string>("next"));
}

TEST(Clipboard, TheListenerReadsOnItsOwnThreadAndAStoppedOwnerHoldsUpNoWindow) {
  platform::x11::X11ClipboardService clipboard;
  std::mutex mutex;
  std::vector<std::optional<std::string>> seen;
  std::atomic<bool> on_gui_thread{false};
  QThread* gui = QThread::currentThread();
  auto subscription = clipboard.subscribe([&](std::optional<std::string> text) {
    if (QThread::currentThread() == gui) on_gui_thread = true;
    std::lock_guard lock(mutex);
    seen.push_back(std::move(text));
  });
  const auto count = [&] {
    std::lock_guard lock(mutex);
    return seen.size();
  };

  {
    SelectionOwner owner("\xEF\xBB\xBF" "copied");
    ASSERT_TRUE(wait_until([&] { return count() == 1; }));
  }
  {
    // An owner that never answers: the listener waits on its own thread, the event loop runs on.
    SelectionOwner stopped("never sent", SelectionOwner::Mode::Silent);
    ASSERT_TRUE(wait_until([&] { return stopped.requests() > 0; }));
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    ASSERT_TRUE(wait_until([&] { return ran; }, std::chrono::milliseconds(500)));
    EXPECT_EQ(count(), 1u) << "the listener is still waiting for the owner";
    // It gives up after its time limit and reports no text.
    ASSERT_TRUE(wait_until([&] { return count() == 2; }));
    // A read of its own fails the same way.
    EXPECT_EQ(base::error_of(clipboard.read_text()), "the clipboard's owner did not answer");
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen[0], "\xEF\xBB\xBF" "copied"s);
  EXPECT_EQ(seen[1], std::nullopt);
  EXPECT_FALSE(on_gui_thread.load());
}

TEST(Clipboard, WhileTheProgramOwnsTheClipboardItsOwnCopyAnswers) {
  platform::x11::X11ClipboardService clipboard;
  std::mutex mutex;
  std::vector<std::optional<std::string>> seen;
  auto subscription = clipboard.subscribe([&](std::optional<std::string> text) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(text));
  });
  ASSERT_FALSE(base::failed(clipboard.write_text("\xEF\xBB\xBF" "own")));
  // On the GUI thread, which answers other programs' requests and must not wait for itself.
  EXPECT_EQ(clipboard.read_text(), base::Result<std::string>("\xEF\xBB\xBF" "own"));
  // The listener's read is answered by the GUI thread's event loop.
  ASSERT_TRUE(wait_until([&] {
    std::lock_guard lock(mutex);
    return !seen.empty();
  }));
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.back(), "\xEF\xBB\xBF" "own"s);
}

}  // namespace
}  // namespace tavrin::x11test
