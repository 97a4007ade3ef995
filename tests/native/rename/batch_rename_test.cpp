/*
 * Runs rename_files against real files in a temporary folder and compares the error of each pair,
 * and usually the folder's contents afterwards. The fixture's run builds full source paths and
 * flattens the results to strings, where "" means renamed; listing then shows what moved and what
 * stayed. Most expected texts are English, so the language is switched before each fixture test
 * and put back after it. The last test calls rename_no_replace directly and checks the error
 * number it returns.
 */
#include "rename/batch_rename.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/language.h"
#include "rename/no_replace_rename.h"
#include "support/temp_dir.h"

namespace tavrin::rename {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::TempDir;

// Compared in full with the answers, so a change of wording in the English messages has to be made
// here too.
constexpr const char* kSourceMissing = "The original file does not exist";
constexpr const char* kSourceTwice = "The same file appears twice in this batch";
constexpr const char* kTargetTwice = "Another file in this batch already has this name";
constexpr const char* kTargetIsSource =
    "The target name is the same as another file in this batch — handle them separately first";
// Which of these two a pair gets depends on what already stands at the target, with links to
// folders counted as folders.
constexpr const char* kFolderExists = "A folder with the same name already exists";
constexpr const char* kFileExists = "A file with the same name already exists; nothing was overwritten";

class BatchRenameTest : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  // Runs after every test of the fixture, also one that switched the language itself, so the
  // setting does not leak into the next.
  void TearDown() override { base::set_ui_english(false); }

  // Runs the batch of {file name in the folder, new name} and answers each pair's error
  // ("" for a renamed pair), checking that each result echoes its pair.
  std::vector<std::string> run(const std::vector<std::pair<std::string, std::string>>& names) {
    std::vector<bridge::RenamePair> pairs;
    // Only the source gets the folder's path. The new name stays bare, because rename_files places
    // it in the source's own folder: sub/c.jpg to IMG_01.jpg ends up as sub/IMG_01.jpg.
    for (const auto& [from, to] : names) pairs.push_back({dir.in(from), to});
    const std::vector<RenameResult> results = rename_files(pairs);
    EXPECT_EQ(results.size(), pairs.size());
    std::vector<std::string> errors;
    // A failed EXPECT_EQ on the sizes does not stop the function, so the loop is bounded by both
    // lists and a wrong count cannot index past either.
    for (std::size_t i = 0; i < results.size() && i < pairs.size(); ++i) {
      EXPECT_EQ(results[i].from, pairs[i].from);
      EXPECT_EQ(results[i].to, pairs[i].to);
      errors.push_back(results[i].error.value_or(""));
    }
    return errors;
  }

  // Every entry of the folder with its content ("<dir>" for a folder).
  std::map<std::string, std::string> listing() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
      const std::string name = entry.path().filename().string();
      // Links are asked about first because is_directory follows them: a link to a folder would
      // show as "<dir>", and a dangling one would be read as a file.
      if (entry.is_symlink()) out[name] = "<link>";
      else out[name] = entry.is_directory() ? "<dir>" : read_file(entry.path());
    }
    return out;
  }

  TempDir dir;
};

TEST_F(BatchRenameTest, AnEmptyBatchAnswersNothing) { EXPECT_TRUE(rename_files({}).empty()); }

TEST_F(BatchRenameTest, RenamesEachFileInItsOwnFolderAndKeepsItsContent) {
  dir.file("a.jpg", "A");
  dir.file("b.jpg", "B");
  fs::create_directory(dir.path / "sub");
  dir.file("sub/c.jpg", "C");
  // The same new name in two folders names two paths.
  EXPECT_EQ(run({{"a.jpg", "IMG_01.jpg"}, {"b.jpg", "照片 2.jpg"}, {"sub/c.jpg", "IMG_01.jpg"}}),
            (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"IMG_01.jpg", "A"}, {"照片 2.jpg", "B"}, {"sub", "<dir>"}}));
  // listing does not descend into folders, so the file in sub is checked by its path.
  EXPECT_EQ(read_file(dir.path / "sub" / "IMG_01.jpg"), "C");
}

TEST_F(BatchRenameTest, TheFirstBrokenRuleNamesThePair) {
  dir.file("a.txt", "a");
  dir.file("b.txt", "b");
  dir.file("taken.txt", "keep");
  fs::create_directory(dir.path / "folder");
  fs::create_directory(dir.path / "kept");
  ::mkfifo(dir.in("pipe").c_str(), 0600);
  // The numbers are the places of the rules in their order, and a pair answers with the first it
  // breaks. The first two pairs share missing.txt, yet neither answers kSourceTwice, since their
  // names already fail.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"missing.txt", "    "},     // 1 before 5
      {"missing.txt", "con.txt"},  // 4 before 5
      {"folder", "x.txt"},         // 5: a folder is no file
      {"pipe", "y.txt"},           // 5: nor a FIFO
      {"gone.txt", "z.txt"},       // 5
      {"a.txt", "taken.txt"},      // 10
      {"b.txt", "kept"},           // 10, a folder
  };
  EXPECT_EQ(run(pairs), (std::vector<std::string>{
                            "The new file name is empty",
                            "CON is a reserved Windows device name and cannot be used as a file name",
                            kSourceMissing, kSourceMissing, kSourceMissing, kFileExists, kFolderExists}));
  EXPECT_EQ(read_file(dir.path / "taken.txt"), "keep");
  EXPECT_EQ(read_file(dir.path / "a.txt"), "a");
}

