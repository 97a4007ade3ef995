// The X11 integration tests: real windows, monitors, pointer and clipboard on a private X
// session started here (see x_session.h), with this program as a Qt application on it.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "x_session.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tavrin::x11test::XSession session;
  if (auto error = session.start(tavrin::x11test::parse_options(argc, argv))) {
    std::fprintf(stderr, "x11 tests: %s\n", error->c_str());
    return 1;
  }
  setenv("DISPLAY", session.display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  tavrin::x11test::set_session(&session);
  int qt_argc = 1;
  char name[] = "tavrin-x11-tests";
  char* qt_argv[] = {name, nullptr};
  int result = 0;
  {
    QApplication app(qt_argc, qt_argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
