/*
 * These tests check how a state file is loaded and how a damaged one is kept from being
 * overwritten. load_state_file reports one of four outcomes, and PendingBadFile takes that outcome
 * through after_load and remembers whether the file must be moved. before_write then has to run
 * ahead of the next write: it renames the damaged file to its .bad path, or returns an error so
 * that the write is held back.
 */
#include "base/state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace tavrin::base {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::TempDir;

// A stand-in format: a decimal number.
std::optional<int> parse_number(std::string_view text) {
  // Other characters and empty text are refused here, so stoi sees digits alone. It would still
  // throw for a number too large for int.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return std::stoi(std::string(text));
}

TEST(StateFileLoader, TellsMissingUnreadableUnparsableAndLoaded) {
  TempDir dir;
  const auto load = [](const fs::path& path) { return load_state_file<int>(path, parse_number); };

  const auto missing = load(dir.path / "none.json");
  EXPECT_EQ(missing.state, StateFileRead::missing);
  // Without a loaded file the value is a default int, 0.
  EXPECT_EQ(missing.value, 0);

  // A folder exists but cannot be read as a file, which keeps read_failed apart from missing.
  fs::create_directory(dir.path / "folder.json");
  EXPECT_EQ(load(dir.path / "folder.json").state, StateFileRead::read_failed);

  // stoi alone would take the 12 from "12x"; the digit check makes the whole text count.
  const auto damaged = load(dir.file("damaged.json", "12x"));
  EXPECT_TRUE(damaged.unparsable());
  EXPECT_EQ(damaged.value, 0);

  const auto good = load(dir.file("good.json", "42"));
  EXPECT_EQ(good.state, StateFileRead::loaded);
  EXPECT_EQ(good.value, 42);
}

TEST(PendingBadFile, MovesADamagedFileAsideOnceBeforeTheFirstWrite) {
  TempDir dir;
  const fs::path file = dir.file("state.json", "new damage");
  // An older .bad file is in the way, and the move has to replace it with the newer damage.
  dir.file("state.json.bad", "older damage");
  PendingBadFile bad;
  bad.after_load(file, StateFileRead::missing);
  EXPECT_FALSE(bad.pending());
  bad.after_load(file, StateFileRead::unparsable);
  EXPECT_TRUE(bad.pending());
  ASSERT_FALSE(failed(bad.before_write()));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(read_file(bad_file_path(file)), "new damage");
  // Nothing left to move: the next write goes ahead and keeps the .bad file.
  tavrin::testing::write_file(file, "fresh");
  // The first successful call cleared the note; otherwise "fresh" would be moved over the saved
  // damage.
  EXPECT_FALSE(failed(bad.before_write()));
  EXPECT_EQ(read_file(file), "fresh");
}

TEST(PendingBadFile, ALoadedFileClearsTheNoteAndAFailedMoveHoldsTheWrite) {
  TempDir dir;
  const fs::path file = dir.file("state.json", "damage");
  PendingBadFile bad;
  bad.after_load(file, StateFileRead::unparsable);
  // The latest load decides: a file that has since loaded well must not be moved aside.
  bad.after_load(file, StateFileRead::loaded);
  EXPECT_FALSE(bad.pending());

  // A folder with content where the .bad file would go: the rename fails.
  fs::create_directories(bad_file_path(file) / "inside");
  bad.after_load(file, StateFileRead::unparsable);
  const auto error = error_of(bad.before_write());
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->empty());
  // The note survives the failed move, so a later before_write still knows of the damaged file,
  // which stays where it was.
  EXPECT_TRUE(bad.pending());
  EXPECT_EQ(read_file(file), "damage");
}

}  // namespace
}  // namespace tavrin::base