// A pair that keeps its name is exempt from the duplicate rule but still counts as a use of its
// source, so the second pair fails.
TEST_F(BatchRenameTest, TheCurrentNameSucceedsUntouchedEvenWhenListedTwice) {
  dir.file("same.txt", "s");
  EXPECT_EQ(run({{"same.txt", "same.txt"}, {"same.txt", "other.txt"}}),
            (std::vector<std::string>{"", kSourceTwice}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"same.txt", "s"}}));
}

// Relies on a file system where letter case counts: ONE.TXT does not exist there and answers as
// missing, yet still makes one.txt a source listed twice.
TEST_F(BatchRenameTest, ConflictsInsideTheBatchFailEveryPairTheyTouch) {
  dir.file("one.txt", "1");
  dir.file("two.txt", "2");
  dir.file("three.txt", "3");
  // The same source twice, and two sources onto one name (letter case aside), fail each pair,
  // also the pair that fails for another reason.
  EXPECT_EQ(run({{"one.txt", "x.txt"}, {"ONE.TXT", "y.txt"}, {"two.txt", "Z.txt"}, {"three.txt", "z.txt"},
                 {"gone.txt", "z.TXT"}}),
            (std::vector<std::string>{kSourceTwice, kSourceMissing, kTargetTwice, kTargetTwice, kSourceMissing}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}}));
}

TEST_F(BatchRenameTest, ASwapFailsBothPairs) {
  dir.file("a.txt", "A");
  dir.file("b.txt", "B");
  EXPECT_EQ(run({{"a.txt", "b.txt"}, {"b.txt", "a.txt"}}), (std::vector<std::string>{kTargetIsSource, kTargetIsSource}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"a.txt", "A"}, {"b.txt", "B"}}));
}

// Conflicts are judged on the batch as it was sent, not on the folder as it changes: b.txt does
// move away to c.txt, but a.txt is still refused the name b.txt.
TEST_F(BatchRenameTest, AChainFailsOnlyThePairOntoAnotherSource) {
  dir.file("a.txt", "A");
  dir.file("b.txt", "B");
  EXPECT_EQ(run({{"a.txt", "b.txt"}, {"b.txt", "c.txt"}}), (std::vector<std::string>{kTargetIsSource, ""}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"a.txt", "A"}, {"c.txt", "B"}}));
}

// With letter case aside, each target equals its own source. The rule against a target that is
// another source must therefore leave out the pair's own.
TEST_F(BatchRenameTest, ACaseOnlyRenameRenamesTheSameFile) {
  dir.file("report.txt", "r");
  dir.file("photo.JPG", "p");
  EXPECT_EQ(run({{"report.txt", "Report.TXT"}, {"photo.JPG", "photo.jpg"}}), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"Report.TXT", "r"}, {"photo.jpg", "p"}}));
  // Full Unicode case: Ä and ä, Σ and σ.
  dir.file("Äσ.txt", "u");
  EXPECT_EQ(run({{"Äσ.txt", "äΣ.txt"}}), (std::vector<std::string>{""}));
  EXPECT_EQ(read_file(dir.path / "äΣ.txt"), "u");
}

// Looks at the same two files twice: alone, the pair meets an existing target; together, the two
// sources count as one name and both pairs fail before the target matters.
TEST_F(BatchRenameTest, ADistinctFileThatDiffersOnlyInCaseIsNeverOverwritten) {
  dir.file("report.txt", "lower");
  dir.file("Report.TXT", "upper");
  EXPECT_EQ(run({{"report.txt", "Report.TXT"}}), (std::vector<std::string>{kFileExists}));
  // Both names are one file where letter case does not count.
  EXPECT_EQ(run({{"Report.TXT", "REPORT.txt"}, {"report.txt", "Report.TXT"}}),
            (std::vector<std::string>{kSourceTwice, kSourceTwice}));
  fs::create_directory(dir.path / "Notes");
  dir.file("notes", "n");
  EXPECT_EQ(run({{"notes", "Notes"}}), (std::vector<std::string>{kFolderExists}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{
                           {"report.txt", "lower"}, {"Report.TXT", "upper"}, {"Notes", "<dir>"}, {"notes", "n"}}));
}

TEST_F(BatchRenameTest, AnotherNameOfTheSameFileIsNotTakenForItself) {
  dir.file("report.txt", "r");
  fs::create_hard_link(dir.path / "report.txt", dir.path / "Report.TXT");
  dir.file("notes.txt", "n");
  fs::create_hard_link(dir.path / "notes.txt", dir.path / "kept.txt");
  EXPECT_EQ(run({{"report.txt", "Report.TXT"}, {"notes.txt", "Notes.txt"}}), (std::vector<std::string>{kFileExists, ""}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{
                           {"report.txt", "r"}, {"Report.TXT", "r"}, {"Notes.txt", "n"}, {"kept.txt", "n"}}));
}

