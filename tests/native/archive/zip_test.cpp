// ZIP extraction: entry order, refusals, names, links, checksums and ZIP64 counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/archive_fixtures.h"
#include "support/in_english.h"

namespace tavrin::testing {
namespace {

using archive::ExtractLimits;
using archive::ExtractResult;
using Tree = std::map<std::string, std::string>;

// Each test gets its own empty folder. Archives made in the same test lie side by side in it,
// together with the folders extracted from them.
class ArchiveZip : public ::testing::Test {
 protected:
  TempDir temp;
  std::filesystem::path archive(const std::string& name) {
    make_archives(temp.path, {name});
    return temp.path / name;
  }
};

TEST_F(ArchiveZip, SkipsUnsafeNamesInBothSeparatorStylesInOrder) {
  const ExtractResult result = extract_ok(archive("unsafe.zip"));
  // The names are reported as stored, backslashes included, and in the order of the archive.
  EXPECT_THAT(result.skipped,
              ::testing::ElementsAre("../x（路径不安全）", "..\\x（路径不安全）", "/etc/x（路径不安全）",
                                     "C:/x（路径不安全）", "C:x（路径不安全）",
                                     "\\\\host\\share\\x（路径不安全）", "./（路径不安全）"));
  EXPECT_EQ(read_tree(temp.path / "unsafe"),
            (Tree{{"good.txt", "good"}, {"a/", ""}, {"a/b", "b"}, {"a/c", "c"}}));
  EXPECT_EQ(folder_names(temp.path), (std::vector<std::string>{"unsafe", "unsafe.zip"}));
  EXPECT_EQ(result.files, 3u);
  // The folder "a" exists only because a/b and a/c needed a parent. Just folder entries of the
  // archive are counted.
  EXPECT_EQ(result.dirs, 0u);
  EXPECT_EQ(result.format, "zip");
}

// All 25 names are unsafe, yet the call succeeds with no files. The list stops at twenty, so its
// last text is for n19.
TEST_F(ArchiveZip, KeepsTwentySkipTexts) {
  const ExtractResult result = extract_ok(archive("unsafe25.zip"));
  ASSERT_EQ(result.skipped.size(), 20u);
  EXPECT_EQ(result.skipped[19], "../n19（路径不安全）");
  EXPECT_EQ(result.files, 0u);
}

TEST_F(ArchiveZip, SkipsSymbolicLinksAndWritesNoLink) {
  const ExtractResult result = extract_ok(archive("symlink.zip"));
  // The ZIP text speaks only of symbolic links, unlike the one for tar, which covers devices too.
  EXPECT_THAT(result.skipped, ::testing::ElementsAre("link（符号链接）"));
  // Neither a link nor a file holding its target appears, and the entry after the link is still
  // written.
  EXPECT_EQ(read_tree(temp.path / "symlink"), (Tree{{"before.txt", "before"}, {"after.txt", "after"}}));
  EXPECT_EQ(result.files, 2u);
}

TEST_F(ArchiveZip, DataFailuresRemoveTheFolderAndLeaveAnEarlierOneAlone) {
  // The three cases are data that unpacks to the wrong checksum, a deflate stream that is invalid,
  // and one that ends too early.
  const std::pair<const char*, const char*> cases[] = {
      {"bad_crc.zip", "读取压缩包失败: Invalid checksum"},
      {"corrupt_deflate.zip", "读取压缩包失败: corrupt deflate stream"},
      {"short_deflate.zip", "读取压缩包失败: incomplete deflate stream"},
  };
  for (const auto& [name, text] : cases) {
    const std::filesystem::path path = archive(name);
    const std::string base = path.stem().string();
    // An earlier extraction's folder: the failing call takes "{base} (1)" and removes only it.
    std::filesystem::create_directory(temp.path / base);
    write_file(temp.path / base / "keep.txt", "kept");
    EXPECT_EQ(extract_error(path), text) << name;
    EXPECT_FALSE(std::filesystem::exists(temp.path / (base + " (1)"))) << name;
    // The clean-up must remove the folder this call made, not the one named after the archive. The
    // earlier folder still holds exactly its own file.
    EXPECT_EQ(read_tree(temp.path / base), (Tree{{"keep.txt", "kept"}})) << name;
  }
}

TEST_F(ArchiveZip, CountsEntriesFromTheZip64EndRecord) {
  const std::filesystem::path path = archive("zip64_entries.zip");
  ExtractLimits limits;
  // 69,999 folders and one file make exactly 70,000 entries, so the limit is just met. The total
  // is more than the 16-bit count of the classic end record can hold.
  limits.max_entries = 70'000;
  const ExtractResult result = extract_ok(path, limits);
  EXPECT_EQ(result.dirs, 69'999u);
  EXPECT_EQ(result.files, 1u);
  EXPECT_EQ(read_file(temp.path / "zip64_entries" / "last.txt"), "last");

  limits.max_entries = 69'999;
  EXPECT_EQ(extract_error(path, limits), "压缩包里的条目太多，已经停止解压");
  // The first extraction still occupies "zip64_entries", so the refused call would have used
  // "(1)". That folder must not remain.
  EXPECT_FALSE(std::filesystem::exists(temp.path / "zip64_entries (1)"));
}

TEST_F(ArchiveZip, CountsEveryRecordWhenTheClassicCountWrapped) {
  const ExtractResult result = extract_ok(archive("wrapped_count.zip"));
  // With the file there are 65,537 entries, which a 16-bit count stores as 1. Trusting that count
  // would end after the first entry, so last.txt shows that the records were walked to the end.
  EXPECT_EQ(result.dirs, 65'536u);
  EXPECT_EQ(result.files, 1u);
  EXPECT_EQ(read_file(temp.path / "wrapped_count" / "last.txt"), "last");
}

TEST_F(ArchiveZip, DecodesGbkAndByteOrderMarkNames) {
  extract_ok(archive("gbk.zip"));
  // Each file holds its own expected name as content, so a wrongly decoded name would differ from
  // the text inside.
  EXPECT_EQ(read_tree(temp.path / "gbk"),
            (Tree{{"中文目录/", ""}, {"中文目录/文件.txt", "中文目录/文件.txt"}, {"报告.txt", "报告.txt"}}));
  extract_ok(archive("bom.zip"));
  // A UTF-16 mark at the start selects the byte order of the name. The two replacement characters
  // come from a name that could not be decoded, and the entry is still extracted under them. A
  // name that is valid UTF-8 keeps its mark.
  EXPECT_EQ(read_tree(temp.path / "bom"), (Tree{{"小16le.txt", "le"},
                                                {"大16be.txt", "be"},
                                                {"\xEF\xBF\xBD\xEF\xBF\xBD.txt", "bad"},
                                                {"\xEF\xBB\xBFkeep.txt", "keep"}}));
}

TEST_F(ArchiveZip, SkipsEntriesTheReaderRefusesByPosition) {
  // Positions count from zero: "#3" in encrypted.zip is the fourth entry, and f3.txt is the one
  // absent from the tree below. Entries the reader refuses are named by position and not by their
  // stored name.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"encrypted.zip", {"#3（unsupported Zip archive: Password required to decrypt file）"}},
      {"methods.zip",
       {"#2（unsupported Zip archive: Compression method not supported）",
        "#3（unsupported Zip archive: Compression method not supported）"}},
      {"bad_local.zip", {"#1（invalid Zip archive: Invalid local file header）"}},
  };
  for (const auto& [name, skipped] : cases) {
    const ExtractResult result = extract_ok(archive(name));
    EXPECT_EQ(result.skipped, skipped) << name;
  }
  // A refused entry does not end the call. The files on both sides of it are written.
  EXPECT_EQ(read_tree(temp.path / "encrypted"),
            (Tree{{"f0.txt", "data 0"}, {"f1.txt", "data 1"}, {"f2.txt", "data 2"}, {"f4.txt", "data 4"}}));
  std::string deflated;
  for (int i = 0; i < 50; ++i) deflated += "deflated ";
  EXPECT_EQ(read_tree(temp.path / "methods"),
            (Tree{{"stored.txt", "stored"}, {"deflated.txt", deflated}, {"last.txt", "last"}}));
}

TEST_F(ArchiveZip, EntryShapes) {
  // An empty name leaves no trace; a repeated name keeps the later data; parents of a
  // nested file are made on the way without counting as folder entries.
  const ExtractResult empty_name = extract_ok(archive("empty_name.zip"));
  EXPECT_EQ(read_tree(temp.path / "empty_name"), (Tree{{"named.txt", "named"}}));
  // Unlike an unsafe name, an empty one is passed over without a skip text.
  EXPECT_TRUE(empty_name.skipped.empty());

  const ExtractResult only_empty = extract_ok(archive("only_empty_name.zip"));
  EXPECT_EQ(std::tie(only_empty.files, only_empty.dirs, only_empty.bytes), std::make_tuple(0u, 0u, 0u));
  EXPECT_TRUE(read_tree(temp.path / "only_empty_name").empty());

  const ExtractResult same = extract_ok(archive("same_name.zip"));
  EXPECT_EQ(read_tree(temp.path / "same_name"), (Tree{{"dup.txt", "second"}}));
  // Both entries count as files although one file is left on disk, so the count tells what was
  // written and not what remains.
  EXPECT_EQ(same.files, 2u);

  const ExtractResult nested = extract_ok(archive("nested.zip"));
  EXPECT_EQ(read_tree(temp.path / "nested"), (Tree{{"dir/", ""}, {"dir/sub/", ""}, {"dir/sub/a.txt", "nested"}}));
  // The two folders were made as parents and do not count. The 6 bytes are the word "nested".
  EXPECT_EQ(std::tie(nested.dirs, nested.files, nested.bytes), std::make_tuple(0u, 1u, 6u));

  const ExtractResult empty = extract_ok(archive("empty.zip"));
  EXPECT_EQ(std::tie(empty.files, empty.dirs, empty.bytes), std::make_tuple(0u, 0u, 0u));
  // An archive without entries is a success and still gets its folder.
  EXPECT_TRUE(std::filesystem::is_directory(temp.path / "empty"));

  extract_ok(archive("prefixed.zip"));
  EXPECT_EQ(read_tree(temp.path / "prefixed"), (Tree{{"inner.txt", "inner"}}));
}

TEST_F(ArchiveZip, OpenFailureNamesTheReader) {
  // The .zip name settles the format without a look at the content, so these bytes reach the ZIP
  // reader. Under a name without a known suffix they would be judged by content instead.
  write_file(temp.path / "junk.zip", std::string(100, 'j'));
  EXPECT_EQ(extract_error(temp.path / "junk.zip"),
            "打不开这个 zip: invalid Zip archive: no end of central directory record");
  // Opening failed, and no "junk" folder is left beside the archive.
  EXPECT_EQ(folder_names(temp.path), (std::vector<std::string>{"junk.zip"}));
}

using ArchiveZipInEnglish = InEnglish;

// The alias gives these tests a suite name of their own. The fixture is not ArchiveZip, so the
// temporary folder is made here.
TEST_F(ArchiveZipInEnglish, TextsFollowTheUiLanguage) {
  TempDir temp;
  make_archives(temp.path, {"bad_crc.zip", "unsafe25.zip", "symlink.zip"});
  // Only the part added around the reader's message is translated. "Invalid checksum" reads the
  // same in the Chinese text.
  EXPECT_EQ(extract_error(temp.path / "bad_crc.zip"), "Failed to read the archive: Invalid checksum");
  // The reason is in English, but the full-width parentheses stay in both languages.
  EXPECT_EQ(extract_ok(temp.path / "unsafe25.zip").skipped.front(), "../n00（unsafe path）");
  EXPECT_EQ(extract_ok(temp.path / "symlink.zip").skipped.front(), "link（symlink）");
}

}  // namespace
}  // namespace tavrin::testing
