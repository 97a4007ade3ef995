/*
 * Checks what tidy_data_folder does to the data folder at start-up: it closes the folder to other
 * users and removes what interrupted saves left. The outcome is read back from the file system,
 * once for the user's own folder and once for a foreign one.
 */
#include "app/data_folder_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tavrin::app {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::TempDir;
using tavrin::testing::write_file;

TEST(DataFolderStart, MakesTheFolderPrivateAndRemovesLeftoverTemporaryFiles) {
  TempDir dir;
  const fs::path data = dir.path / "tavrin-data";
  fs::create_directory(data);
  ::chmod(data.c_str(), 0755);
  // What three kills in the middle of saves leave, beside the files themselves.
  for (const char* name : {".clipboard.json.Qw3rty", ".clipboard.json.a1b2C3", ".hotkeys.json.zzzzzz",
                           ".ui-state.json.000000"}) {
    write_file(data / name, std::string(1000, 'x'));
  }
  write_file(data / "clipboard.json", "[]");
  // Looks like a leftover but ends in three characters, not six, so it must stay.
  write_file(data / ".clipboard.json.bad", "{");
  write_file(data / "diag.log", "line\n");
  fs::create_directory(data / "exports");
  // The name fits a leftover exactly; it stays because tidying does not go down into subfolders.
  write_file(data / "exports" / ".clipboard.json.Qw3rty", "an export of the user's");

  tidy_data_folder(data);

  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the mode alone to compare.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data)) left.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".clipboard.json.bad", "clipboard.json", "diag.log", "exports"}));
  EXPECT_EQ(read_file(data / "exports" / ".clipboard.json.Qw3rty"), "an export of the user's");
}

TEST(DataFolderStart, AFolderOfAnotherUserIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  TempDir dir;
  const fs::path data = dir.path / "tavrin-data";
  fs::create_directory(data);
  ::chmod(data.c_str(), 0755);
  ASSERT_EQ(::chown(data.c_str(), 4242, 4242), 0);
  tidy_data_folder(data);
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  // Root could have changed the mode, so an unchanged 0755 shows that the owner was checked, not
  // that chmod was refused.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

}  // namespace
}  // namespace tavrin::app
