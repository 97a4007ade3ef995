/*
 * Checks how exports are named and stored: a requested name is filtered, then the text export
 * replaces a file of that name while the Base64 export picks a free numbered one. The folder sits
 * two levels below the temporary folder and does not exist at first, so the saves have to create
 * it. Messages are expected in English unless a test switches the language, and the teardown
 * resets it.
 */
#include "files/exports.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/language.h"

namespace tavrin::files {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;
using tavrin::testing::read_file;

// Counts direct entries only. It throws if the folder is missing, so a count of 0 also proves that
// the folder exists.
std::size_t entries_in(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override { base::set_ui_english(true); }
  void TearDown() override { base::set_ui_english(false); }
  TempDir dir;
  fs::path exports() const { return dir.path / "data" / "exports"; }
};

TEST(CleanExportName, Table) {
  // Letters and digits of any script stay, as do dot, hyphen and underscore. Separators, blanks,
  // symbols and emoji go: "../../etc/passwd" loses its slashes and becomes the single name
  // "....etcpasswd".
  const struct {
    const char* name;
    const char* cleaned;
  } cases[] = {
      {"my report?.md", "myreport.md"},
      {"???", ""},
      {"../../etc/passwd", "....etcpasswd"},
      {"a\\b/c:d*e.txt", "abcde.txt"},
      {"剪贴板 记录-2024_01.md", "剪贴板记录-2024_01.md"},
      {"Ⅻ²½٣.txt", "Ⅻ²½٣.txt"},  // Nl, No, No, Nd
      {"ǅe\u0301\u0345.md", "ǅe\u0345.md"},  // combining acute: Mn only; ypogegrammeni: Alphabetic
      {"tab\there\n.md", "tabhere.md"},
      {"emoji😀.md", "emoji.md"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_export_name(c.name), c.cleaned) << c.name;
}

TEST_F(ExportsTest, SaveExportWritesTheCleanedNameAndReplaces) {
  const auto first = save_export(exports(), "my report?.md", "one");
  ASSERT_FALSE(failed(first));
  EXPECT_EQ(std::get<std::string>(first), (exports() / "myreport.md").string());
  EXPECT_EQ(read_file(exports() / "myreport.md"), "one");

  // Without the question mark the name cleans to the same myreport.md, so the first file is
  // overwritten and the count stays 1.
  ASSERT_FALSE(failed(save_export(exports(), "my report.md", "two")));
  EXPECT_EQ(read_file(exports() / "myreport.md"), "two");
  EXPECT_EQ(entries_in(exports()), 1u);

  // Nothing is left of this name, so the default for text exports is used.
  const auto fallback = save_export(exports(), "???", "三");
  ASSERT_FALSE(failed(fallback));
  EXPECT_EQ(std::get<std::string>(fallback), (exports() / "export.md").string());
  EXPECT_EQ(read_file(exports() / "export.md"), "三");
}

TEST_F(ExportsTest, SaveExportBase64NumbersATakenName) {
  const auto first = save_export_base64(exports(), "x.png", "iVBO");
  // The name is taken by the save just before, so the order of the two calls decides which one
  // gets the number.
  const auto second = save_export_base64(exports(), "x.png", "aGk=");
  ASSERT_FALSE(failed(first));
  ASSERT_FALSE(failed(second));
  EXPECT_EQ(std::get<std::string>(first), (exports() / "x.png").string());
  EXPECT_EQ(std::get<std::string>(second), (exports() / "x (1).png").string());
  EXPECT_EQ(read_file(exports() / "x (1).png"), "hi");

  // The slash is filtered out, and the empty rest falls back to a different default than in the
  // text export.
  const auto fallback = save_export_base64(exports(), "/", "aGk=");
  EXPECT_EQ(std::get<std::string>(fallback), (exports() / "export.bin").string());
}

TEST_F(ExportsTest, SaveExportBase64WritesNothingForBadData) {
  EXPECT_EQ(std::get<base::Failure>(save_export_base64(exports(), "a.bin", "a*b")).message,
            "Data is not valid base64");
  // The folder is created even though the data is refused, but no partial file is left in it.
  EXPECT_EQ(entries_in(exports()), 0u);
}

TEST_F(ExportsTest, NamesNeverLeaveTheExportsFolder) {
  // Without separators the dots are ordinary characters: "../escape.md" becomes "..escape.md"
  // inside the folder.
  for (const char* name : {"../escape.md", "../../escape.md", "/tmp/escape.md", "..\\escape.md"}) {
    const auto saved = save_export(exports(), name, "x");
    ASSERT_FALSE(failed(saved)) << name;
    EXPECT_EQ(fs::path(std::get<std::string>(saved)).parent_path(), exports()) << name;
  }
  // ".." and "." survive the filter: the plain export cannot write over a folder, and the
  // Base64 export picks a numbered name inside.
  EXPECT_TRUE(std::get<base::Failure>(save_export(exports(), "..", "x")).message.starts_with("Write failed: "));
  EXPECT_TRUE(std::get<base::Failure>(save_export(exports(), ".", "x")).message.starts_with("Write failed: "));
  // The name ".." counts as taken because that folder exists, and " (1)" turns it into an ordinary
  // file name.
  EXPECT_EQ(std::get<std::string>(save_export_base64(exports(), "..", "aGk=")),
            (exports() / ".. (1)").string());
  // A file written through ".." would show up here as a second entry.
  EXPECT_EQ(entries_in(dir.path / "data"), 1u);  // only the exports folder
  EXPECT_EQ(entries_in(dir.path), 1u);
}

TEST_F(ExportsTest, ANameThatNamesAFolderIsRefusedInBothLanguages) {
  // The check runs on the filtered name, and the message quotes that: ". ?" and "/." are both
  // reported as ".".
  const struct {
    const char* name;
    bool english;
    const char* message;
  } cases[] = {
      {"..", true, "Write failed: \"..\" is not a file name"},
      {". ?", true, "Write failed: \".\" is not a file name"},
      {"..", false, "写入失败：“..” 不是文件名"},
      {"/.", false, "写入失败：“.” 不是文件名"},
  };
  for (const auto& c : cases) {
    base::set_ui_english(c.english);
    EXPECT_EQ(std::get<base::Failure>(save_export(exports(), c.name, "x")).message, c.message) << c.name;
  }
  EXPECT_EQ(entries_in(exports()), 0u);
}

TEST_F(ExportsTest, FolderThatCannotBeCreated) {
  // With a file in place of the parent folder, the exports folder cannot be made, and both kinds
  // of export must report it.
  std::ofstream(dir.path / "data") << "a file where the data folder should be";
  EXPECT_EQ(std::get<base::Failure>(save_export(exports(), "a.md", "x")).message,
            "Failed to create the directory: Not a directory");
  base::set_ui_english(false);
  EXPECT_EQ(std::get<base::Failure>(save_export_base64(exports(), "a.md", "aGk=")).message,
            "创建目录失败：Not a directory");
}

}  // namespace
}  // namespace tavrin::files
