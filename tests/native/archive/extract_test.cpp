// The extraction call as a whole: what is an archive, where it goes, the limits, clean-up
// and what is never taken from an archive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include "archive/archive_extract.h"
#include "support/archive_fixtures.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;
using archive::ExtractLimits;
using archive::ExtractResult;
using Tree = std::map<std::string, std::string>;

// The refusal tests compare this text whole, so a change of wording in the extractor has to be
// made here too.
constexpr const char* kNotAnArchive = "这个文件不是压缩包，或者格式暂时不支持（rar 还不行）";

// The names all end in .zip, so a refusal here has to come from the kind of file and not from its
// name. The link points at a folder, and a missing path gets the same text as the rest.
TEST(ArchiveExtract, RefusesWhatIsNotARegularFileAndCreatesNothing) {
  TempDir temp;
  fs::create_directory(temp.path / "folder.zip");
  // Nobody writes to this pipe. A plain blocking open for reading would wait for a writer, so an
  // extractor that opened the path before looking at its type would hang here instead of failing.
  ASSERT_EQ(::mkfifo((temp.path / "pipe.zip").c_str(), 0600), 0);
  fs::create_directory_symlink(temp.path / "folder.zip", temp.path / "link.zip");
  for (const char* name : {"folder.zip", "pipe.zip", "link.zip", "missing.zip"}) {
    EXPECT_EQ(extract_error(temp.path / name), "这不是一个文件") << name;
  }
  // The listing is what was set up and nothing more: no "folder", "pipe", "link" or "missing" was
  // left beside the inputs.
  EXPECT_EQ(folder_names(temp.path), (std::vector<std::string>{"folder.zip", "link.zip", "pipe.zip"}));
}

// Each row copies a fixture to a new name and extracts the copy, so name and content can disagree
// on purpose.
TEST(ArchiveExtract, ChoosesTheFormatByNameThenByContent) {
  TempDir temp;
  make_archives(temp.path, {"nested.zip", "logs.tar.gz", "plain.gz", "types.tar", "lzma2.7z", "empty.zip"});
  struct Case {
    const char* name;
    const char* from;
    const char* format;
    const char* folder;
  };
  // The rows share one folder that is not cleared between them, so each must lead to a different
  // destination. "tar" and "blob" have no suffix to strip: the archive itself already holds the
  // name, and the folder moves on to "tar (1)" and "blob (1)".
  const Case cases[] = {
      {"Backup.ZIP", "nested.zip", "zip", "Backup"},
      {"report.docx", "nested.zip", "zip", "report"},  // a ZIP container by its first bytes
      {"blank.bin", "empty.zip", "zip", "blank"},      // only the end record
      {"logs.tgz", "logs.tar.gz", "tar.gz", "logs"},
      {"dump.gz", "logs.tar.gz", "tar.gz", "dump"},    // probed: a tar inside
      {"notes.txt.gz", "plain.gz", "gz", "notes.txt"},
      {"tar", "types.tar", "tar", "tar (1)"},          // "tar" itself is the archive's name
      {"data.bin", "types.tar", "tar", "data"},
      {"blob", "lzma2.7z", "7z", "blob (1)"},
  };
  for (const Case& c : cases) {
    fs::copy_file(temp.path / c.from, temp.path / c.name);
    const ExtractResult result = extract_ok(temp.path / c.name);
    EXPECT_EQ(result.format, c.format) << c.name;
    EXPECT_EQ(result.dir, (temp.path / c.folder).string()) << c.name;
    EXPECT_TRUE(fs::is_directory(temp.path / c.folder)) << c.name;
  }
}

TEST(ArchiveExtract, RefusesWhatIsNoArchive) {
  TempDir temp;
  write_file(temp.path / "x.rar", "Rar!\x1a\x07\x00 and more bytes than that");
  // A single byte that could begin "PK". Looking at the content has to cope with fewer bytes than
  // a signature needs, and with none at all in the empty file below.
  write_file(temp.path / "one", "P");
  write_file(temp.path / "empty", "");
  for (const char* name : {"x.rar", "one", "empty"}) {
    EXPECT_EQ(extract_error(temp.path / name), kNotAnArchive) << name;
  }
  EXPECT_EQ(folder_names(temp.path), (std::vector<std::string>{"empty", "one", "x.rar"}));
}