// An existence check that follows links would find nothing behind dangling and call the name free,
// and a plain rename would then replace the link.
TEST_F(BatchRenameTest, ALinkAtTheTargetStaysEvenWhenItLeadsNowhere) {
  dir.file("a.txt", "a");
  fs::create_symlink(dir.path / "nowhere", dir.path / "dangling");
  fs::create_directory(dir.path / "real");
  fs::create_directory_symlink(dir.path / "real", dir.path / "to-folder");
  EXPECT_EQ(run({{"a.txt", "dangling"}}), (std::vector<std::string>{kFileExists}));
  EXPECT_EQ(run({{"a.txt", "to-folder"}}), (std::vector<std::string>{kFolderExists}));
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{
                           {"a.txt", "a"}, {"dangling", "<link>"}, {"real", "<dir>"}, {"to-folder", "<link>"}}));
}

TEST_F(BatchRenameTest, ALinkToAFileIsRenamedItselfNotItsTarget) {
  dir.file("data.bin", "d");
  fs::create_symlink(dir.path / "data.bin", dir.path / "shortcut");
  EXPECT_EQ(run({{"shortcut", "Shortcut"}}), (std::vector<std::string>{""}));
  // is_symlink looks at the entry itself, which proves that the link moved and was not swapped for
  // a copy of its target.
  EXPECT_TRUE(fs::is_symlink(dir.path / "Shortcut"));
  EXPECT_EQ(read_file(dir.path / "data.bin"), "d");
}

// These names pass the naming rules and fail only at the last step. The NUL case gives its length,
// 7, because the literal alone would end after "a"; 256 bytes is one more than the usual Linux
// limit of 255 for a name.
TEST_F(BatchRenameTest, TheSystemsRefusalIsTheLastRule) {
  dir.file("a.txt", "a");
  const struct {
    std::string to;
    const char* error;
  } cases[] = {
      {"tab\there.txt", "Rename failed: Invalid argument"},
      {"line\nbreak.txt", "Rename failed: Invalid argument"},
      {"unit\x1f", "Rename failed: Invalid argument"},
      {std::string("a\0b.txt", 7), "Rename failed: Invalid argument"},
      {std::string(256, 'n'), "Rename failed: File name too long"},
  };
  // Each case reuses a.txt, so each refusal must leave it in place for the next.
  for (const auto& c : cases) EXPECT_EQ(run({{"a.txt", c.to}}), (std::vector<std::string>{c.error})) << c.to;
  // A source cut short at a NUL would name another file.
  EXPECT_EQ(rename_files({{dir.in("a.txt") + std::string("\0.bak", 5), "b.txt"}})[0].error.value_or(""),
            kSourceMissing);
  EXPECT_EQ(listing(), (std::map<std::string, std::string>{{"a.txt", "a"}}));
  // The rules before it still come first.
  EXPECT_EQ(run({{"gone", "line\nbreak"}}), (std::vector<std::string>{kSourceMissing}));
}

TEST_F(BatchRenameTest, MessagesAreChosenInTheLanguageOfTheMoment) {
  base::set_ui_english(false);
  dir.file("a.txt", "a");
  dir.file("b.txt", "b");
  EXPECT_EQ(run({{"a.txt", "b.txt"}, {"b.txt", "x\x01"}, {"c.txt", "d.txt"}}),
            (std::vector<std::string>{"目标名和这次批量里的另一个文件相同，请先分开处理", "改名失败：Invalid argument", "原文件不存在"}));
  // The first run renamed nothing, so b.txt is still there. Now that it is no longer a source in
  // the batch, the same pair fails on the existing file instead.
  EXPECT_EQ(run({{"a.txt", "b.txt"}}), (std::vector<std::string>{"同名文件已存在，没有覆盖"}));
}

// The checks and the rename are separate steps, and a file can appear between them. The rename
// itself must therefore refuse an existing target, answering an errno value, or 0 on success.
TEST(NoReplaceRename, NeverReplacesAFileThatAppearedAfterTheChecks) {
  TempDir dir;
  dir.file("a.txt", "a");
  dir.file("b.txt", "b");
  EXPECT_EQ(rename_no_replace(dir.in("a.txt"), dir.in("b.txt")), EEXIST);
  EXPECT_EQ(read_file(dir.path / "a.txt"), "a");
  EXPECT_EQ(read_file(dir.path / "b.txt"), "b");
  EXPECT_EQ(rename_no_replace(dir.in("a.txt"), dir.in("c.txt")), 0);
  EXPECT_EQ(read_file(dir.path / "c.txt"), "a");
  EXPECT_EQ(rename_no_replace(dir.in("gone"), dir.in("d.txt")), ENOENT);
}

}  // namespace
}  // namespace tavrin::rename
