/*
 * Drives a clipboard history through recording, clearing, loading and saving, and compares its
 * list in memory, its JSON answers and the file on disk. Each fixture test gets its own temporary
 * folder, and the history asks a callback for the file path. A change is applied in memory first
 * and then saved at once, so a failing save loses nothing and the next change writes the whole
 * list. Loading never alters the file; an unparsable one is moved aside only when the first save
 * needs its place. The last test kills a writing process repeatedly to show that a save is all or
 * nothing.
 */
#include "clipboard/clip_history.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "base/atomic_file.h"
#include "base/utf8.h"

namespace tavrin::clipboard {
namespace {

namespace fs = std::filesystem;
using base::StateFileRead;

class ClipHistoryTest : public ::testing::Test {
 protected:
  // `mkdtemp` replaces the X's inside the string it is given, so `dir_` can be set only after the
  // call.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "clip-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    file_ = dir_ / "clipboard.json";
  }
  void TearDown() override {
    // The error code keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The callback holds its own copy of the path and doesn't refer back to the fixture.
  ClipHistory make_history() const {
    return ClipHistory([file = file_] { return file; });
  }
  // A file that can't be read gives an empty string, so comparing with non-empty text also proves
  // that the file exists.
  static std::string read(const fs::path& path) {
    return base::value_or(base::read_whole_file(path), std::string());
  }
  static void write(const fs::path& path, std::string_view text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file when
    // the helper returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Reads the file afresh, not through the history, and marks the test failed if it doesn't load.
  // The list is still returned, so the caller's comparison runs too.
  std::vector<ClipItem> on_disk() const {
    const auto r = read_clip_store(file_);
    EXPECT_EQ(r.state, StateFileRead::loaded);
    return r.value;
  }
  fs::path bad() const { return base::bad_file_path(file_); }

  fs::path dir_;
  fs::path file_;
};

// The pages' list is kept as JSON text between changes; after every kind of change it is the
// list as it now stands, and an answer already handed out stays as it was.
TEST_F(ClipHistoryTest, KeepsTheListAnswerReadyAndCurrent) {
  // The file mixes both accepted item forms, an object and a [text, time] pair.
  write(file_, R"({"items":[{"text":"from \"file\"\n","ts":5},["pair",6]]})");
  ClipHistory history = make_history();
  // The reference is built anew from `list()` on each call, so cached text that missed a change
  // would differ from it.
  const auto as_pages_get_it = [&history] { return clip_items_to_json(history.list()).dump(); };
  const auto before_load = history.list_json();
  EXPECT_EQ(before_load.text, "[]");
  ASSERT_EQ(history.load(), StateFileRead::loaded);

  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"load", [] {}},
      {"record", [&history] { history.record("new\t\u00e9 \xe5\xb2\x9a", 7); }},
      {"repeat", [&history] { history.record("pair", 8); }},
      {"clear", [&history] { history.clear(); }},
      {"record after clear", [&history] { history.record("again", 9); }},
  };
  for (const auto& [what, step] : steps) {
    const auto earlier = history.list_json();
    // A separate copy of the characters; comparing the held answer with itself would not notice
    // its buffer being rewritten by the step.
    const std::string earlier_text(earlier.text);
    step();
    EXPECT_EQ(history.list_json().text, as_pages_get_it()) << what;
    EXPECT_EQ(earlier.text, earlier_text) << what;
  }
  EXPECT_EQ(history.list_json().text, R"([{"text":"again","ts":9}])");
  EXPECT_EQ(before_load.text, "[]");
}

