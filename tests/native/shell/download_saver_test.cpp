#include "shell/download_saver.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(DownloadSaver, CreatesTheFolderAndNeverChoosesATakenName) {
  TempDir home;
  const fs::path folder = home.path / "Downloads";
  const auto first = download_target(folder, "x_compressed.jpg", files::unique_path_in);
  ASSERT_FALSE(base::failed(first));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(std::get<fs::path>(first), folder / "x_compressed.jpg");

  tavrin::testing::write_file(folder / "x_compressed.jpg", "earlier");
  tavrin::testing::write_file(folder / "x_compressed (1).jpg", "earlier");
  EXPECT_EQ(std::get<fs::path>(download_target(folder, "x_compressed.jpg", files::unique_path_in)),
            folder / "x_compressed (2).jpg");
}

TEST(DownloadSaver, AFolderThatCannotBeMadeIsRefused) {
  TempDir home;
  tavrin::testing::write_file(home.path / "Downloads", "a file, not a folder");
  EXPECT_TRUE(base::failed(download_target(home.path / "Downloads", "x.png", files::unique_path_in)));
  EXPECT_TRUE(base::failed(download_target(home.path / "Downloads" / "inner", "x.png", files::unique_path_in)));
  EXPECT_TRUE(base::failed(download_target({}, "x.png", files::unique_path_in)));
}

}  // namespace
}  // namespace tavrin::shell
