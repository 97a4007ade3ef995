/*
 * Binds window commands declared in the bridge manifest to calls on one shared Desktop, and gives
 * start-up its calls for placing the ball and running the two watchers. A command body reads the
 * arguments it needs, calls into the desktop, and answers null or passes the called function's
 * result back as the reply.
 */
#include "windows/windows_commands.h"

#include "bridge/command_manifest.h"
#include "windows/ball.h"
#include "windows/quick_panel.h"

namespace tavrin::windows {

using bridge::Args;
using bridge::Reply;

std::vector<bridge::CommandSpec> commands(Host& host) {
  // The bodies capture the Desktop itself, so the Host may end once the table is returned, while
  // the Desktop must outlive the table.
  Desktop& d = host.desktop;
  return {
      bridge::manifest::command(bridge::manifest::show_main,
       [&d](const Args&) -> Reply {
         d.show_main_window();
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::begin_drag,
       [&d](const Args&) -> Reply {
         begin_drag(d);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::save_ball_pos,
       [&d](const Args& args) -> Reply {
         // Without a "ball" window, x and y are not even read and the command still answers null.
         if (const auto ball = d.windows.window("ball")) snap_ball(d, *ball, args.i32("x"), args.i32("y"));
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::collapse_ball,
       [&d](const Args&) -> Reply {
         collapse_ball(d);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::expand_ball,
       [&d](const Args&) -> Reply {
         expand_ball(d);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::ball_collapsed, [&d](const Args&) -> Reply { return ball_collapsed(d); }),
      bridge::manifest::command(bridge::manifest::show_quick_panel,
       [&d](const Args&) -> Reply {
         open_quick_panel(d, "features");
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::show_ball_menu,
       [&d](const Args&) -> Reply {
         open_quick_panel(d, "ball");
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::hide_quick_panel,
       [&d](const Args&) -> Reply {
         hide_quick_window(d);
         return nullptr;
       }),
      bridge::manifest::command(bridge::manifest::quick_mode, [&d](const Args&) -> Reply { return quick_mode(d); }),
      bridge::manifest::command(bridge::manifest::resize_quick_panel,
       [&d](const Args& args) -> Reply {
         resize_quick_panel(d, args.number("height"));
         return nullptr;
       }),
  };
}

void place_ball_at_start(Desktop& desktop, platform::Window& ball, std::optional<int> x, std::optional<int> y) {
  // A lone coordinate is no point to snap to: x = 100 with y empty goes to the first placement.
  if (x && y) {
    snap_ball(desktop, ball, *x, *y);
  } else {
    place_ball_first(desktop, ball);
  }
}

// run_polling supplies input and timing; desktop is held by reference and must live as long as the
// polling does.
void start_quick_watcher(Desktop& desktop) { run_polling(desktop, [&desktop](auto& input, auto& timing) { quick_watcher(desktop, input, timing); }); }

void start_ball_watcher(Desktop& desktop) { run_polling(desktop, [&desktop](auto& input, auto& timing) { ball_watcher(desktop, input, timing); }); }

}  // namespace tavrin::windows
