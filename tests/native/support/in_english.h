#pragma once
// A fixture for tests that compare texts in English, the language the pages may switch to.
#include <gtest/gtest.h>

#include "base/language.h"

namespace tavrin::testing {

struct InEnglish : ::testing::Test {
  void SetUp() override { base::set_ui_english(true); }
  void TearDown() override { base::set_ui_english(false); }
};

}  // namespace tavrin::testing