// A page that holds the previous answer gets back only the entries it lacks; resolving the
// update against what it holds gives the full list after every kind of change.
TEST_F(ClipHistoryTest, ListUpdateSendsOnlyWhatTheCallerLacks) {
  write(file_, R"({"items":[{"text":"b","ts":2},{"text":"a","ts":1}]})");
  ClipHistory history = make_history();
  ASSERT_EQ(history.load(), StateFileRead::loaded);

  // What a page remembers: `serials[i]` belongs to `items[i]`, so the two must keep equal length.
  struct Held {
    std::vector<std::uint64_t> serials;
    nlohmann::json items = nlohmann::json::array();
  };
  // Resolves an update the way the pages do; counts the entries that came whole.
  const auto apply = [](const Held& held, const std::string& update, int& sent_whole) {
    const auto j = nlohmann::json::parse(update);
    Held next;
    next.serials = j.at("serials").get<std::vector<std::uint64_t>>();
    sent_whole = 0;
    for (const auto& item : j.at("items")) {
      // A number stands for a position in the list the caller already holds, and anything else is
      // a complete entry. Holding [b, a] when "c" is recorded, the page gets the whole entry for
      // "c" followed by 0 and 1.
      if (item.is_number_unsigned()) {
        next.items.push_back(held.items.at(item.get<std::size_t>()));
      } else {
        next.items.push_back(item);
        ++sent_whole;
      }
    }
    EXPECT_EQ(next.serials.size(), next.items.size());
    return next;
  };

  Held held;
  int whole = 0;
  // A caller that holds nothing gets both entries whole.
  held = apply(held, history.list_update_json({}), whole);
  EXPECT_EQ(whole, 2);
  EXPECT_EQ(held.items.dump(), std::string(history.list_json().text));

  // The steps build on each other. A repeat counts as one whole entry because its time has
  // changed. Before the 198 new texts the list is [a, c, b]; 201 entries are one too many, so "b"
  // goes, and "a" and "c" are sent as positions. After the clear, "c" is sent whole again although
  // the page once held that text.
  const struct Step {
    const char* what;
    std::function<void()> change;
    int sent_whole;
  } steps[] = {
      {"nothing changed", [] {}, 0},
      {"new text", [&history] { history.record("c", 3); }, 1},
      {"repeat moves to the front", [&history] { history.record("a", 4); }, 1},
      {"201st drops the oldest", [&history] { for (int i = 0; i < 198; ++i) history.record("n" + std::to_string(i), 10 + i); }, 198},
      {"one more", [&history] { history.record("last", 500); }, 1},
      {"clear", [&history] { history.clear(); }, 0},
      {"record after clear", [&history] { history.record("c", 600); }, 1},
  };
  for (const auto& step : steps) {
    step.change();
    // The serials passed in are those of the previous answer, so each update is resolved against
    // exactly the list it was made for.
    held = apply(held, history.list_update_json(held.serials), whole);
    EXPECT_EQ(held.items.dump(), std::string(history.list_json().text)) << step.what;
    EXPECT_EQ(whole, step.sent_whole) << step.what;
  }

  // Serials the history never gave, repeats and a reversed order: positions refer to `known`.
  const std::uint64_t s = held.serials.at(0);
  // The unknown serial sits at position 0 and is skipped without shifting the others. `s` is at
  // positions 1 and 2, and the first one is used, hence 1.
  EXPECT_EQ(history.list_update_json(std::vector<std::uint64_t>{999999, s, s}),
            "{\"serials\":[" + std::to_string(s) + "],\"items\":[1]}");
  EXPECT_EQ(history.list_update_json({}), "{\"serials\":[" + std::to_string(s) + "],\"items\":[{\"text\":\"c\",\"ts\":600}]}");
}

TEST_F(ClipHistoryTest, NewTextsGoToTheFrontAndThe201stDropsTheOldest) {
  ClipHistory history = make_history();
  // Entries t0 to t200 make 201, so t0 is dropped and t1, recorded at 1001, becomes the last.
  for (int i = 0; i < 201; ++i) history.record("t" + std::to_string(i), 1000 + i);
  const auto items = history.list();
  ASSERT_EQ(items.size(), kMaxClipItems);
  EXPECT_EQ(items.front(), (ClipItem{"t200", 1200}));
  EXPECT_EQ(items.back(), (ClipItem{"t1", 1001}));
  // No save is asked for: recording writes the file by itself.
  EXPECT_EQ(on_disk(), items);
}

