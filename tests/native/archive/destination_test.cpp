// The destination folder: nothing is created through a link, and removal reaches every level.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "archive/destination.h"
#include "support/archive_fixtures.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;
using archive::Destination;

std::unique_ptr<Destination> make_destination(const fs::path& parent, const std::string& base) {
  auto created = Destination::create(parent, base);
  if (auto* failure = std::get_if<base::Failure>(&created)) {
    ADD_FAILURE() << failure->message;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<Destination>>(created));
}

TEST(ArchiveDestination, NeverCreatesThroughALink) {
  TempDir temp;
  fs::create_directory(temp.path / "outside");
  write_file(temp.path / "outside" / "victim.txt", "untouched");
  auto destination = make_destination(temp.path, "out");
  ASSERT_TRUE(destination);
  // Links that appeared inside the folder while it was being filled.
  fs::create_directory_symlink(temp.path / "outside", temp.path / "out" / "dir");
  fs::create_symlink(temp.path / "outside" / "victim.txt", temp.path / "out" / "file");

  // A link where a folder is expected is "not a folder"; a link as the file itself "a loop".
  EXPECT_EQ(destination->make_dirs("dir/sub"), ENOTDIR);
  EXPECT_EQ(destination->make_parent_dirs("dir/new.txt"), ENOTDIR);
  EXPECT_EQ(destination->create_file("dir/new.txt"), -ENOTDIR);
  EXPECT_EQ(destination->create_file("file"), -ELOOP);
  EXPECT_EQ(read_tree(temp.path / "outside"), (std::map<std::string, std::string>{{"victim.txt", "untouched"}}));

  // Removing the folder removes the links, not what they point to.
  destination->remove();
  EXPECT_FALSE(fs::exists(temp.path / "out"));
  EXPECT_EQ(read_file(temp.path / "outside" / "victim.txt"), "untouched");
}

TEST(ArchiveDestination, ReportsAFileInTheWayAndNamesWithNul) {
  TempDir temp;
  auto destination = make_destination(temp.path, "out");
  ASSERT_TRUE(destination);
  const int fd = destination->create_file("a");
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(destination->make_dirs("a/b"), ENOTDIR);
  EXPECT_EQ(destination->create_file("a/b"), -ENOTDIR);
  EXPECT_EQ(destination->create_file(std::string("x\0y", 3)), -EINVAL);
  EXPECT_EQ(destination->display("a/b"), (temp.path / "out" / "a/b").string());
}

TEST(ArchiveDestination, RemovesTreesDeeperThanAPathCanName) {
  TempDir temp;
  auto destination = make_destination(temp.path, "deep");
  ASSERT_TRUE(destination);
  std::string relative = "d";
  for (int i = 0; i < 2500; ++i) relative += "/d";  // about 5000 bytes, over PATH_MAX
  ASSERT_EQ(destination->make_dirs(relative), 0);
  const int fd = destination->create_file(relative + "/file.txt");
  ASSERT_GE(fd, 0);
  ::close(fd);
  destination->remove();
  EXPECT_EQ(folder_names(temp.path), std::vector<std::string>{});
}

TEST(ArchiveDestination, FailsWhenTheParentIsMissing) {
  TempDir temp;
  auto created = Destination::create(temp.path / "missing", "out");
  ASSERT_TRUE(std::holds_alternative<base::Failure>(created));
  EXPECT_EQ(std::get<base::Failure>(created).message, (temp.path / "missing" / "out").string() + ": No such file or directory");
}

}  // namespace
}  // namespace tavrin::testing
