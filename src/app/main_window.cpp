/*
 * Switches between the main window and the smaller ones in response to tray events and close
 * requests. Opening from the tray hides the ball and quick windows and brings the main one
 * forward; closing hides the main window and shows the ball instead. Each window is looked up when
 * needed and may be absent.
 */
#include "app/main_window.h"

#include "app/app_context.h"
#include "shell/shell_window.h"

namespace tavrin::app {

void show_main_window(AppContext& app) {
  if (auto* ball = app.shell.window("ball")) ball->hide_window();
  if (auto* quick = app.shell.window("quick")) quick->hide_window();
  if (auto* main = app.shell.window("main")) {
    main->show_window(false);
    main->unminimize();
    main->focus_window();
  }
}

}  // namespace tavrin::app

#include "base/diag_log.h"

namespace tavrin::app {

bool on_main_window_close_requested(AppContext& app) {
  base::diag_log("main: CloseRequested -> hide main");
  auto* main = app.shell.window("main");
  if (main) main->hide_window();
  auto* ball = app.shell.window("ball");
  if (!ball) return true;
  // Tested after the hide above, so the ball normally appears; it is hidden only if the main
  // window is still visible.
  if (!main || !main->isVisible()) {
    ball->show_window(false);
  } else {
    ball->hide_window();
  }
  return true;
}

}  // namespace tavrin::app

namespace tavrin::app {

void on_tray_icon_event(AppContext& app, QSystemTrayIcon::ActivationReason reason) {
  // Other activation reasons, such as a double click or the context menu, are ignored.
  if (reason == QSystemTrayIcon::Trigger) show_main_window(app);
}

void on_tray_menu_event(AppContext& app, const std::string& id) {
  if (id == "open") {
    show_main_window(app);
  } else if (id == "quit") {
    app.request_exit(0);
  }
}

}  // namespace tavrin::app
