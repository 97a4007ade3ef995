#pragma once
// An application object for a test that builds the program's services, which always run under
// one: made when the process has none and ended with the test. An earlier suite in the same
// process may have ended its own, and with it Qt's global thread pool, which a new one brings back.
#include <QCoreApplication>
#include <memory>

namespace tavrin::testing {

class CoreApp {
 public:
  CoreApp() {
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  CoreApp(const CoreApp&) = delete;
  CoreApp& operator=(const CoreApp&) = delete;

 private:
  int argc_ = 1;
  char arg0_[20] = "tavrin_native_tests";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
};

}  // namespace tavrin::testing
