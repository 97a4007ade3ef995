#include "ocr/engine_library.h"

#include <gtest/gtest.h>

namespace tavrin::ocr {
namespace {

// Recognition fails with a message, not a crash, when the engine is missing or is not the
// library it should be.
TEST(EngineLibrary, AMissingOrForeignLibraryLoadsNothing) {
  EXPECT_FALSE(load_engine_library("libtavrin-no-such-engine.so.5"));
  EXPECT_FALSE(load_engine_library("libz.so.1"));
  ASSERT_NE(engine_library(), nullptr);
}

}  // namespace
}  // namespace tavrin::ocr
