#pragma once
// A fixture for tests that need a widget application: made for the suite (offscreen under
// ctest) unless the process already has one.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace tavrin::testing {

class WidgetAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      GTEST_SKIP() << "the process runs another kind of application object";
    }
  }

 private:
  static inline int argc_ = 1;
  static inline char arg0_[] = "tavrin_native_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QApplication> app_;
};

}  // namespace tavrin::testing
