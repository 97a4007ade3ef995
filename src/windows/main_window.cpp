#include "windows/main_window.h"

#include "base/diag_log.h"
#include "shell/shell.h"
#include "shell/shell_window.h"

namespace tavrin::windows {

void show_main_window(shell::Shell& shell) {
  if (auto* ball = shell.window("ball")) ball->hide_window();
  if (auto* quick = shell.window("quick")) quick->hide_window();
  if (auto* main = shell.window("main")) {
    main->show_window(false);
    main->unminimize();
    main->focus_window();
  }
}

bool on_main_window_close_requested(shell::Shell& shell) {
  base::diag_log("main: CloseRequested -> hide main");
  auto* main = shell.window("main");
  if (main) main->hide_window();
  auto* ball = shell.window("ball");
  if (!ball) return true;
  if (!main || !main->isVisible()) {
    ball->show_window(false);
  } else {
    ball->hide_window();
  }
  return true;
}

}  // namespace tavrin::windows
