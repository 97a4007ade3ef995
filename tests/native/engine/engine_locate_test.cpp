/*
 * Checks the search for the engine executable in its stages: collecting root folders, turning them
 * into an ordered list of paths, and picking the first path that is a regular file. The list is
 * built from the roots alone, so its tests use folders that need not exist, while the picking
 * tests build real files and links. The last tests go through the process environment and the real
 * executable folder, so they set the variable before the call and unset it afterwards.
 */
#include "engine/engine_locate.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/language.h"
#include "base/paths.h"
#include "support/temp_dir.h"

namespace tavrin::engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The variable's folder is tried directly. The resource and executable folders are tried with bin
// first and then by themselves, and the build folder only with bin.
TEST(EngineCandidates, InSearchOrder) {
  const SearchRoots roots{"/env", "/res", "/exe", "/src"};
  EXPECT_EQ(engine_candidates(roots),
            (std::vector<fs::path>{"/env/vorl.exe", "/res/bin/vorl.exe", "/res/vorl.exe", "/exe/bin/vorl.exe",
                                   "/exe/vorl.exe", "/src/bin/vorl.exe"}));
}

TEST(EngineCandidates, MissingRootsAreLeftOutAndAnEmptyVariableGivesTheRelativeName) {
  // An empty string is still a value: joined with the file name it gives plain "vorl.exe", which
  // is relative to the current directory. With nullopt the place drops out of the list.
  EXPECT_EQ(engine_candidates({"", {}, "/exe", {}}),
            (std::vector<fs::path>{"vorl.exe", "/exe/bin/vorl.exe", "/exe/vorl.exe"}));
  EXPECT_EQ(engine_candidates({std::nullopt, {}, {}, "/src"}), (std::vector<fs::path>{"/src/bin/vorl.exe"}));
  EXPECT_TRUE(engine_candidates({}).empty());
  // The variable's value is used as it stands.
  EXPECT_EQ(engine_candidates({"rel/dir/", {}, {}, {}}).front(), fs::path("rel/dir/vorl.exe"));
}

// Six candidate places, each holding an engine; taking the winner away lets the next one win.
TEST(FirstRegularFile, TheFirstExistingRegularFileWinsInOrder) {
  TempDir dir;
  SearchRoots roots{(dir.path / "env").string(), dir.path / "res", dir.path / "exe", dir.path / "src"};
  const std::vector<fs::path> candidates = engine_candidates(roots);
  for (const fs::path& c : candidates) {
    fs::create_directories(c.parent_path());
    testing::write_file(c, "#!/bin/sh\n");
  }
  // At each step the earlier candidates are already gone and the later ones still exist, so a
  // wrong order would show up as a different winner.
  for (const fs::path& winner : candidates) {
    EXPECT_EQ(first_regular_file(candidates), winner);
    fs::remove(winner);
  }
  EXPECT_EQ(first_regular_file(candidates), std::nullopt);
}

TEST(FirstRegularFile, FoldersAndBrokenLinksArePassedOverLinksToFilesCount) {
  TempDir dir;
  fs::create_directories(dir.path / "a" / "vorl.exe");                            // a folder
  fs::create_directories(dir.path / "b");
  fs::create_symlink(dir.path / "nowhere", dir.path / "b" / "vorl.exe");          // broken link
  fs::create_directories(dir.path / "c");
  fs::create_directory_symlink(dir.path / "a" / "vorl.exe", dir.path / "c" / "vorl.exe");  // link to a folder
  fs::create_directories(dir.path / "d");
  testing::write_file(dir.path / "real", "x");
  fs::create_symlink(dir.path / "real", dir.path / "d" / "vorl.exe");             // link to a file
  const std::vector<fs::path> candidates{dir.path / "missing" / "vorl.exe", dir.path / "a" / "vorl.exe",
                                         dir.path / "b" / "vorl.exe", dir.path / "c" / "vorl.exe",
                                         dir.path / "d" / "vorl.exe"};
  // The four candidates before it fail in different ways: nothing there, a folder, a dangling link
  // and a link to a folder. Links are judged by their target.
  EXPECT_EQ(first_regular_file(candidates), dir.path / "d" / "vorl.exe");
}

TEST(SearchRoots, TheVariableTheResourceFolderBesideTheExecutableAndTheBuildFolder) {
  ::setenv("TAVRIN_VORL_DIR", "", 1);
  // The environment is read during this call. A variable set to nothing must stay distinct from an
  // unset one, since the two give different candidate lists.
  SearchRoots roots = search_roots();
  EXPECT_EQ(roots.env_dir, std::optional<std::string>(""));
  ::unsetenv("TAVRIN_VORL_DIR");
  roots = search_roots();
  EXPECT_EQ(roots.env_dir, std::nullopt);
  const fs::path exe_dir = base::executable_dir();
  EXPECT_EQ(roots.executable_dir, exe_dir);
  // The resource folder is a sibling of the executable's folder: /usr/bin leads to
  // /usr/lib/tavrin-toolbox.
  EXPECT_EQ(roots.resource_dir, exe_dir.parent_path() / "lib" / "tavrin-toolbox");
  EXPECT_EQ(roots.build_dir, fs::path(TAVRIN_EXPECTED_VORL_BUILD_DIR));
}

TEST(LocateEngine, SearchesAfreshOnEveryCall) {
  TempDir dir;
  ::setenv("TAVRIN_VORL_DIR", dir.path.c_str(), 1);
  base::set_ui_english(true);
  // The temporary folder is still empty. This expectation also needs the other search roots to
  // hold no engine on the machine running the test.
  EXPECT_EQ(base::error_of(locate_engine()), "Computer control engine (vorl.exe) not found");
  base::set_ui_english(false);
  EXPECT_EQ(base::error_of(locate_engine()), "找不到电脑控制引擎（vorl.exe）");
  // An empty file is enough, because the search looks at the file's type and not at its content.
  testing::write_file(dir.path / "vorl.exe", "");
  EXPECT_EQ(std::get<fs::path>(locate_engine()), dir.path / "vorl.exe");
  fs::remove(dir.path / "vorl.exe");
  // A remembered path from the previous call would make this succeed.
  EXPECT_TRUE(base::failed(locate_engine()));
  ::unsetenv("TAVRIN_VORL_DIR");
}

}  // namespace
}  // namespace tavrin::engine
