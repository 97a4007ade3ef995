// Entry names, archive names and name decoding: the pure rules of archive extraction.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "archive/archive_name.h"
#include "archive/entry_path.h"
#include "archive/extract_stats.h"
#include "archive/zip_names.h"

namespace tavrin::archive {
namespace {

TEST(SafeEntryPath, RefusesNamesThatLeaveTheFolder) {
  // The names go up with "..", start at a root, or start with a drive letter or a network or
  // device prefix, in both separator styles. The last few, such as "./", "" and "/", name nothing
  // inside the folder.
  for (const char* name : {"../x", "..\\x", "a/../../x", "a\\..\\x", "/etc/x", "\\etc\\x", "C:/x",
                           "C:x", "c:\\x", "z:", "\\\\host\\share\\x", "//host/share/x",
                           "\\\\?\\C:\\x", "\\\\.\\COM1", "./", ".", "", "/", "./.", "a/.."}) {
    EXPECT_EQ(safe_entry_path(name), std::nullopt) << name;
  }
}

TEST(SafeEntryPath, NormalisesSafeNames) {
  // Only a part that is exactly ".." is refused, so "..." and "a/..b" stay. A drive letter matters
  // only at the start and must be a letter, which keeps "a/C:/b" and "1:x". CON is kept as an
  // ordinary name.
  const std::pair<const char*, const char*> cases[] = {
      {"a/./b", "a/b"},        {"a\\b", "a/b"},          {"a//b/", "a/b"},
      {"./a", "a"},            {"dir/", "dir"},          {"...", "..."},
      {"a/C:/b", "a/C:/b"},    {"1:x", "1:x"},           {"a/..b", "a/..b"},
      {"中文/文件.txt", "中文/文件.txt"}, {"CON", "CON"},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(safe_entry_path(name), std::optional<std::string>(expected)) << name;
  }
}

TEST(ArchiveBaseName, StripsTheFirstMatchingSuffix) {
  // Longer suffixes go first: "data.tar.gz" gives "data", not "data.tar". A suffix that would
  // leave nothing is passed over, so ".tar.gz" loses just ".gz" and ".zip" stays whole. A path
  // without a usable last name, such as "/" or "x/..", falls back to "archive".
  const std::pair<const char*, const char*> cases[] = {
      {"/d/Photos.ZIP", "Photos"}, {"data.tar.gz", "data"}, {"x.tar.bz2", "x"},
      {"X.TAR.XZ", "X"},           {"a.tgz", "a"},          {"b.7z", "b"},
      {"c.tar", "c"},              {"notes.txt.gz", "notes.txt"},
      {".tar.gz", ".tar"},         {"report.docx", "report"}, {".zip", ".zip"},
      {"README", "README"},        {"/d/dir/", "dir"},      {"a.b.c", "a.b"},
      {"/", "archive"},            {"x/..", "archive"},     {"名字.ZIP", "名字"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(archive_base_name(path), expected) << path;
}

TEST(FormatByName, FollowsTheNameOrLeavesItToTheContent) {
  // A bare "zip" or "tar" counts like the suffix, in either case. A .gz name is not final, because
  // a tar may be inside, hence the separate probe verdict. Any other name, x.rar included, is left
  // to the content.
  const std::pair<const char*, NameVerdict> cases[] = {
      {"Backup.ZIP", NameVerdict::Zip},       {"zip", NameVerdict::Zip},
      {".zip", NameVerdict::Zip},             {"a.7Z", NameVerdict::SevenZip},
      {"tar", NameVerdict::Tar},              {"a.tar", NameVerdict::Tar},
      {"logs.tgz", NameVerdict::TarGz},       {"logs.TAR.GZ", NameVerdict::TarGz},
      {"notes.gz", NameVerdict::GzipProbe},   {"notes.gzip", NameVerdict::GzipProbe},
      {"report.docx", NameVerdict::Content},  {"x.rar", NameVerdict::Content},
      {"/d/", NameVerdict::Content},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(format_by_name(path), expected) << path;
}

TEST(ZipNameDecoder, DecodesByTheRulesOfOldAndNewArchivers) {
  // One decoder serves all rows, so state left over from one name would spoil the next.
  ZipNameDecoder decoder;
  // Names with zero bytes need an explicit length. After the mark FF FE the bytes 61 00 2D 4E read
  // as U+0061 and U+4E2D, "a中". In the surrogate row 00 D8 is U+D800 without a partner and the
  // last byte has no pair, so each becomes one replacement character.
  const std::pair<std::string, std::string> cases[] = {
      {"plain.txt", "plain.txt"},
      {"中文.txt", "中文.txt"},                                   // valid UTF-8 as it is
      {"\xD6\xD0\xCE\xC4.txt", "中文.txt"},                       // GBK
      {"\xEF\xBB\xBFkeep.txt", "\xEF\xBB\xBFkeep.txt"},          // valid UTF-8 keeps its mark
      {"\xEF\xBB\xBF\xD6\xD0.txt", "\xEF\xBF\xBD\xEF\xBF\xBD.txt"},  // mark gone, rest UTF-8
      {std::string("\xFF\xFE" "a\0\x2D\x4E", 6), "a中"},           // UTF-16LE
      {std::string("\xFE\xFF\0a\x4E\x2D", 6), "a中"},              // UTF-16BE
      {std::string("\xFF\xFE\x00\xD8" "a", 5), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // lone surrogate, odd byte
      {"\x81\x30x", "\xEF\xBF\xBD" "0x"},                          // bad GBK pair keeps the ASCII
      {"ab\xD6", "ab\xEF\xBF\xBD"},                                // cut-off GBK
  };
  for (const auto& [raw, expected] : cases) EXPECT_EQ(decoder.decode(raw), expected);
}

TEST(PushSkipped, KeepsTwentyTextsWithFullWidthParentheses) {
  ExtractStats stats;
  // Of 25 texts the first twenty, n0 to n19, are kept and the last five are dropped.
  for (int i = 0; i < 25; ++i) push_skipped(stats, "n" + std::to_string(i), "r");
  ASSERT_EQ(stats.skipped.size(), 20u);
  EXPECT_EQ(stats.skipped.front(), "n0（r）");
  EXPECT_EQ(stats.skipped.back(), "n19（r）");
  // Plain unsigned addition would wrap round to 3 here, and a wrapped total could slip under a
  // limit.
  EXPECT_EQ(saturating_add(UINT64_MAX - 1, 5), UINT64_MAX);
}

}  // namespace
}  // namespace tavrin::archive
