#include "archive/archive_library.h"

#include <gtest/gtest.h>

namespace tavrin::archive {
namespace {

// A 7z extraction fails with a message, not a crash, when libarchive is missing or is not
// the library it should be.
TEST(ArchiveLibrary, AMissingOrForeignLibraryLoadsNothing) {
  EXPECT_FALSE(load_archive_library("libtavrin-no-such-archive.so.13"));
  EXPECT_FALSE(load_archive_library("libz.so.1"));
  ASSERT_NE(archive_library(), nullptr);
}

}  // namespace
}  // namespace tavrin::archive
