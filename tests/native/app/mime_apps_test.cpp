/*
 * Checks how the program makes itself the default handler for its link scheme. The table test runs
 * the pure text edit of mimeapps.list; the fixture tests run register_scheme_handler on a
 * temporary folder tree, where it writes the desktop entry and then edits the list. Together they
 * require that the user's other settings survive and that a failure is answered as an error.
 */
#include "app/mime_apps.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/desktop_entry.h"
#include "app/scheme_registration.h"
#include "base/atomic_file.h"

namespace tavrin::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "x-scheme-handler/tavrin";
constexpr const char* kValue = "tavrin-toolbox.desktop";

// before and after are whole file texts, so a changed byte anywhere outside our line fails the
// case. An empty before also stands for a missing file.
struct EditCase {
  const char* name;
  const char* before;
  const char* after;
};

// Our key counts only inside [Default Applications]; the same key under [Added Associations] is
// left alone. The first line with the key is rewritten where it stands and later ones go. Without
// one, the line follows the group's last entry, and without the group, both are added at the end
// after a blank line. The added line ends in a plain newline even in a file with \r\n endings.
TEST(MimeAppsEdit, SetsOurDefaultAndKeepsTheRest) {
  const EditCase cases[] = {
      {"missing file", "", "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
      {"no group",
       "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n",
       "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n"
       "\n[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
      {"no group, no final newline",
       "[Added Associations]\ntext/plain=gedit.desktop;",
       "[Added Associations]\ntext/plain=gedit.desktop;\n"
       "\n[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
      {"existing line replaced in place",
       "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/tavrin = old.desktop;\n"
       "x-scheme-handler/http=firefox.desktop\n",
       "[Default Applications]\ntext/html=firefox.desktop\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"
       "x-scheme-handler/http=firefox.desktop\n"},
      {"duplicates dropped",
       "[Default Applications]\nx-scheme-handler/tavrin=a.desktop\nx-scheme-handler/tavrin=b.desktop\n",
       "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
      {"group present: after its last entry, comments and other groups byte for byte",
       "# top comment\r\n[Default Applications]\r\ntext/html=firefox.desktop\r\n#  trailing note \r\n\r\n"
       "[Added Associations]\r\nx-scheme-handler/tavrin=other.desktop;\r\n",
       "# top comment\r\n[Default Applications]\r\ntext/html=firefox.desktop\r\n"
       "x-scheme-handler/tavrin=tavrin-toolbox.desktop\n#  trailing note \r\n\r\n"
       "[Added Associations]\r\nx-scheme-handler/tavrin=other.desktop;\r\n"},
      {"empty group last, no final newline",
       "[Default Applications]",
       "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
      {"already ours: unchanged",
       "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n",
       "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(with_default_application(c.before, kKey, kValue), c.after) << c.name;
  }
}

class SchemeRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so it needs this string's own buffer,
    // and root_ is taken only afterwards.
    std::string tmpl = (fs::temp_directory_path() / "tavrin-scheme-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    // Neither folder exists yet, so registration has to make them. The blank in the program's path
    // makes the entry's Exec line need quotes.
    paths_ = {root_ / "data" / "applications", root_ / "config", "/opt/my apps/tavrin-toolbox"};
  }
  void TearDown() override { fs::remove_all(root_); }

  // A failed read marks the test as failed but still returns empty text, so the caller's
  // comparison runs on. The result is checked before it is moved from.
  std::string read(const fs::path& path) {
    auto text = base::read_whole_file(path);
    EXPECT_FALSE(base::failed(text)) << path;
    return base::value_or(std::move(text), std::string());
  }

  fs::path root_;
  SchemeRegistrationPaths paths_;
};

TEST_F(SchemeRegistration, WritesEntryAndDefaultIntoFreshFolders) {
  // error_of gives no value on success.
  EXPECT_EQ(base::error_of(register_scheme_handler(paths_)), std::nullopt);
  EXPECT_EQ(read(paths_.applications_dir / "tavrin-toolbox.desktop"),
            scheme_handler_desktop_entry("/opt/my apps/tavrin-toolbox"));
  EXPECT_EQ(read(paths_.config_dir / "mimeapps.list"),
            "[Default Applications]\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n");
}

TEST_F(SchemeRegistration, EditsALinkedListAtItsTarget) {
  const fs::path dotfiles = root_ / "dotfiles";
  fs::create_directories(dotfiles);
  fs::create_directories(paths_.config_dir);
  // The x=y.desktop line shows that the linked file is edited, not started afresh.
  ASSERT_FALSE(base::failed(base::write_file_atomically(dotfiles / "mimeapps.list", "[Default Applications]\nx=y.desktop\n")));
  fs::create_symlink(dotfiles / "mimeapps.list", paths_.config_dir / "mimeapps.list");

  EXPECT_EQ(base::error_of(register_scheme_handler(paths_)), std::nullopt);
  // Renaming a new file onto the link's own path would replace the link with a plain file and
  // leave the target with its old text.
  EXPECT_TRUE(fs::is_symlink(paths_.config_dir / "mimeapps.list"));
  EXPECT_EQ(read(dotfiles / "mimeapps.list"),
            "[Default Applications]\nx=y.desktop\nx-scheme-handler/tavrin=tavrin-toolbox.desktop\n");
}

TEST_F(SchemeRegistration, AnswersTheErrorWhenAFolderCannotBeMade) {
  // A file where the data folder should be.
  ASSERT_FALSE(base::failed(base::write_file_atomically(root_ / "data", "x")));
  const auto error = base::error_of(register_scheme_handler(paths_));
  ASSERT_TRUE(error);
  // The message has to name the folder that could not be made.
  EXPECT_NE(error->find("applications"), std::string::npos) << *error;
  // The list is left unwritten when the entry fails; otherwise it would name a desktop entry that
  // does not exist.
  EXPECT_FALSE(fs::exists(paths_.config_dir / "mimeapps.list"));
}

TEST_F(SchemeRegistration, AnswersTheErrorWhenTheListCannotBeRead) {
  // A folder where the list should be: reading it fails, nothing is written over it.
  fs::create_directories(paths_.config_dir / "mimeapps.list");
  // A list that cannot be read must not be taken for a missing one: a missing list counts as empty
  // and gets written, as in the fresh folders test, while here the user's settings could be lost.
  const auto error = base::error_of(register_scheme_handler(paths_));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("mimeapps.list"), std::string::npos) << *error;
  EXPECT_TRUE(fs::is_directory(paths_.config_dir / "mimeapps.list"));
}

}  // namespace
}  // namespace tavrin::app
