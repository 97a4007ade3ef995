/*
 * Switches the screen between the main window and its small companions, looking each window up by
 * name on every call.
 */
#include "windows/main_window.h"

#include "base/diag_log.h"

namespace tavrin::windows {

void show_main_window(platform::Windows& windows) {
  if (const auto ball = windows.window("ball")) ball->hide();
  if (const auto quick = windows.window("quick")) quick->hide();
  if (const auto main = windows.window("main")) {
    main->show(platform::Activation::Activate);
    main->unminimize();
    main->focus();
  }
}

bool on_main_window_close_requested(platform::Windows& windows) {
  base::diag_log("main: CloseRequested -> hide main");
  const auto main = windows.window("main");
  if (main) main->hide();
  const auto ball = windows.window("ball");
  if (!ball) return true;
  // Visibility is read back after the hide: a main window that is missing, or whose visibility
  // cannot be read, counts as hidden.
  if (!main || !main->is_visible().value_or(false)) {
    ball->show(platform::Activation::NoActivate);
  } else {
    ball->hide();
  }
  return true;
}

}  // namespace tavrin::windows
