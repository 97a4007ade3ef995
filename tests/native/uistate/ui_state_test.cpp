/*
 * Checks how the ball's and the clipboard's saved state is parsed, written and kept in
 * ui-state.json. The first tests compare text and state directly; the later ones work on real
 * files in a fresh folder. They cover updates that must keep other fields, a damaged file that
 * must be set aside, several threads updating at once, and a process killed while it saves.
 */
#include "uistate/ui_state.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/atomic_file.h"

namespace tavrin::uistate {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;

// One bad part rejects the whole text: a wrong type, a number outside 32 bits, a repeated key or
// text after the value. An unknown key is merely ignored. The array form gives the fields by
// position and needs three or four entries, so two or five are refused. A null leaves its field
// empty.
TEST(UiStateReader, Table) {
  struct Case {
    const char* text;
    UiState expected;
  };
  const UiState none{};
  const Case cases[] = {
      {"", none},
      {"[]", none},
      {"{\"ball_x\": 1.5}", none},
      {"{\"ball_x\": 3000000000}", none},
      {"{\"ball_x\": -2147483649}", none},
      {"{\"ball_x\": 10} x", none},
      {"{\"ball_x\": 10, \"ball_x\": 20}", none},
      {"{\"ball_x\": \"10\"}", none},
      {"{\"clipboard_enabled\": 1}", none},
      {"{\"ball_x\": 1e2}", none},
      {"[10, 20]", none},
      {"[10, 20, false, true, null]", none},
      {"{\"ball_x\": 10, \"theme\": \"dark\"}", {10, std::nullopt, std::nullopt, std::nullopt}},
      {"[10, 20, false]", {10, 20, false, std::nullopt}},
      {"[10, 20, null, true]", {10, 20, std::nullopt, true}},
      {" \r\n\t{\"ball_y\": -2147483648, \"ball_collapsed\": null} \n", {std::nullopt, INT32_MIN, std::nullopt, std::nullopt}},
      {"{\"ball_x\":2147483647,\"ball_y\":0,\"clipboard_enabled\":true,\"ball_collapsed\":false}", {INT32_MAX, 0, true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_ui_state(c.text), c.expected) << c.text;
}

// Empty fields are written as null rather than left out, and no line break follows the closing
// brace.
TEST(UiStateWriter, ExactBytes) {
  EXPECT_EQ(format_ui_state({}),
            "{\n  \"ball_x\": null,\n  \"ball_y\": null,\n  \"clipboard_enabled\": null,\n  \"ball_collapsed\": null\n}");
  EXPECT_EQ(format_ui_state({-5, 1200, false, true}),
            "{\n  \"ball_x\": -5,\n  \"ball_y\": 1200,\n  \"clipboard_enabled\": false,\n  \"ball_collapsed\": true\n}");
}

TEST(UiStateFile, UpdateKeepsTheOtherFields) {
  TempDir dir;
  { std::ofstream(dir.path / "ui-state.json") << "{\"clipboard_enabled\": false}"; }
  update_ui_state_in(dir.path, [](UiState& s) { s.ball_collapsed = true; });
  EXPECT_EQ(base::read_whole_file(dir.path / "ui-state.json"),
            base::Result<std::string>("{\n  \"ball_x\": null,\n  \"ball_y\": null,\n  \"clipboard_enabled\": false,\n  \"ball_collapsed\": true\n}"));
  // A folder that does not exist loads as the empty state, not as an error.
  EXPECT_EQ(load_ui_state_from(dir.path / "missing"), UiState{});
}

TEST(UiStateFile, AnUnparsableFileIsKeptAsBadBeforeAWriterReplacesIt) {
  TempDir dir;
  const std::string damaged = "{\"ball_x\": 1.5, \"clipboard_enabled\": false}";
  dir.file("ui-state.json", damaged);
  EXPECT_EQ(load_ui_state_from(dir.path), UiState{});
  EXPECT_FALSE(fs::exists(dir.path / "ui-state.json.bad"));  // readers leave it alone
  update_ui_state_in(dir.path, [](UiState& s) { s.ball_collapsed = true; });
  EXPECT_EQ(tavrin::testing::read_file(dir.path / "ui-state.json.bad"), damaged);
  // The update started from the empty state, so even the readable clipboard_enabled value of the
  // damaged file is not carried over.
  EXPECT_EQ(load_ui_state_from(dir.path), (UiState{std::nullopt, std::nullopt, std::nullopt, true}));
}

// Each thread changes only its own field, 50 times, but every save writes all four. An update that
// read the file before another's save and wrote after it would undo that change. The counters
// would then stop short of 50, and a flag, back at false after an even number of flips, could end
// as true.
TEST(UiStateFile, ConcurrentWritersLoseNoChange) {
  TempDir dir;
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&dir, t] {
      for (int i = 0; i < 50; ++i) {
        update_ui_state_in(dir.path, [t](UiState& s) {
          if (t == 0) s.ball_x = s.ball_x.value_or(0) + 1;
          if (t == 1) s.ball_y = s.ball_y.value_or(0) + 1;
          if (t == 2) s.clipboard_enabled = !s.clipboard_enabled.value_or(false);
          if (t == 3) s.ball_collapsed = !s.ball_collapsed.value_or(false);
        });
      }
    });
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(load_ui_state_from(dir.path), (UiState{50, 50, false, false}));
}

TEST(UiStateFile, NeverReadsAsUnreadableWhileAWriterIsKilled) {
  TempDir dir;
  // Already of the writers' form: a writer killed before its first save leaves this file.
  save_ui_state_to(dir.path, {1, -1, true, false});
  // A kill can land at any point of a save, so it is tried twenty times, after waits that grow
  // from 30 to 87 milliseconds.
  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The endless loop keeps the child from returning into the test runner. Saving i with -i
      // ties the two fields together, so a mix of two saves would show.
      for (int i = 0;; ++i) save_ui_state_to(dir.path, {i, -i, i % 2 == 0, i % 3 == 0});
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30 + round * 3);
    while (std::chrono::steady_clock::now() < until) {
      const UiState s = load_ui_state_from(dir.path);
      // Each saved state has ball_x, so an empty one means the file was missing or could not be
      // parsed at that moment.
      ASSERT_TRUE(s.ball_x.has_value()) << "round " << round;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child no longer writes and this reads what the kill left
    // behind.
    const UiState after = load_ui_state_from(dir.path);
    ASSERT_TRUE(after.ball_x.has_value() && after.ball_y.has_value()) << "round " << round;
    // The state saved before the first round, 1 and -1, meets this too, so a child killed before
    // its first save also passes.
    EXPECT_EQ(*after.ball_y, -*after.ball_x);
  }
}

}  // namespace
}  // namespace tavrin::uistate