TEST_F(ClipHistoryTest, RepeatMovesToTheFrontWithTheNewTime) {
  ClipHistory history = make_history();
  history.record("a", 1);
  history.record("b", 2);
  history.record("c", 3);
  history.record("a", 4);
  const std::vector<ClipItem> expected{{"a", 4}, {"c", 3}, {"b", 2}};
  EXPECT_EQ(history.list(), expected);
  EXPECT_EQ(on_disk(), expected);
  // Byte-for-byte: a text differing only in a trailing blank is a new text.
  history.record("a ", 5);
  // Nothing is trimmed before the comparison, so "a" and "a " stand side by side.
  EXPECT_EQ(history.list().size(), 4u);
}

TEST_F(ClipHistoryTest, LoadedListIsTakenAsItStandsUntilTheNextNewText) {
  std::vector<ClipItem> stored;
  // Together with the repeat below this gives 301 entries, more than the cap, to show that loading
  // doesn't cut.
  for (int i = 0; i < 300; ++i) stored.push_back({"s" + std::to_string(i), 300u - i});
  stored.push_back({"s0", 0});  // a repeat in the file is kept too
  ASSERT_FALSE(base::failed(write_clip_store(file_, stored)));

  ClipHistory history = make_history();
  EXPECT_EQ(history.load(), StateFileRead::loaded);
  EXPECT_EQ(history.list(), stored);

  // A repeat (the first match from the front) neither grows nor cuts the list.
  history.record("s0", 999);
  // Only the first "s0", at index 0, took the new time. The second keeps time 0 at index 300, so a
  // repeat doesn't remove further duplicates.
  auto items = history.list();
  ASSERT_EQ(items.size(), 301u);
  EXPECT_EQ(items[0], (ClipItem{"s0", 999}));
  EXPECT_EQ(items[1].text, "s1");
  EXPECT_EQ(items[300], (ClipItem{"s0", 0}));
  history.record("s250", 1000);
  EXPECT_EQ(history.list().size(), 301u);

  // A new text brings the cap back: 302 entries are cut to `kMaxClipItems` in one go, not just by
  // the one that was added.
  history.record("new", 1001);
  items = history.list();
  ASSERT_EQ(items.size(), kMaxClipItems);
  EXPECT_EQ(items[0].text, "new");
  EXPECT_EQ(on_disk(), items);
}

TEST_F(ClipHistoryTest, LongTextIsCutTo50000Characters) {
  std::string long_text;
  // One-byte and three-byte characters alternate, so a limit counted in bytes would cut much
  // earlier and fail the comparison.
  for (std::size_t i = 0; i < kMaxClipChars; ++i) long_text += (i % 2) ? "中" : "a";
  const std::string first_50000 = long_text;
  long_text += "😀";

  ClipHistory history = make_history();
  history.record(long_text, 1);
  ASSERT_EQ(history.list().size(), 1u);
  EXPECT_EQ(history.list()[0].text, first_50000);
  EXPECT_EQ(base::count_scalars(history.list()[0].text), kMaxClipChars);

  history.record("other", 2);
  // The cut comes before the search for a repeat. The differing tail is gone by then, so this text
  // matches the stored one and moves it to the front, leaving two entries.
  history.record(first_50000 + "different tail", 3);
  const auto items = history.list();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (ClipItem{first_50000, 3}));
}

TEST_F(ClipHistoryTest, ClearEmptiesAndWritesTheEmptyFile) {
  ClipHistory history = make_history();
  history.record("a", 1);
  history.clear();
  EXPECT_TRUE(history.list().empty());
  EXPECT_EQ(read(file_), R"({"items":[]})");
}

