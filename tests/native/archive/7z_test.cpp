// 7z extraction through libarchive: the filters, the order of entries, encryption and names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/archive_fixtures.h"

namespace tavrin::testing {
namespace {

using archive::ExtractLimits;
using archive::ExtractResult;
using Tree = std::map<std::string, std::string>;

class Archive7z : public ::testing::Test {
 protected:
  TempDir temp;
  std::filesystem::path archive(const std::string& name) {
    make_archives(temp.path, {name});
    return temp.path / name;
  }
};

TEST_F(Archive7z, EachFilterExtractsByteIdenticalFiles) {
  for (const char* name : {"lzma.7z", "lzma2.7z", "bcj.7z", "bcj2.7z"}) {
    const std::filesystem::path path = archive(name);
    const ExtractResult result = extract_ok(path);
    EXPECT_EQ(read_tree(temp.path / path.stem()), read_tree(path.string() + ".tree")) << name;
    EXPECT_EQ(std::tie(result.files, result.dirs), std::make_tuple(3u, 1u)) << name;
    EXPECT_TRUE(result.skipped.empty()) << name;
    EXPECT_EQ(result.format, "7z");
  }
}

TEST_F(Archive7z, EntriesWithDataComeBeforeFoldersAndEmptyFiles) {
  // "f" is stored as a folder first and as a file with data second: the file is written
  // first, and the folder that then cannot be made is still counted.
  const ExtractResult result = extract_ok(archive("order.7z"));
  EXPECT_EQ(read_tree(temp.path / "order"), (Tree{{"f", "data of f"}}));
  EXPECT_EQ(std::tie(result.files, result.dirs), std::make_tuple(1u, 1u));
  EXPECT_TRUE(result.skipped.empty());
}

TEST_F(Archive7z, EncryptedDataOrHeaderFailsWithItsLabel) {
  const std::string data = extract_error(archive("password.7z"));
  EXPECT_THAT(data, ::testing::StartsWith("解压 7z 时出错: "));
  const std::string header = extract_error(archive("header.7z"));
  EXPECT_THAT(header, ::testing::StartsWith("打不开这个 7z（设了密码的暂时不行）: "));
  EXPECT_EQ(folder_names(temp.path),
            (std::vector<std::string>{"header.7z", "password.7z"}));
}

TEST_F(Archive7z, NamesAreUtf8AndLinksBecomePlainFiles) {
  const ExtractResult result = extract_ok(archive("names.7z"));
  EXPECT_EQ(read_tree(temp.path / "names"),
            (Tree{{"中文/", ""}, {"中文/数据.txt", "内容"}, {"link", "中文/数据.txt"}}));
  EXPECT_EQ(std::tie(result.files, result.dirs), std::make_tuple(2u, 1u));
}

TEST_F(Archive7z, SkipsUnsafeNames) {
  const ExtractResult result = extract_ok(archive("unsafe.7z"));
  EXPECT_THAT(result.skipped,
              ::testing::UnorderedElementsAre("../evil（路径不安全）", "/abs/evil（路径不安全）"));
  EXPECT_EQ(read_tree(temp.path / "unsafe"), (Tree{{"ok.txt", "ok"}}));
}

}  // namespace
}  // namespace tavrin::testing