// The same archive is extracted again and again without cleaning up, so each step relies on the
// names taken by the steps before it.
TEST(ArchiveExtract, NumbersTheFolderWhenTheNameIsTaken) {
  TempDir temp;
  make_archives(temp.path, {"nested.zip"});
  const fs::path path = temp.path / "nested.zip";
  EXPECT_EQ(extract_ok(path).dir, (temp.path / "nested").string());
  EXPECT_EQ(extract_ok(path).dir, (temp.path / "nested (1)").string());
  // A plain file blocks a number just as a folder does, so the next call skips 2 and takes 3. The
  // file must also keep its content.
  write_file(temp.path / "nested (2)", "a file takes the name too");
  EXPECT_EQ(extract_ok(path).dir, (temp.path / "nested (3)").string());
  EXPECT_EQ(read_file(temp.path / "nested (2)"), "a file takes the name too");

  // Numbering goes on past 999.
  for (int n = 4; n <= 999; ++n) fs::create_directory(temp.path / ("nested (" + std::to_string(n) + ")"));
  // By now "nested" and every number from 1 to 999 are taken, 2 by the file and the others by
  // folders, so the first free number is 1000.
  EXPECT_EQ(extract_ok(path).dir, (temp.path / "nested (1000)").string());
  // An existing empty folder is not reused, although nothing in it would be overwritten.
  EXPECT_TRUE(fs::is_empty(temp.path / "nested (999)"));
}

TEST(ArchiveExtract, ARelativePathExtractsBesideIt) {
  TempDir temp;
  make_archives(temp.path, {"nested.zip"});
  // The current folder belongs to the whole process. It is put back before the first assertion,
  // because a failing ASSERT returns at once and would leave later tests running inside a folder
  // that was only temporary.
  const fs::path before = fs::current_path();
  fs::current_path(temp.path);
  const auto outcome = archive::extract_archive("nested.zip");
  fs::current_path(before);
  ASSERT_TRUE(std::holds_alternative<ExtractResult>(outcome));
  // A bare file name has no parent part, so the result is given relative to ".". The check for the
  // file below uses the full path, since the current folder has been changed back by then.
  EXPECT_EQ(std::get<ExtractResult>(outcome).dir, "./nested");
  EXPECT_TRUE(fs::exists(temp.path / "nested/dir/sub/a.txt"));
}