TEST_F(ClipHistoryTest, UnparsableFileIsMovedAsideBeforeTheFirstSave) {
  // A single fractional time makes the whole file unparsable; the entry isn't skipped or rounded.
  const std::string damaged = R"({"items":[{"text":"a","ts":1.5}]})";
  write(file_, damaged);
  // An earlier file in this place is overwritten by the newly damaged one.
  write(bad(), "older bad file");

  ClipHistory history = make_history();
  EXPECT_EQ(history.load(), StateFileRead::unparsable);
  EXPECT_TRUE(history.list().empty());
  EXPECT_EQ(read(file_), damaged);  // loading leaves it alone

  history.record("x", 5);
  EXPECT_EQ(read(bad()), damaged);
  EXPECT_EQ(on_disk(), (std::vector<ClipItem>{{"x", 5}}));

  // Only the damaged file is moved aside, never a file this program wrote.
  history.clear();
  EXPECT_EQ(read(bad()), damaged);
  EXPECT_EQ(read(file_), R"({"items":[]})");
}

TEST_F(ClipHistoryTest, MissingFileLeavesNoBadFile) {
  ClipHistory history = make_history();
  EXPECT_EQ(history.load(), StateFileRead::missing);
  history.record("x", 1);
  EXPECT_FALSE(fs::exists(bad()));
  EXPECT_EQ(on_disk(), (std::vector<ClipItem>{{"x", 1}}));
}

TEST_F(ClipHistoryTest, DamagedFileIsKeptWhenItCannotBeMovedAside) {
  write(file_, "not json");
  fs::create_directory(bad());
  // A folder in the way: the file cannot be renamed onto it.

  ClipHistory history = make_history();
  EXPECT_EQ(history.load(), StateFileRead::unparsable);
  history.record("x", 1);
  // Without a place to move it to, the damaged file is kept and the save is given up; the new
  // entry lives in memory only.
  EXPECT_EQ(read(file_), "not json");
  EXPECT_EQ(history.list().size(), 1u);

  fs::remove_all(bad());
  // The move is tried again with the next change. Once it works, the save holds both "x" and "y".
  history.record("y", 2);
  EXPECT_EQ(read(bad()), "not json");
  EXPECT_EQ(on_disk().size(), 2u);
}

TEST_F(ClipHistoryTest, SaveFailureKeepsTheChangeInMemory) {
  // The folder "gone" doesn't exist, so the write fails, and `record` must cope with that without
  // losing the entry.
  ClipHistory history([dir = dir_] { return dir / "gone" / "clipboard.json"; });
  history.record("a", 1);
  EXPECT_EQ(history.list(), (std::vector<ClipItem>{{"a", 1}}));
}

TEST_F(ClipHistoryTest, AFailingSaveIsLoggedOncePerRunOfFailuresAndTriedAgainWithTheNextChange) {
  std::vector<std::string> lines;
  ClipHistory history([file = file_] { return file; }, [&lines](std::string_view line) { lines.emplace_back(line); });
  // A file can't be renamed onto a directory, which makes the save fail with the system's "Is a
  // directory". The directory stays empty, so the plain `remove` in `unblock` is enough to take it
  // away.
  const auto block = [this] { fs::remove(file_); fs::create_directory(file_); };  // a folder in the way
  const auto unblock = [this] { fs::remove(file_); };
  // `lines` is the running total, not the number for each step. A successful save ends a run of
  // failures: "e" logs nothing, and the next failure, "f", brings the total to 2.
  const struct {
    const char* what;
    std::function<void()> change;
    std::size_t lines;
  } steps[] = {
      {"a first save", [&] { history.record("a", 1); }, 0},
      {"the first failure", [&] { block(); history.record("b", 2); }, 1},
      {"more failures", [&] { history.record("c", 3); history.record("b", 4); history.clear(); history.record("d", 5); }, 1},
      {"a save again", [&] { unblock(); history.record("e", 6); }, 1},
      {"failing again", [&] { block(); history.record("f", 7); history.record("g", 8); }, 2},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(lines.size(), step.lines) << step.what;
  }
  for (const std::string& line : lines) EXPECT_EQ(line, "clipboard: save failed: Is a directory");
  // What only memory held while the saves failed is written whole by the next save.
  unblock();
  history.record("h", 9);
  // "b" and "c" are absent because the clear took effect in memory even though its own save
  // failed.
  EXPECT_EQ(on_disk(), (std::vector<ClipItem>{{"h", 9}, {"g", 8}, {"f", 7}, {"e", 6}, {"d", 5}}));
}

