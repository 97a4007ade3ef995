/*
 * Checks how a path becomes a probe: the text-or-binary verdict on a byte sample, the lower-cased
 * extension, the display name, the size, and the failures that probe_file and file_info report.
 * Table tests feed the helpers plain strings; the fixture tests then put real files, links and a
 * FIFO into a temporary folder. Failure messages are compared as whole strings and follow a
 * process-wide language switch, so the fixture turns English on before a test and off after it.
 */
#include "files/file_probe.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/language.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using tavrin::testing::TempDir;

class FileProbeTest : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  // Runs even when an ASSERT ends the body early, so a test may flip the language itself and
  // simply leave it that way.
  void TearDown() override { base::set_ui_english(false); }
  TempDir dir;
};

TEST(SampleIsText, Table) {
  // With 8188 letters in front, the cut character begins at offset 8188 and the sample is 8191
  // bytes long, so the cut falls within the last four bytes.
  const std::string ascii_8188(8188, 'a');
  const struct {
    const char* name;
    std::string sample;
    bool text;
  } cases[] = {
      {"empty", "", true},
      {"plain", "hello\n", true},
      {"chinese", "你好", true},
      {"leading zero byte", "\0abc"s, false},
      {"zero byte later", "abc\0"s, false},
      {"lone 0xFF", "\xFF", false},
      {"0xFF first, text after", "\xFFhello", false},
      // A cut character in the last four bytes is the sample's edge, not binary data.
      {"cut 3-byte character at the end", "abc\xE4\xBD", true},
      {"cut 4-byte character at the end", ascii_8188 + "\xF0\x9F\x98", true},
      {"bad byte exactly four from the end", "abcd\xFF" "abc", true},
      {"bad sequence after valid text", "abcdef\xC3\x28xyzw", false},
      {"bad byte five from the end", "abcd\xFF" "abcd", false},
  };
  // The tolerance is exactly four bytes. "abcd", FF, "abc" is 8 bytes with the bad one at index 4,
  // four from the end, and passes; one more letter puts it five from the end and the sample counts
  // as binary. The literals are split after \xFF because a hex escape would swallow the letters a
  // to d as further digits.
  for (const auto& c : cases) EXPECT_EQ(sample_is_text(c.sample), c.text) << c.name;
}

TEST(LowerExtension, Table) {
  const struct {
    const char* path;
    const char* ext;
  } cases[] = {
      {"/x/archive.tar.gz", "gz"}, {"/x/.gitignore", ""}, {"/x/README", ""},
      {"/x/Photo.JPG", "jpg"},     {"/x/.tar.GZ", "gz"},  {"/x/a.", ""},
      {"/x/ÄRGER.ÖL", "öl"},       {"/x/dir.d/file", ""},  {"/x/..", ""},
  };
  // A leading dot starts no extension, so .gitignore has none while .tar.GZ still yields gz from
  // its second dot. Dots in folder names do not count, and lowering reaches beyond ASCII, as ÖL
  // shows.
  for (const auto& c : cases) EXPECT_EQ(lower_extension(c.path), c.ext) << c.path;
}

TEST(FileNameText, InvalidUtf8IsReplaced) {
  // The invalid byte becomes U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(file_name_text("/x/a\xFF.txt"), "a\xEF\xBF\xBD.txt");
  EXPECT_EQ(file_name_text("/x/y/"), "y");
}

TEST_F(FileProbeTest, ProbesAFile) {
  const std::string path = dir.file("Notes.TXT", "line one\n");
  const auto probe = probe_file(path);
  ASSERT_FALSE(failed(probe));
  const auto& p = std::get<FileProbe>(probe);
  EXPECT_EQ(p.name, "Notes.TXT");
  // "line one" is 8 bytes and the newline makes 9. The name keeps its case while the extension is
  // lowered.
  EXPECT_EQ(p.size, 9u);
  EXPECT_EQ(p.ext, "txt");
  EXPECT_TRUE(p.is_text);

  const auto info = file_info(path);
  ASSERT_FALSE(failed(info));
  EXPECT_EQ(std::get<FileInfo>(info).name, "Notes.TXT");
  EXPECT_EQ(std::get<FileInfo>(info).size, 9u);
}

TEST_F(FileProbeTest, ProbeLooksAtTheFirst8192BytesOnly) {
  // A binary tail beyond the sample does not matter; a character cut at the sample's end
  // does not either.
  std::string bytes(8190, 'a');
  // The character takes offsets 8190 to 8192, so a sample of 8192 bytes holds two of its three
  // bytes. The zeros start at 8193, and reading even one of them would turn the verdict to binary.
  bytes += "\xE4\xBD\xA0";
  bytes += std::string(100, '\0');
  const auto probe = probe_file(dir.file("big.log", bytes));
  ASSERT_FALSE(failed(probe));
  EXPECT_TRUE(std::get<FileProbe>(probe).is_text);
  EXPECT_EQ(std::get<FileProbe>(probe).size, bytes.size());
}

TEST_F(FileProbeTest, EmptyAndBinaryFiles) {
  // An unexpected failure makes std::get throw, which gtest reports as a failed test, so no
  // separate check is needed here.
  EXPECT_TRUE(std::get<FileProbe>(probe_file(dir.file("empty", ""))).is_text);
  EXPECT_FALSE(std::get<FileProbe>(probe_file(dir.file("ff.bin", "\xFF"))).is_text);
  EXPECT_FALSE(std::get<FileProbe>(probe_file(dir.file("zero.bin", "\0PNG"s))).is_text);
}

TEST_F(FileProbeTest, Failures) {
  const std::string missing = (dir.path / "missing").string();
  EXPECT_EQ(std::get<base::Failure>(probe_file(missing)).message,
            "Failed to read file info: No such file or directory");
  EXPECT_EQ(std::get<base::Failure>(file_info(missing)).message,
            "Failed to read file info: No such file or directory");
  EXPECT_EQ(std::get<base::Failure>(probe_file(dir.path.string())).message, "This is not a file");
  EXPECT_EQ(std::get<base::Failure>(file_info(dir.path.string())).message, "This is not a file");

  // Opening a FIFO for reading normally waits for a writer, and there is none here, so the refusal
  // has to come without such a wait.
  const std::string fifo = (dir.path / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(std::get<base::Failure>(probe_file(fifo)).message, "This is not a file");

  base::set_ui_english(false);
  // Only the prefix is translated; the system's own error text stays as it is.
  EXPECT_EQ(std::get<base::Failure>(probe_file(missing)).message, "读文件信息失败：No such file or directory");
  EXPECT_EQ(std::get<base::Failure>(probe_file(dir.path.string())).message, "这不是一个文件");
}

TEST_F(FileProbeTest, LinksAreFollowed) {
  const std::string target = dir.file("target.md", "# x");
  fs::create_symlink(target, dir.path / "link");
  const auto probe = probe_file((dir.path / "link").string());
  ASSERT_FALSE(failed(probe));
  // The name comes from the path as given, the size from the target: "# x" is 3 bytes.
  EXPECT_EQ(std::get<FileProbe>(probe).name, "link");
  EXPECT_EQ(std::get<FileProbe>(probe).size, 3u);

  // Because links are followed, one that leads nowhere reports the same error as a missing file.
  fs::create_symlink(dir.path / "nowhere", dir.path / "dangling");
  EXPECT_EQ(std::get<base::Failure>(file_info((dir.path / "dangling").string())).message,
            "Failed to read file info: No such file or directory");
}

}  // namespace
}  // namespace tavrin::files
