#include "base/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tavrin::base {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::TempDir;

TEST(UserTempDir, ClaimsAPrivateFolderAndTightensItsMode) {
  TempDir dir;
  const fs::path mine = dir.path / "tavrin-x";
  fs::create_directory(mine);
  fs::permissions(mine, fs::perms::all);
  EXPECT_FALSE(claim_private_folder(mine, ::getuid()).has_value());
  EXPECT_EQ(fs::status(mine).permissions() & fs::perms::all, fs::perms::owner_all);
  // A missing folder is created.
  EXPECT_FALSE(claim_private_folder(dir.path / "new", ::getuid()).has_value());
  EXPECT_TRUE(fs::is_directory(dir.path / "new"));
}

TEST(UserTempDir, RefusesAFolderOfAnotherUserALinkOrAFile) {
  TempDir dir;
  const fs::path folder = dir.path / "taken";
  fs::create_directory(folder);
  EXPECT_EQ(claim_private_folder(folder, ::getuid() + 1), "is owned by another user");

  const fs::path link = dir.path / "link";
  fs::create_directory_symlink(folder, link);
  EXPECT_EQ(claim_private_folder(link, ::getuid()), "is a symbolic link");

  const fs::path file = dir.path / "file";
  { std::ofstream(file) << "x"; }
  EXPECT_EQ(claim_private_folder(file, ::getuid()), "is not a folder");
}

TEST(UserTempDir, ARefusedFolderFallsBackToAFreshPrivateFolderBesideIt) {
  TempDir dir;
  const unsigned uid = ::getuid();
  const fs::path preferred = dir.path / ("tavrin-" + std::to_string(uid));
  EXPECT_EQ(choose_user_temp_dir(dir.path, uid), preferred);

  fs::remove(preferred);
  fs::create_directory(dir.path / "elsewhere");
  fs::create_directory_symlink(dir.path / "elsewhere", preferred);
  const fs::path chosen = choose_user_temp_dir(dir.path, uid);
  EXPECT_NE(chosen, preferred);
  EXPECT_EQ(chosen.parent_path(), dir.path);
  EXPECT_EQ(chosen.filename().string().rfind("tavrin-" + std::to_string(uid) + "-", 0), 0u);
  EXPECT_EQ(fs::symlink_status(chosen).type(), fs::file_type::directory);
  EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(RuntimeDir, XdgRuntimeDirElseTheUserTemporaryFolder) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string restore = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(runtime_dir(), fs::path("/run/user/4242"));
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(runtime_dir(), user_temp_dir());
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  EXPECT_EQ(runtime_dir(), user_temp_dir());
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace tavrin::base
