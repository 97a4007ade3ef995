/*
 * These tests check how private folders for temporary and runtime files are chosen and claimed.
 * claim_private_folder accepts or creates a folder for a given user and names the reason when it
 * refuses. choose_user_temp_dir answers a refusal with a fresh folder, while runtime_dir reports
 * an error, because its path has to stay the same from call to call. runtime_dir_for is tested on
 * plain values, and runtime_dir through the real environment, which ScopedEnv changes and
 * restores.
 */
#include "base/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
  // Opened to everyone first, so the 0700 checked below must come from the claim and not from how
  // the folder was created.
  fs::permissions(mine, fs::perms::all);
  EXPECT_FALSE(error_of(claim_private_folder(mine, ::getuid())).has_value());
  EXPECT_EQ(fs::status(mine).permissions() & fs::perms::all, fs::perms::owner_all);
  // A missing folder is created.
  EXPECT_FALSE(error_of(claim_private_folder(dir.path / "new", ::getuid())).has_value());
  EXPECT_TRUE(fs::is_directory(dir.path / "new"));
}

TEST(UserTempDir, RefusesAFolderOfAnotherUserALinkOrAFile) {
  TempDir dir;
  const fs::path folder = dir.path / "taken";
  fs::create_directory(folder);
  // The folder belongs to this process, so asking for the next user id makes it someone else's
  // without needing special rights.
  EXPECT_EQ(error_of(claim_private_folder(folder, ::getuid() + 1)), "is owned by another user");

  const fs::path link = dir.path / "link";
  // The link leads to a folder this user owns, so the refusal can only come from looking at the
  // link itself.
  fs::create_directory_symlink(folder, link);
  EXPECT_EQ(error_of(claim_private_folder(link, ::getuid())), "is a symbolic link");

  const fs::path file = dir.path / "file";
  { std::ofstream(file) << "x"; }
  EXPECT_EQ(error_of(claim_private_folder(file, ::getuid())), "is not a folder");
}

TEST(UserTempDir, ARefusedFolderFallsBackToAFreshPrivateFolderBesideIt) {
  TempDir dir;
  const unsigned uid = ::getuid();
  const fs::path preferred = dir.path / ("tavrin-" + std::to_string(uid));
  EXPECT_EQ(choose_user_temp_dir(dir.path, uid), preferred);

  // The preferred path has to be free before a link can take its place.
  fs::remove(preferred);
  fs::create_directory(dir.path / "elsewhere");
  fs::create_directory_symlink(dir.path / "elsewhere", preferred);
  const fs::path chosen = choose_user_temp_dir(dir.path, uid);
  EXPECT_NE(chosen, preferred);
  EXPECT_EQ(chosen.parent_path(), dir.path);
  // rfind from position 0 is a starts-with test. The dash at the end sets the fallback's name
  // apart from the preferred one.
  EXPECT_EQ(chosen.filename().string().rfind("tavrin-" + std::to_string(uid) + "-", 0), 0u);
  // symlink_status does not follow links, so a link to a folder would fail here.
  EXPECT_EQ(fs::symlink_status(chosen).type(), fs::file_type::directory);
  EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Sets an environment variable for one scope, restoring the earlier value afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable. The name is kept as a pointer and must outlive this object;
  // string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the setenv or unsetenv that follows may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one that was set to an empty string, so
    // each comes back as it was.
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(RuntimeDir, XdgRuntimeDirElseAStablePerHostFolderInTheCache) {
  constexpr std::size_t kSocket = 25;  // com.tavrin.toolbox.socket
  // This is 53 bytes; "/tavrin-toolbox/run-" adds 20 and the 40-byte host would make 113. With an
  // eight-digit hash the folder is 81 bytes, and a slash and the socket name bring it to exactly
  // 107.
  const std::string long_cache = "/home/" + std::string(40, 'u') + "/.cache";
  // 73 bytes here: even with the short host "box" the socket path comes to 122 bytes, so no folder
  // is offered.
  const std::string too_long_cache = "/home/" + std::string(60, 'u') + "/.cache";
  const struct {
    const char* xdg;
    std::optional<fs::path> cache;
    std::string host;
    std::optional<std::string> expected;  // nullopt: refused
  } cases[] = {
      {"/run/user/4242", fs::path("/home/a/.cache"), "box", "/run/user/4242"},
      {"/run/user/4242", std::nullopt, "box", "/run/user/4242"},
      {nullptr, fs::path("/home/a/.cache"), "box", "/home/a/.cache/tavrin-toolbox/run-box"},
      {"relative", fs::path("/home/a/.cache"), "box", "/home/a/.cache/tavrin-toolbox/run-box"},
      {"", fs::path("/home/a/.cache"), "box", "/home/a/.cache/tavrin-toolbox/run-box"},
      {nullptr, fs::path("/home/a/.cache"), "a/b c", "/home/a/.cache/tavrin-toolbox/run-a_b_c"},
      {nullptr, fs::path("/home/a/.cache"), "", "/home/a/.cache/tavrin-toolbox/run-localhost"},
      // A long host name gives way to its hash, so the socket path stays under 108 bytes.
      {nullptr, fs::path(long_cache), std::string(40, 'h'), long_cache + "/tavrin-toolbox/run-08246f65"},
      {nullptr, fs::path(too_long_cache), "box", std::nullopt},
      {nullptr, std::nullopt, "box", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto chosen = runtime_dir_for(c.xdg, c.cache, c.host, kSocket);
    if (!c.expected) {
      EXPECT_TRUE(failed(chosen)) << c.host;
      continue;
    }
    ASSERT_FALSE(failed(chosen)) << c.host << ": " << *error_of(chosen);
    const fs::path& folder = std::get<fs::path>(chosen);
    EXPECT_EQ(folder, fs::path(*c.expected)) << c.host;
    // The bound is checked only for folders built from the cache; an absolute XDG_RUNTIME_DIR is
    // taken as given. 107 bytes plus the closing NUL fill the 108 of a Unix socket address.
    if (!c.xdg || *c.xdg != '/') {
      EXPECT_LE(folder.native().size() + 1 + kSocket, 107u) << c.host;
    }
  }
}

TEST(RuntimeDir, TheFallbackIsMadePrivateAndRefusedWhenNotTheUsersOwn) {
  TempDir dir;
  // Without this variable runtime_dir has to use the cache, which the next line points into the
  // test's folder. Both are restored before dir is destroyed, as locals go in reverse order.
  const ScopedEnv no_runtime("XDG_RUNTIME_DIR", nullptr);
  const ScopedEnv cache("XDG_CACHE_HOME", dir.path.c_str());
  const auto first = runtime_dir(25);
  ASSERT_FALSE(failed(first)) << *error_of(first);
  const fs::path folder = std::get<fs::path>(first);
  EXPECT_EQ(folder.parent_path(), dir.path / "tavrin-toolbox");
  EXPECT_EQ(fs::symlink_status(folder).type(), fs::file_type::directory);
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  // Asked again: the same folder, never a fresh one.
  EXPECT_EQ(std::get<fs::path>(runtime_dir(25)), folder);

  // Someone else's folder or a link in its place is refused, not replaced by another.
  fs::remove(folder);
  fs::create_directory(dir.path / "elsewhere");
  // The link's target is this user's own folder, so being a link is the sole reason to refuse it.
  fs::create_directory_symlink(dir.path / "elsewhere", folder);
  const auto linked = runtime_dir(25);
  ASSERT_TRUE(failed(linked));
  // Searched for rather than compared, so the message may carry more text around the reason.
  EXPECT_NE(error_of(linked)->find("is a symbolic link"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::base
