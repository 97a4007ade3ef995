#pragma once
// Bringing the main window forward and putting it away.
namespace tavrin::app {

struct AppContext;

// Hides the ball and the quick panel, then shows, unminimizes and focuses the main window.
// Each step is skipped when its window is missing.
void show_main_window(AppContext& app);

}  // namespace tavrin::app

namespace tavrin::app {

// The main window's close request: keeps the window, hides it and shows the ball (the ball
// is visible exactly while the main window is hidden). Answers true: the close is prevented.
bool on_main_window_close_requested(AppContext& app);

}  // namespace tavrin::app

#include <QSystemTrayIcon>
#include <string>

namespace tavrin::app {

// A left click on the tray icon (on release) brings the main window forward; every other
// icon event is ignored (the menu opens on a right click by itself).
void on_tray_icon_event(AppContext& app, QSystemTrayIcon::ActivationReason reason);

// The tray menu: `open` brings the main window forward, `quit` ends with exit code 0.
void on_tray_menu_event(AppContext& app, const std::string& id);

}  // namespace tavrin::app
