/*
 * Checks how the engine's working folder is created and how a file becomes Base64 text, against
 * real files in a temporary folder. Both functions answer with a result that holds either a string
 * or an error text, so the tests read one side or the other. Error texts are compared word for
 * word in Chinese, and a test that wants English switches the global language on and then back,
 * because later tests share that state.
 */
#include "engine/engine_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/language.h"
#include "support/temp_dir.h"

namespace tavrin::engine {
namespace {

namespace fs = std::filesystem;

TEST(EngineWorkdir, CreatedWithItsParentsAndFoundAgain) {
  testing::TempDir dir;
  const fs::path data = dir.path / "deep" / "tavrin-data";
  const auto first = engine_workdir_in(data);
  ASSERT_FALSE(base::failed(first));
  EXPECT_EQ(std::get<std::string>(first), (data / "vorl").string());
  EXPECT_TRUE(fs::is_directory(data / "vorl"));
  testing::write_file(data / "vorl" / "shot.png", "png");
  EXPECT_EQ(engine_workdir_in(data), first);
  EXPECT_TRUE(fs::exists(data / "vorl" / "shot.png"));  // nothing is cleaned

  // A regular file stands where a parent folder is needed, so creation fails with the system's own
  // reason appended.
  testing::write_file(dir.path / "plain", "");
  EXPECT_EQ(base::error_of(engine_workdir_in(dir.path / "plain")), "建不了工作目录：Not a directory");
}

TEST(EngineImage, TheLimitHoldsAtItsBoundary) {
  testing::TempDir dir;
  const std::string exact = dir.in("exact.png");
  const std::string over = dir.in("over.png");
  // truncate stretches an empty file to the wanted size, so no image data has to be written.
  ASSERT_EQ(::truncate(dir.file("exact.png", "").c_str(), kImageLimit), 0);
  ASSERT_EQ(::truncate(dir.file("over.png", "").c_str(), kImageLimit + 1), 0);
  const auto read = read_image_base64(exact);
  ASSERT_FALSE(base::failed(read));
  // Base64 turns 3 bytes into 4 characters. The equality needs a limit divisible by 3: 10 bytes
  // would give 16 characters with padding, while 10 / 3 * 4 is 12.
  EXPECT_EQ(std::get<std::string>(read).size(), kImageLimit / 3 * 4);
  EXPECT_EQ(base::error_of(read_image_base64(over)), "图片过大");
  base::set_ui_english(true);
  EXPECT_EQ(base::error_of(read_image_base64(over)), "The image is too large");
  base::set_ui_english(false);
}

TEST(EngineImage, AnyFileAsBase64AndTheReadFailures) {
  testing::TempDir dir;
  EXPECT_EQ(read_image_base64(dir.file("note.txt", "hi!")), base::Result<std::string>(std::string("aGkh")));
  EXPECT_EQ(read_image_base64(dir.file("empty", "")), base::Result<std::string>(std::string()));
  EXPECT_EQ(base::error_of(read_image_base64(dir.in("missing.png"))), "读不到图片：No such file or directory");
  // A path holding U+0000 names no file; the part before it is never read instead.
  const std::string secret = dir.file("secret.txt", "secret");
  // The NUL is appended as a counted string because a literal would end at it.
  EXPECT_EQ(base::error_of(read_image_base64(secret + std::string(1, '\0') + ".png")), "读不到图片：Invalid argument");
  base::set_ui_english(true);
  EXPECT_EQ(base::error_of(read_image_base64(dir.path.string())), "Failed to read the image: Is a directory");
  base::set_ui_english(false);
  // A FIFO with nobody writing never holds the caller.
  ASSERT_EQ(::mkfifo(dir.in("fifo").c_str(), 0600), 0);
  EXPECT_EQ(read_image_base64(dir.in("fifo")), base::Result<std::string>(std::string()));
}

TEST(EngineImage, ADeviceWithoutEndIsCutAtTheLimit) {
  // The device reports no useful size and has no end of file, so only counting bytes during the
  // read can stop it.
  EXPECT_EQ(base::error_of(read_image_base64("/dev/zero")), "图片过大");
}

}  // namespace
}  // namespace tavrin::engine
