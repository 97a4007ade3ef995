/*
 * Pins how a suggested download name becomes a path on disk. download_file_name reduces the
 * suggestion to one component of bounded length, and download_target makes the folder and finds a
 * free name there with the chooser it is given, here files::unique_path_in. The tests work on real
 * files in a temporary directory, so taken names and blocked folders are real ones.
 */
#include "shell/download_saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/unique_path.h"
#include "support/temp_dir.h"

namespace tavrin::shell {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::TempDir;

TEST(DownloadSaver, KeepsOnlyTheLastComponentOfTheSuggestedName) {
  const struct {
    const char* suggested;
    const char* name;
  } cases[] = {
      {"photo_compressed.jpg", "photo_compressed.jpg"}, {"../../.bashrc", ".bashrc"}, {"a/b/c.png", "c.png"},
      {"", "download"}, {"..", "download"}, {"dir/", "download"}, {"照片_1080x720.png", "照片_1080x720.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(download_file_name(c.suggested), c.name) << c.suggested;
}

// The limit is 238 bytes, extension included: 234 letters and ".png" fill it exactly. With the
// three-byte character, 77 of them and ".jpeg" make 236 bytes; a 78th would make 239, so the name
// stays short of the limit rather than split a character. An overlong extension is itself cut, and
// the directory part is dropped before the length is measured.
TEST(DownloadSaver, ALongNameIsCutBeforeACharacterKeepingItsExtension) {
  const std::string han = "照";  // three bytes
  const struct {
    std::string suggested;
    std::string name;
  } cases[] = {
      {std::string(300, 'a') + ".png", std::string(234, 'a') + ".png"},
      {[&] { std::string s; for (int i = 0; i < 100; ++i) s += han; return s + ".jpeg"; }(),
       [&] { std::string s; for (int i = 0; i < 77; ++i) s += han; return s + ".jpeg"; }()},
      {"x." + std::string(300, 'e'), "x." + std::string(236, 'e')},
      {std::string(238, 'b'), std::string(238, 'b')},
      {"dir/" + std::string(239, 'c'), std::string(238, 'c')},
  };
  for (const auto& c : cases) EXPECT_EQ(download_file_name(c.suggested), c.name) << c.suggested.size();
}

TEST(DownloadSaver, ALongNameIsSavedEvenWhenNumbered) {
  TempDir home;
  const fs::path folder = home.path / "Downloads";
  const std::string suggested = std::string(400, 'n') + "_compressed.webp";
  for (int i = 0; i < 2; ++i) {
    const auto target = download_target(folder, suggested, files::unique_path_in);
    ASSERT_FALSE(base::failed(target));
    const fs::path& path = std::get<fs::path>(target);
    EXPECT_TRUE(path.filename().string().ends_with(i == 0 ? "n.webp" : "n (1).webp")) << path;
    // Writing proves that the length is usable: 238 bytes and the four of " (1)" make 242, within
    // the 255 that common Linux file systems allow for a name.
    tavrin::testing::write_file(path, "saved");
    EXPECT_EQ(tavrin::testing::read_file(path), "saved");
  }
}

TEST(DownloadSaver, CreatesTheFolderAndNeverChoosesATakenName) {
  TempDir home;
  const fs::path folder = home.path / "Downloads";
  const auto first = download_target(folder, "x_compressed.jpg", files::unique_path_in);
  ASSERT_FALSE(base::failed(first));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(std::get<fs::path>(first), folder / "x_compressed.jpg");

  // The plain name and the first number are both occupied, so the search has to go on to 2.
  tavrin::testing::write_file(folder / "x_compressed.jpg", "earlier");
  tavrin::testing::write_file(folder / "x_compressed (1).jpg", "earlier");
  EXPECT_EQ(std::get<fs::path>(download_target(folder, "x_compressed.jpg", files::unique_path_in)),
            folder / "x_compressed (2).jpg");
}

TEST(DownloadSaver, AFolderThatCannotBeMadeIsRefused) {
  TempDir home;
  // A plain file stands where the folder should be, so neither that folder nor one beneath it can
  // be created.
  tavrin::testing::write_file(home.path / "Downloads", "a file, not a folder");
  EXPECT_TRUE(base::failed(download_target(home.path / "Downloads", "x.png", files::unique_path_in)));
  EXPECT_TRUE(base::failed(download_target(home.path / "Downloads" / "inner", "x.png", files::unique_path_in)));
  EXPECT_TRUE(base::failed(download_target({}, "x.png", files::unique_path_in)));
}

}  // namespace
}  // namespace tavrin::shell
