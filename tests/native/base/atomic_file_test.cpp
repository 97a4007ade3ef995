/*
 * These tests check how a file is replaced through a temporary sibling: the mode the result ends
 * up with, which names count as temporaries, which leftovers are swept, and what a failed write
 * leaves behind. Those that touch the disk work in a TempDir of their own and look at the outcome
 * through lstat, read_file or a folder listing. remove_atomic_leftovers is tested directly and
 * also serves as a probe: when it returns 0 after a failed write, no temporary was left. The last
 * test puts the writer that leaves the folder sync to sync_folder_of through the same checks.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tavrin::base {
namespace {

namespace fs = std::filesystem;
using tavrin::testing::read_file;
using tavrin::testing::TempDir;
using tavrin::testing::write_file;

// The permission bits of the entry itself, not of what a link points to.
unsigned entry_mode_of(const fs::path& path) {
  // Zeroed first, so a failed lstat gives mode 0, which matches none of the expected modes.
  struct stat st {};
  ::lstat(path.c_str(), &st);
  // The mask drops the file type and keeps the set-id and sticky bits: 0100600 for a regular file
  // becomes 0600.
  return st.st_mode & 07777;
}

TEST(AtomicFile, DataFilesArePrivateAndAnOlderReadableFileIsTightened) {
  TempDir dir;
  const fs::path file = dir.path / "clipboard.json";
  ASSERT_FALSE(failed(write_file_atomically(file, "[]")));
  EXPECT_EQ(entry_mode_of(file), 0600u);

  ::chmod(file.c_str(), 0644);
  // No mode is passed, so the private default has to win over the 0644 already on the file instead
  // of being inherited from it.
  ASSERT_FALSE(failed(write_file_atomically(file, "[1]")));
  EXPECT_EQ(read_file(file), "[1]");
  EXPECT_EQ(entry_mode_of(file), 0600u);

  const fs::path shared = dir.path / "entry.desktop";
  ASSERT_FALSE(failed(write_file_atomically(shared, "x", kSharedFileMode)));
  EXPECT_EQ(entry_mode_of(shared), 0644u);
}

TEST(AtomicFile, TemporaryNamesOfOurWrites) {
  const struct {
    const char* entry;
    bool ours;
  } cases[] = {
      {".clipboard.json.a1B2c3", true},
      {".clipboard.json.XXXXXX", true},
      {".clipboard.json.a1B2c", false},     // too short
      {".clipboard.json.a1B2c34", false},   // too long
      {".clipboard.json.a1-2c3", false},    // not a letter or digit
      {"clipboard.json.a1B2c3", false},     // no leading dot
      {".clipboard.jsonxa1B2c3", false},
      {".clipboard.json.bad", false},
      {".hotkeys.json.a1B2c3", false},      // another file's
      {"clipboard.json", false},
  };
  // A match needs a dot, the target's full name, another dot and six letters or digits. The case
  // with "x" for the second dot shows that the separator is compared too, not just the length.
  for (const auto& c : cases) EXPECT_EQ(is_atomic_temp_name(c.entry, "clipboard.json"), c.ours) << c.entry;
}

TEST(AtomicFile, LeftoversOfOurWritesAreRemovedAndNothingElse) {
  TempDir dir;
  // Three of these go: two for clipboard.json and one for ui-state.json. The target itself, a
  // suffix of three characters, a name not on the list and an unrelated file must stay.
  for (const char* name : {".clipboard.json.Ab12Cd", ".clipboard.json.zz99ZZ", ".ui-state.json.q1w2e3",
                           "clipboard.json", ".clipboard.json.bad", ".other.json.Ab12Cd", "notes.txt"}) {
    write_file(dir.path / name, "x");
  }
  // hotkeys.json is on the list below and both suffixes have six characters, so only the entry's
  // type keeps this folder and the link after it from being removed.
  fs::create_directory(dir.path / ".hotkeys.json.Ab12Cd");                           // a folder
  fs::create_symlink(dir.path / "notes.txt", dir.path / ".hotkeys.json.Zz12Cd");     // a link

  EXPECT_EQ(remove_atomic_leftovers(dir.path, {"clipboard.json", "ui-state.json", "hotkeys.json"}), 3u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path)) left.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no fixed order, so they are sorted before the exact
  // comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".clipboard.json.bad", ".hotkeys.json.Ab12Cd", ".hotkeys.json.Zz12Cd",
                                            ".other.json.Ab12Cd", "clipboard.json", "notes.txt"}));
  // A folder that does not exist counts as nothing removed, not as an error.
  EXPECT_EQ(remove_atomic_leftovers(dir.path / "missing", {"clipboard.json"}), 0u);
}

TEST(AtomicFile, AFailedWriteLeavesNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir.path / "folder";
  fs::create_directory(target);
  write_file(target / "inside", "x");
  const auto error = error_of(write_file_atomically(target, "x"));  // rename over a non-empty folder
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->empty());
  // 0 here means the writer removed its own temporary after the rename failed; a remaining
  // ".folder." name with six characters would be counted.
  EXPECT_EQ(remove_atomic_leftovers(dir.path, {"folder"}), 0u);
}

TEST(AtomicFile, NamesUpToTheFileSystemsLimitCanBeWritten) {
  // 255 bytes is the longest name a folder entry may have; the temporary file must fit too.
  const struct {
    const char* what;
    std::string name;
  } cases[] = {
      {"ascii", std::string(251, 'a') + ".txt"},
      {"three-byte characters", [] {
         // 2 + 83 * 3 + 4 = 255 bytes. With three-byte characters, shortening by bytes can land
         // inside a character, which the ASCII case cannot show.
         std::string name = "ab";
         for (int i = 0; i < 83; ++i) name += "导";
         return name + ".txt";
       }()},
      {"the shortest name that is shortened", std::string(248, 'b')},
  };
  // A temporary name adds eight bytes, two dots and six characters, to the target's. A 247-byte
  // name still fits at 255, while 248 gives 256 and has to be shortened.
  for (const auto& c : cases) {
    TempDir dir;
    const fs::path file = dir.path / c.name;
    EXPECT_EQ(error_of(write_file_atomically(file, "kept")), std::nullopt) << c.what;
    EXPECT_EQ(read_file(file), "kept") << c.what;
    std::size_t entries = 0;
    // Only regular files are counted, so 1 means the target stands alone.
    for (const auto& entry : fs::directory_iterator(dir.path)) entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1u) << c.what << ": no temporary file is left";
  }
}

TEST(AtomicFile, AWriterThatSyncsTheFolderLaterWritesAndFailsLikeTheOther) {
  using Writer = Result<Done> (*)(const fs::path&, std::string_view, unsigned);
  // A function pointer carries no default arguments, so the mode is spelled out in each call
  // below.
  for (const Writer write : {Writer{&write_file_atomically}, Writer{&write_file_atomically_sync_later}}) {
    TempDir dir;
    const fs::path file = dir.path / "clipboard.json";
    ASSERT_FALSE(failed(write(file, "[]", kPrivateFileMode)));
    ::chmod(file.c_str(), 0644);
    ASSERT_FALSE(failed(write(file, "[1]", kPrivateFileMode)));
    sync_folder_of(file);
    EXPECT_EQ(read_file(file), "[1]");
    EXPECT_EQ(entry_mode_of(file), 0600u);

    const fs::path target = dir.path / "folder";
    fs::create_directory(target);
    write_file(target / "inside", "x");
    const auto error = error_of(write(target, "x", kPrivateFileMode));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    // Both names are listed, so a temporary left by the two successful writes would be counted as
    // well as one from the failed write.
    EXPECT_EQ(remove_atomic_leftovers(dir.path, {"folder", "clipboard.json"}), 0u);
  }
}

}  // namespace
}  // namespace tavrin::base