// sizes.*: a.bin of 1000 bytes, then b.bin of 2000 bytes.
TEST(ArchiveExtract, LimitsAreInclusiveAndStopTheCall) {
  // Each limit is tried at the exact value, which passes, and at one less, which fails with its
  // own text.
  TempDir temp;
  make_archives(temp.path, {"sizes.zip", "sizes.tar", "sizes.tar.gz", "sizes.gz", "sizes.7z"});
  const std::string too_many = "压缩包里的条目太多，已经停止解压";
  // The text names 4 GB whatever limit was passed in, so the rows with a limit of 1999 or 999
  // bytes expect it as well.
  const std::string file_over = "单个文件超过 4 GB，已经停止解压";
  const std::string total_over = "解压后体积超出上限，已经停止解压";
  struct Case {
    const char* archive;
    ExtractLimits limits;
    std::string error;  // empty: succeeds
  };
  // The limits are entries, bytes per file and bytes in total. Two files of 1000 and 2000 bytes
  // fit {2, 2000, 3000} exactly: 1999 stops at b.bin, and 2999 stops on the sum although each file
  // alone is within its limit. The gzip rows hold 1000 bytes, so their limits are 1000 and 1000.
  const Case cases[] = {
      {"sizes.zip", {2, 2000, 3000}, ""},
      {"sizes.zip", {1, 2000, 3000}, too_many},
      {"sizes.zip", {2, 1999, 3000}, file_over},
      {"sizes.zip", {2, 2000, 2999}, total_over},
      {"sizes.tar", {2, 2000, 3000}, ""},
      {"sizes.tar", {1, 2000, 3000}, too_many},
      {"sizes.tar", {2, 1999, 3000}, file_over},
      {"sizes.tar", {2, 2000, 2999}, total_over},
      {"sizes.tar.gz", {2, 2000, 3000}, ""},
      {"sizes.tar.gz", {2, 1999, 3000}, file_over},
      {"sizes.tar.gz", {2, 2000, 2999}, total_over},
      {"sizes.gz", {0, 1000, 1000}, ""},  // no entries are counted for gzip
      {"sizes.gz", {0, 999, 1000}, file_over},
      {"sizes.gz", {0, 1000, 999}, total_over},
      {"sizes.7z", {2, 1, 3000}, ""},  // no limit per file for 7z
      {"sizes.7z", {1, 2000, 3000}, too_many},
      {"sizes.7z", {2, 2000, 2999}, total_over},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.archive) + " " + std::to_string(c.limits.max_entries) + "/" +
                              std::to_string(c.limits.max_file_bytes) + "/" +
                              std::to_string(c.limits.max_total_bytes);
    const auto outcome = archive::extract_archive(temp.path / c.archive, c.limits);
    if (c.error.empty()) {
      // The streamed part runs only when the assertion fails, so the Failure is not asked for
      // while the outcome holds a result.
      ASSERT_TRUE(std::holds_alternative<ExtractResult>(outcome)) << label << ": " << std::get<base::Failure>(outcome).message;
      const ExtractResult& result = std::get<ExtractResult>(outcome);
      EXPECT_EQ(result.bytes, std::string(c.archive) == "sizes.gz" ? 1000u : 3000u) << label;
      // A successful row removes its own folder. Otherwise the next row for the same archive would
      // get a numbered name, and the count below would no longer be five.
      fs::remove_all(result.dir);
    } else {
      ASSERT_TRUE(std::holds_alternative<base::Failure>(outcome)) << label;
      EXPECT_EQ(std::get<base::Failure>(outcome).message, c.error) << label;
    }
    // The five archives are all that may remain. After a failed row this shows that the call
    // removed the folder it had begun to fill.
    EXPECT_EQ(folder_names(temp.path).size(), 5u) << label << ": a folder was left";
  }
}

// The expected modes come from what a newly created file or folder gets, not from what the archive
// stores.
TEST(ArchiveExtract, TakesNoModesTimesOrOwnersFromTheArchive) {
  TempDir temp;
  make_archives(temp.path, {"modes.zip", "types.tar"});
  extract_ok(temp.path / "modes.zip");
  extract_ok(temp.path / "types.tar");
  struct stat info {};
  for (const char* file : {"modes/private/run.sh", "modes/readonly.txt", "types/folder/last.txt"}) {
    ASSERT_EQ(::stat((temp.path / file).c_str(), &info), 0) << file;
    // The mask 07777 drops the file type and keeps the permission bits with setuid, setgid and
    // sticky, so a special bit carried over from the archive would show as a difference.
    EXPECT_EQ(info.st_mode & 07777, created_mode(0666)) << file;
    // An hour of slack is enough to tell a fresh file from a stored time without depending on the
    // exact clock.
    EXPECT_GT(info.st_mtime, ::time(nullptr) - 3600) << file;  // not the archive's 1980 or 1970
  }
  for (const char* folder : {"modes/private", "types/folder"}) {
    ASSERT_EQ(::stat((temp.path / folder).c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 07777, created_mode(0777)) << folder;
  }
}

// The dumped text is compared, not a parsed object, so the order of the keys counts and the
// Chinese text has to come out unescaped. The counts 2, 1 and 30 differ, so swapped fields would
// be noticed.
TEST(ArchiveExtract, ResultAsJsonKeepsItsKeyOrder) {
  ExtractResult result{"/tmp/a", "zip", 2, 1, 30, {"../x（路径不安全）"}};
  EXPECT_EQ(archive::to_json(result).dump(),
            R"({"dir":"/tmp/a","format":"zip","files":2,"dirs":1,"bytes":30,"skipped":["../x（路径不安全）"]})");
}

}  // namespace
}  // namespace tavrin::testing
