// tar, tar.gz and gzip extraction: entry types, names, damage and the first gzip member.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/archive_fixtures.h"

namespace tavrin::testing {
namespace {

using archive::ExtractResult;
using Tree = std::map<std::string, std::string>;

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder. Within a
// test the folder is shared, and earlier results can take names.
class ArchiveTarGz : public ::testing::Test {
 protected:
  TempDir temp;
  // Makes the named fixture archive in the test's folder and returns its path. Extraction then
  // puts its folder beside it, which is why the checks look under `temp.path`.
  std::filesystem::path archive(const std::string& name) {
    make_archives(temp.path, {name});
    return temp.path / name;
  }
};

TEST_F(ArchiveTarGz, WritesFilesAndFoldersAndSkipsEveryOtherType) {
  const ExtractResult result = extract_ok(archive("types.tar"));
  // ElementsAre also checks the order, so the texts must come in the order in which the entries
  // were met.
  EXPECT_THAT(result.skipped,
              ::testing::ElementsAre("hard（符号链接或设备文件）", "soft（符号链接或设备文件）",
                                     "char（符号链接或设备文件）", "block（符号链接或设备文件）",
                                     "fifo（符号链接或设备文件）"));
  EXPECT_EQ(read_tree(temp.path / "types"), (Tree{{"regular.txt", "regular"},
                                                  {"contiguous.txt", "contiguous"},
                                                  {"folder/", ""},
                                                  {"folder/last.txt", "last"}}));
  // The bytes are 7 for "regular", 10 for "contiguous" and 4 for "last". Skipped entries add to
  // none of the three counts.
  EXPECT_EQ(std::tie(result.files, result.dirs, result.bytes), std::make_tuple(3u, 1u, 21u));
  EXPECT_EQ(result.format, "tar");
}

TEST_F(ArchiveTarGz, SkipsUnsafeNamesBeforeLookingAtTheType) {
  const ExtractResult result = extract_ok(archive("unsafe.tar"));
  // The last name, "../link", gets the text for its path and not the one for links, so the name is
  // judged first.
  EXPECT_THAT(result.skipped,
              ::testing::ElementsAre("../x（路径不安全）", "..\\x（路径不安全）", "/etc/x（路径不安全）",
                                     "C:/x（路径不安全）", "C:x（路径不安全）",
                                     "\\\\host\\share\\x（路径不安全）", "./（路径不安全）",
                                     "../link（路径不安全）"));
  EXPECT_EQ(read_tree(temp.path / "unsafe"),
            (Tree{{"good.txt", "good"}, {"a/", ""}, {"a/b", "b"}, {"a/c", "c"}}));
  // The listing of the parent shows that no unsafe name wrote a file one level up.
  EXPECT_EQ(folder_names(temp.path), (std::vector<std::string>{"unsafe", "unsafe.tar"}));
}

TEST_F(ArchiveTarGz, NameThatIsNotUtf8CountsAsEmpty) {
  const ExtractResult result = extract_ok(archive("non_utf8.tar"));
  // Nothing stands before the parenthesis because the name counts as empty. The entry is skipped
  // and the extraction goes on to fine.txt.
  EXPECT_THAT(result.skipped, ::testing::ElementsAre("（路径不安全）"));
  EXPECT_EQ(read_tree(temp.path / "non_utf8"), (Tree{{"fine.txt", "fine"}}));
}

TEST_F(ArchiveTarGz, ReadsLongNamesOfEachTarFlavour) {
  // The path is 150 bytes in UTF-8, over the 100 bytes of the tar name field, so each flavour has
  // to use its own way of storing long names.
  const std::string long_name = "deep/" + std::string(90, 'x') + "/" + std::string(40, 'y') + "/长名字.txt";
  for (const char* name : {"long_gnu.tar", "long_pax.tar", "long_ustar.tar"}) {
    const std::filesystem::path path = archive(name);
    extract_ok(path);
    EXPECT_EQ(read_file(temp.path / path.stem() / long_name), "long") << name;
  }
}

TEST_F(ArchiveTarGz, DamageFailsTheCallAndRemovesTheFolder) {
  // The first part of the text tells the cases apart: a tar header that cannot be accepted has its
  // own wording, while data that ends early or fails in gzip is a read failure. The second part is
  // the reader's own text.
  const std::pair<const char*, const char*> cases[] = {
      {"truncated.tar", "读取压缩包失败: unexpected end of archive"},
      {"bad_checksum.tar", "读不了这个 tar: header checksum mismatch"},
      {"bad_header.gz", "读取压缩包失败: invalid gzip header"},
      {"bad_trailer.gz", "读取压缩包失败: corrupt gzip stream does not have a matching checksum"},
      {"short.gz", "读取压缩包失败: incomplete deflate stream"},
  };
  for (const auto& [name, text] : cases) {
    const std::filesystem::path path = archive(name);
    EXPECT_EQ(extract_error(path), text) << name;
    // Some of these fail only after the folder could already hold data, so its absence shows that
    // a failed call cleans up.
    EXPECT_FALSE(std::filesystem::exists(temp.path / path.stem())) << name;
  }
}

TEST_F(ArchiveTarGz, TarGzStreamsThroughGzip) {
  const ExtractResult result = extract_ok(archive("logs.tar.gz"));
  std::string log;
  for (int i = 0; i < 200; ++i) log += "log line\n";
  // The archive brings its own "logs" folder, so the file ends up in logs/logs/app.log. The single
  // counted folder is that entry. The destination itself is not counted.
  EXPECT_EQ(read_tree(temp.path / "logs"), (Tree{{"logs/", ""}, {"logs/app.log", log}}));
  EXPECT_EQ(result.format, "tar.gz");
  EXPECT_EQ(result.dirs, 1u);
}

TEST_F(ArchiveTarGz, GzipTakesItsNameFromTheArchiveAndOnlyTheFirstMember) {
  const ExtractResult plain = extract_ok(archive("plain.gz"));
  std::string text;
  for (int i = 0; i < 100; ++i) text += "plain text\n";
  EXPECT_EQ(read_tree(temp.path / "plain"), (Tree{{"plain", text}}));  // not the stored name
  EXPECT_EQ(std::tie(plain.files, plain.dirs), std::make_tuple(1u, 0u));
  EXPECT_EQ(plain.format, "gz");

  extract_ok(archive("two_members.gz"));
  // Reading stops after the first gzip member, so the text of the second is not appended.
  EXPECT_EQ(read_tree(temp.path / "two_members"), (Tree{{"two_members", "first member\n"}}));

  // A numbered folder still holds a file named after the archive.
  const ExtractResult again = extract_ok(temp.path / "plain.gz");
  // The "plain" folder from the start of the test is still there, so this call gets "plain (1)".
  // The number belongs to the folder alone, and the file in it is still "plain".
  EXPECT_EQ(read_tree(temp.path / "plain (1)"), (Tree{{"plain", text}}));
  EXPECT_EQ(again.dir, (temp.path / "plain (1)").string());
}

}  // namespace
}  // namespace tavrin::testing
