// 7z extraction through libarchive: the filters, the order of entries, encryption and names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/byte_source.h"
#include "archive/sevenz_names.h"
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

TEST_F(Archive7z, NamesStayAsStoredComposedOrNot) {
  // "é" as one character and as "e" with a combining accent are two files, and a folder named
  // with a combining accent keeps it, as 7z itself writes them.
  const ExtractResult result = extract_ok(archive("composition.7z"));
  EXPECT_EQ(read_tree(temp.path / "composition"), (Tree{{"\xC3\xA9.txt", "composed"},
                                                        {"e\xCC\x81.txt", "decomposed"},
                                                        {"cafe\xCC\x81/", ""},
                                                        {"cafe\xCC\x81/menu.txt", "menu"}}));
  EXPECT_EQ(std::tie(result.files, result.dirs, result.bytes), std::make_tuple(3u, 1u, 22u));
  EXPECT_TRUE(result.skipped.empty());
}

TEST_F(Archive7z, HeaderNamesAreReadForEveryHeaderForm) {
  // Packed headers (LZMA, whatever packs the data) and a header stored as it is.
  const struct {
    const char* archive;
    std::vector<std::string> names;
  } cases[] = {
      {"lzma.7z", {"program.bin", "docs/readme.txt", "docs", "docs/empty.txt"}},
      {"bcj2.7z", {"program.bin", "docs/readme.txt", "docs", "docs/empty.txt"}},
      {"plain_header.7z", {"e\xCC\x81.txt"}},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = archive(c.archive);
    const std::string bytes = read_file(path);
    archive::MemorySource source(bytes);
    const auto names = archive::read_7z_names(source);
    ASSERT_TRUE(names.has_value()) << c.archive;
    EXPECT_THAT(*names, ::testing::UnorderedElementsAreArray(c.names)) << c.archive;
  }
}

TEST_F(Archive7z, ADamagedHeaderLeavesTheNamesToTheReader) {
  const std::string bytes = read_file(archive("composition.7z"));
  const std::string cases[] = {
      bytes.substr(0, bytes.size() - 1),             // the header cut short
      std::string(bytes).replace(bytes.size() - 3, 1, "\x5A"),  // a header byte changed
      std::string(bytes).replace(0, 1, "8"),         // no signature
      bytes.substr(0, 20),
  };
  for (const std::string& damaged : cases) {
    archive::MemorySource source(damaged);
    EXPECT_FALSE(archive::read_7z_names(source).has_value());
  }
}

TEST_F(Archive7z, AnEntryWithAWrongChecksumKeepsWhatWasReadAndIsSkipped) {
  const ExtractResult result = extract_ok(archive("bad_crc.7z"));
  const Tree tree = read_tree(temp.path / "bad_crc");
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree.at("data.bin").size(), 1000u);
  EXPECT_EQ(tree.at("good.txt"), "good");
  EXPECT_EQ(std::tie(result.files, result.bytes), std::make_tuple(1u, 1004u));
  EXPECT_THAT(result.skipped, ::testing::ElementsAre("data.bin（读不出来）"));
}

TEST_F(Archive7z, SkipsUnsafeNames) {
  const ExtractResult result = extract_ok(archive("unsafe.7z"));
  EXPECT_THAT(result.skipped,
              ::testing::UnorderedElementsAre("../evil（路径不安全）", "/abs/evil（路径不安全）"));
  EXPECT_EQ(read_tree(temp.path / "unsafe"), (Tree{{"ok.txt", "ok"}}));
}

}  // namespace
}  // namespace tavrin::testing