TEST(UnixMs, RoundsDownAndClampsBefore1970) {
  using namespace std::chrono;
  const system_clock::time_point epoch{};
  EXPECT_EQ(unix_ms(epoch), 0u);
  // One microsecond before the epoch rounds down to -1 ms, which an unsigned result can't hold, so
  // it is clamped to 0.
  EXPECT_EQ(unix_ms(epoch - microseconds(1)), 0u);
  EXPECT_EQ(unix_ms(epoch - hours(24)), 0u);
  // 1.999 ms becomes 1: the part below a millisecond is dropped, not rounded to the nearest.
  EXPECT_EQ(unix_ms(epoch + microseconds(1999)), 1u);
  EXPECT_EQ(unix_ms(epoch + seconds(1700000000) + milliseconds(123)), 1700000000123u);
  const auto now = now_unix_ms();
  EXPECT_GT(now, 1700000000000u);
}

// Kills and reaps a forked writer on every path out of the test, failed assertions included.
struct ChildGuard {
  pid_t pid = -1;
  ~ChildGuard() {
    // The check matters: `kill` with -1 signals every process the caller may signal, and with 0
    // its whole process group. In the forked child `pid` is 0, so the guard does nothing there.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

// A process killed at any moment of a save leaves either the old or the new file, whole.
TEST_F(ClipHistoryTest, FileAlwaysParsesWhileAWriterIsKilled) {
  std::vector<std::vector<ClipItem>> versions;
  for (int v = 0; v < 4; ++v) {
    std::vector<ClipItem> items;
    for (int i = 0; i < 60; ++i) {
      // Texts of 1000, 1700, 2400 and 3100 letters give the versions different file sizes, so a
      // partly overwritten file would not match one of them. The newline, quotes and non-ASCII
      // character bring escaping into play.
      items.push_back({std::string(1000 + 700 * v, static_cast<char>('a' + i % 26)) + "\n\"中\"", 100u * v + i});
    }
    versions.push_back(std::move(items));
  }
  // The bytes are prepared before the fork, so the child has nothing to do but write.
  std::vector<std::string> bytes;
  for (const auto& items : versions) bytes.push_back(format_clip_store(items));
  // The file must exist before the first round, because the parent may read before the child has
  // written.
  ASSERT_FALSE(base::failed(base::write_file_atomically(file_, bytes[0])));

  // A fixed seed gives the same sequence of delays in each run, though the moment at which a kill
  // lands still varies.
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    ChildGuard guard{::fork()};
    const pid_t child = guard.pid;
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only writes; never returns into the test framework.
      for (std::size_t n = 0;; ++n) base::write_file_atomically(file_, bytes[n % bytes.size()]);
      ::_exit(0);
    }
    // Between 500 and 8499 microseconds, so that the kills fall at different points of a save.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(500 + rng() % 8000);
    while (std::chrono::steady_clock::now() < deadline) {
      // Reading while the child writes also checks that a reader never meets a half-written file.
      const auto r = read_clip_store(file_);
      ASSERT_EQ(r.state, StateFileRead::loaded) << "round " << round;
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Once reaped, the process id may be given to another process, so the guard must forget it
    // before a later assertion can leave the test.
    guard.pid = -1;
    // Proves that the child was still writing when the signal ended it, and had not exited by
    // itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto r = read_clip_store(file_);
    ASSERT_EQ(r.state, StateFileRead::loaded) << "after kill " << round;
    // Loading isn't enough: the content must equal one complete version, not a mixture of two.
    EXPECT_NE(std::find(versions.begin(), versions.end(), r.value), versions.end());
  }
}

}  // namespace
}  // namespace tavrin::clipboard
