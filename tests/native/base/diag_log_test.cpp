/*
 * These tests check the diagnostic log: outside text is escaped before it goes into a line, lines
 * are appended to a private file, and a full file is moved to diag.log.1 before the next line is
 * written. append_diag_line gives no result that the tests look at, so they judge it by the files
 * it leaves. The last test lets several threads meet a full log at once to show that rotation and
 * appending hold together.
 */
#include "base/diag_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tavrin::base {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::TempDir;
using tavrin::testing::write_file;

// Unlike lstat this follows links, which makes no difference for the regular files it is used on.
unsigned mode_of(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Counts occurrences anywhere in the text that do not overlap, not just at line starts. The prefix
// must not be empty, since the search moves on by its length.
std::size_t count_lines(const std::string& text, const std::string& prefix) {
  std::size_t n = 0;
  for (std::size_t pos = 0; (pos = text.find(prefix, pos)) != std::string::npos; pos += prefix.size()) ++n;
  return n;
}

TEST(DiagLog, OutsideTextIsEscapedIntoOneLine) {
  const struct {
    // A std::string with an explicit length keeps the NUL case whole at 14 bytes; a plain C string
    // would end after "nul".
    std::string outside;
    std::string logged;
  } cases[] = {
      {"照片_1.png", "照片_1.png"},
      {"a\nprogram: forged line", "a\\nprogram: forged line"},
      {"cr\r tab\t", "cr\\r tab\\t"},
      {std::string("nul\0 esc\x1b del\x7f", 14), "nul\\x00 esc\\x1B del\\x7F"},
      {"C:\\n", "C:\\\\n"},  // a backslash of its own stays apart from an escape
  };
  for (const auto& c : cases) EXPECT_EQ(log_escaped(c.outside), c.logged) << c.outside;

  TempDir dir;
  const fs::path log = dir.path / "diag.log";
  // Unescaped, the name would put a second line into the log that reads like a genuine "download:
  // saved" entry.
  append_diag_line(log, "download: saving " + log_escaped("x\ndownload: saved /etc/passwd") + " to /d");
  EXPECT_EQ(read_file(log), "download: saving x\\ndownload: saved /etc/passwd to /d\n");
}

TEST(DiagLog, AppendsLinesToAPrivateFileAndTightensAnOlderOne) {
  TempDir dir;
  const fs::path log = dir.path / "diag.log";
  append_diag_line(log, "first");
  // The line break goes through as it is: appending does not escape, so callers pass outside text
  // through log_escaped first.
  append_diag_line(log, "two\nlines");
  EXPECT_EQ(read_file(log), "first\ntwo\nlines\n");
  EXPECT_EQ(mode_of(log), 0600u);

  const fs::path older = dir.path / "older.log";
  write_file(older, "kept\n");
  ::chmod(older.c_str(), 0644);
  append_diag_line(older, "next");
  EXPECT_EQ(read_file(older), "kept\nnext\n");
  EXPECT_EQ(mode_of(older), 0600u);

  // A link in the log's place is not followed, nor is a FIFO waited on.
  const fs::path target = dir.path / "elsewhere";
  write_file(target, "");
  fs::create_symlink(target, dir.path / "linked.log");
  append_diag_line(dir.path / "linked.log", "x");
  EXPECT_EQ(read_file(target), "");
  const fs::path fifo = dir.path / "fifo.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Returning at all is the check: a blocking open for writing would hang on a FIFO that has no
  // reader.
  append_diag_line(fifo, "x");
}

TEST(DiagLog, AFullLogBecomesDiagLog1AndANewOneBegins) {
  TempDir dir;
  const fs::path log = dir.path / "diag.log";
  const fs::path rotated = dir.path / "diag.log.1";
  write_file(rotated, "the oldest lines\n");
  // A log of exactly kDiagLogLimit bytes already counts as full.
  const std::string full(kDiagLogLimit, 'a');
  write_file(log, full);

  append_diag_line(log, "fresh");
  EXPECT_EQ(read_file(log), "fresh\n");
  EXPECT_EQ(read_file(rotated), full) << "the older diag.log.1 is replaced";

  // Just under the bound, nothing moves.
  write_file(log, std::string(kDiagLogLimit - 1, 'b'));
  append_diag_line(log, "c");
  // The size is checked before the append, so "c" and its line break take the file from limit - 1
  // to limit + 1. The next append then finds it full and rotates.
  EXPECT_EQ(fs::file_size(log), kDiagLogLimit + 1);
  EXPECT_EQ(read_file(rotated), full);
  append_diag_line(log, "d");
  EXPECT_EQ(read_file(log), "d\n");
}

TEST(DiagLog, ThreadsThatFindTheLogFullAtOnceRotateItOnce) {
  // Every thread writes while the log is full: one rotation must happen, and no thread's
  // second rename may put the fresh log over diag.log.1.
  constexpr std::uint64_t kLimit = 4096;
  constexpr int kThreads = 8;
  // 8 threads with 10 lines of 4 bytes write 320 bytes, far below the 4096 limit, so the fresh log
  // never fills and a second rotation can only be an error.
  constexpr int kLines = 10;
  for (int round = 0; round < 40; ++round) {
    TempDir dir;
    const fs::path log = dir.path / "diag.log";
    std::string old;
    while (old.size() < kLimit) old += "old line\n";
    // The loop stops at 456 lines of 9 bytes, 4104 in all, so the log is full before any thread
    // starts.
    write_file(log, old);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        // The latch holds each thread until all eight are there, so that their first appends
        // compete for the rotation.
        start.arrive_and_wait();
        for (int i = 0; i < kLines; ++i) append_diag_line(log, "new", kLimit);
      });
    }
    for (auto& t : threads) t.join();
    const std::string rotated = read_file(dir.path / "diag.log.1");
    ASSERT_EQ(rotated, old) << "round " << round;
    // All 80 lines must be in the new log; one written to the old file during the rename would be
    // missing here.
    ASSERT_EQ(count_lines(read_file(log), "new\n"), static_cast<std::size_t>(kThreads * kLines)) << "round " << round;
  }
}

}  // namespace
}  // namespace tavrin::base
