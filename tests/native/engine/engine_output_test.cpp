/*
 * Checks how a finished engine run becomes an answer, how its deadline is computed, and how its
 * output is read from a descriptor up to a limit. The answer and deadline tests pass in plain
 * values and start no process. The reading test uses a socket pair with a writer thread, so the
 * reader meets real partial data and a real end of file. Language switches are undone within the
 * test because the setting is global.
 */
#include "engine/engine_output.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <thread>

#include "base/language.h"
#include "engine/output_readers.h"

namespace tavrin::engine {
namespace {

using Clock = std::chrono::steady_clock;

// A result flattened into a flag and one text, so a table row can describe success and failure
// alike.
struct Expected {
  bool ok;
  std::string text;
};

// The error is tested first, since std::get on the string would throw for a failed result.
Expected outcome(const base::Result<std::string>& r) {
  if (auto e = base::error_of(r)) return {false, *e};
  return {true, std::get<std::string>(r)};
}

TEST(RunAnswer, OutputThenErrorThenNothingWhateverTheExitCode) {
  // Not UTF-8: the bytes ff and fe occur in no valid sequence, and the final e9 opens a three-byte
  // character that has no continuation.
  const std::string invalid = "\xff\xfe caf\xe9";
  // Output wins if it is valid UTF-8 and not blank after trimming, then standard error under the
  // same conditions, then a fixed text. Invalid output is dropped as a whole: "ok" followed by
  // half a character does not yield "ok".
  const struct {
    const char* name;
    std::string out, err;
    bool ok;
    std::string text;
  } cases[] = {
      {"output trimmed", " \t{\"ok\":1}\r\n", "warning", true, "{\"ok\":1}"},
      {"inner blanks stay", "a  b\nc", "", true, "a  b\nc"},
      {"Unicode White_Space trimmed", "\u3000\u00a0done\u2028\u0085", "", true, "done"},
      {"a BOM is no white space", "\ufeff", "", true, "\ufeff"},
      {"standard error only", "", "  boom \n", false, "boom"},
      {"blank output falls to the error", " \n\t", "boom", false, "boom"},
      {"invalid output counts as empty", invalid, "why", false, "why"},
      {"invalid output, blank error", invalid, "\u3000\n", false, "引擎没有输出"},
      {"invalid on both", invalid, invalid, false, "引擎没有输出"},
      {"cut in the middle of a character", "ok\xe4\xb8", "", false, "引擎没有输出"},
      {"nothing at all", "", "", false, "引擎没有输出"},
  };
  for (const auto& c : cases) {
    // The 5000 is the requested timeout, which has no part in the answer of a run that exited.
    const Expected got = outcome(run_answer(RunEnd::Exited, c.out, c.err, 5000));
    EXPECT_EQ(got.ok, c.ok) << c.name;
    EXPECT_EQ(got.text, c.text) << c.name;
  }
}

TEST(RunAnswer, TimeOutNamesTheRequestedValueNotTheFloor) {
  // The wait lasts at least 1000 ms, yet a request of 999 is reported as 999. The largest 64-bit
  // value must print unsigned, not as -1.
  const struct {
    std::uint64_t requested;
    const char* zh;
    const char* en;
  } cases[] = {
      {0, "引擎超时（0ms）", "Engine timed out (0ms)"},
      {999, "引擎超时（999ms）", "Engine timed out (999ms)"},
      {8000, "引擎超时（8000ms）", "Engine timed out (8000ms)"},
      {std::numeric_limits<std::uint64_t>::max(), "引擎超时（18446744073709551615ms）",
       "Engine timed out (18446744073709551615ms)"},
  };
  for (const auto& c : cases) {
    // What was printed plays no part once the deadline passed.
    EXPECT_EQ(outcome(run_answer(RunEnd::TimedOut, "out", "err", c.requested)).text, c.zh);
    base::set_ui_english(true);
    EXPECT_EQ(outcome(run_answer(RunEnd::TimedOut, "", "", c.requested)).text, c.en);
    base::set_ui_english(false);
  }
  base::set_ui_english(true);
  EXPECT_EQ(outcome(run_answer(RunEnd::Exited, "", "", 1)).text, "The engine returned nothing");
  base::set_ui_english(false);
}

TEST(RunDeadline, AtLeastOneSecondAndNeverWrapping) {
  // One fixed start makes the differences below exact, independent of how long the test takes.
  const Clock::time_point start = Clock::now();
  const struct {
    std::uint64_t requested;
    std::int64_t expected_ms;
  } cases[] = {{0, 1000}, {1, 1000}, {999, 1000}, {1000, 1000}, {1001, 1001}, {60000, 60000}};
  for (const auto& c : cases) {
    EXPECT_EQ(run_deadline(start, c.requested) - start, std::chrono::milliseconds(c.expected_ms)) << c.requested;
  }
  // As signed numbers the first and last of these would be negative, and the middle one overflows
  // once milliseconds are converted to a finer clock tick. The deadline must saturate instead of
  // landing in the past.
  for (const std::uint64_t huge : {std::numeric_limits<std::uint64_t>::max(),
                                   std::uint64_t(std::numeric_limits<std::int64_t>::max()),
                                   std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1}) {
    EXPECT_EQ(run_deadline(start, huge), Clock::time_point::max()) << huge;
  }
  // A year is well within the clock: an ordinary deadline.
  const std::uint64_t year = 365ull * 24 * 3600 * 1000;
  EXPECT_EQ(run_deadline(start, year) - start, std::chrono::milliseconds(year));
}

}  // namespace
}  // namespace tavrin::engine

namespace tavrin::engine {
namespace {

TEST(DrainPipe, KeepsUpToTheLimitAndTellsWhenMoreCame) {
  // The limit passed below is 10. Exactly 10 bytes is no overflow, while 11 keeps 10 and sets the
  // flag.
  const struct {
    std::size_t written;
    bool overflow;
  } cases[] = {{0, false}, {9, false}, {10, false}, {11, true}, {300000, true}};
  for (const auto& c : cases) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the test program. Closing the descriptor
    // gives the reader its end of file, which is all it gets when nothing is written.
    std::thread writer([fd = fds[1], n = c.written] {
      const std::string bytes(n, 'x');
      std::size_t done = 0;
      while (done < n) {
        const ssize_t w = ::send(fd, bytes.data() + done, n - done, MSG_NOSIGNAL);
        if (w <= 0) break;  // the reader stopped and closed its end
        done += static_cast<std::size_t>(w);
      }
      ::close(fd);
    });
    const std::atomic<bool> stop{false};
    std::atomic<bool> overflow{false};
    const std::string got = drain_pipe(fds[0], -1, stop, 10, &overflow);
    ::close(fds[0]);
    // Joining comes after the reading end is closed: a writer blocked on a full buffer is released
    // by that close, and joining earlier could wait forever.
    writer.join();
    EXPECT_EQ(got, std::string(std::min<std::size_t>(c.written, 10), 'x')) << c.written;
    EXPECT_EQ(overflow.load(), c.overflow) << c.written;
  }
}

}  // namespace
}  // namespace tavrin::engine
