// Test tool: another program that holds a global shortcut. Registers the accelerator given
// as its argument, prints "ready" (or the error) and keeps it until it is ended.
#include <QGuiApplication>
#include <cstdio>

#include "platform/x11/x11_global_shortcuts.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: hold_shortcut ACCELERATOR\n");
    return 2;
  }
  tavrin::platform::x11::X11GlobalShortcuts shortcuts;
  if (auto error = tavrin::base::error_of(shortcuts.register_shortcut(argv[1], [](tavrin::platform::ShortcutState) {}))) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
