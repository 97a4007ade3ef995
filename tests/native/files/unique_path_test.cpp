/*
 * Checks how make_unique_path picks a name that is still free in a folder: the name itself if
 * possible, otherwise the first free number in brackets, placed before the last extension. Each
 * test sets up the taken names in a temporary folder and compares the full path returned.
 */
#include "files/unique_path.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;

TEST(UniquePath, FreeNameIsUsedAsItIs) {
  TempDir dir;
  EXPECT_EQ(make_unique_path(dir.path.string(), "report.pdf"), dir.in("report.pdf"));
}

TEST(UniquePath, TakenNamesGetTheFirstFreeNumber) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"notes", "notes (1)"},
      {".env", ".env (1)"},
      {"a.tar.gz", "a.tar (1).gz"},
      {"photo.JPG", "photo (1).JPG"},
      {"trailing.", "trailing (1)."},
      {"..hidden.txt", "..hidden (1).txt"},
  };
  // Each case gets a new folder, so names from earlier cases cannot take a number. A leading dot
  // starts no extension, so .env gets its number at the end.
  for (const auto& c : cases) {
    TempDir dir;
    dir.file(c.name, "x");
    EXPECT_EQ(make_unique_path(dir.path.string(), c.name), dir.in(c.expected)) << c.name;
  }
}

TEST(UniquePath, SkipsATakenRun) {
  TempDir dir;
  for (const char* name : {"x.png", "x (1).png", "x (2).png", "x (4).png"}) dir.file(name, "x");
  // The gap at 3 is used although 4 is taken: the search goes upwards and stops at the first free
  // number.
  EXPECT_EQ(make_unique_path(dir.path.string(), "x.png"), dir.in("x (3).png"));
}

TEST(UniquePath, AFolderOrDanglingLinkTakesTheName) {
  TempDir dir;
  fs::create_directory(dir.path / "out");
  EXPECT_EQ(make_unique_path(dir.path.string(), "out"), dir.in("out (1)"));
  // A check that follows links would call this name free, so the link itself has to count.
  fs::create_symlink(dir.path / "nowhere", dir.path / "link.txt");
  EXPECT_EQ(make_unique_path(dir.path.string(), "link.txt"), dir.in("link (1).txt"));
}

TEST(UniquePath, KeepsCountingBeyond999) {
  TempDir dir;
  dir.file("big.log", "x");
  // Takes the plain name's first 999 numbers, leaving 1000 as the first free one.
  for (int n = 1; n <= 999; ++n) dir.file("big (" + std::to_string(n) + ").log", "x");
  EXPECT_EQ(make_unique_path(dir.path.string(), "big.log"), dir.in("big (1000).log"));
}

TEST(UniquePath, NameWithoutLastComponentIsItsOwnStem) {
  TempDir dir;
  // dir/.. is the parent folder, which exists.
  EXPECT_EQ(make_unique_path(dir.path.string(), ".."), dir.in(".. (1)"));
}

}  // namespace
}  // namespace tavrin::files
