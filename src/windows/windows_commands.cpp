#include "windows/windows_commands.h"

#include "windows/ball.h"
#include "windows/quick_panel.h"

namespace tavrin::windows {

using bridge::ArgType;
using bridge::Args;
using bridge::Reply;
using bridge::RunKind;

std::vector<bridge::CommandSpec> commands(Host& host) {
  Desktop& d = host.desktop;
  return {
      {"show_main", RunKind::Inline, {},
       [&d](const Args&) -> Reply {
         d.show_main_window();
         return nullptr;
       }},
      {"begin_drag", RunKind::Inline, {},
       [&d](const Args&) -> Reply {
         begin_drag(d);
         return nullptr;
       }},
      {"save_ball_pos", RunKind::Inline, {{"x", ArgType::I32}, {"y", ArgType::I32}},
       [&d](const Args& args) -> Reply {
         if (const auto ball = d.windows.window("ball")) snap_ball(d, *ball, args.i32("x"), args.i32("y"));
         return nullptr;
       }},
      {"collapse_ball", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         collapse_ball(d);
         return nullptr;
       }},
      {"expand_ball", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         expand_ball(d);
         return nullptr;
       }},
      {"ball_collapsed", RunKind::Call, {}, [&d](const Args&) -> Reply { return ball_collapsed(d); }},
      {"show_quick_panel", RunKind::Inline, {},
       [&d](const Args&) -> Reply {
         open_quick_panel(d, "features");
         return nullptr;
       }},
      {"show_ball_menu", RunKind::Inline, {},
       [&d](const Args&) -> Reply {
         open_quick_panel(d, "ball");
         return nullptr;
       }},
      {"hide_quick_panel", RunKind::Call, {},
       [&d](const Args&) -> Reply {
         hide_quick_window(d);
         return nullptr;
       }},
      {"quick_mode", RunKind::Call, {}, [&d](const Args&) -> Reply { return quick_mode(d); }},
      {"resize_quick_panel", RunKind::Inline, {{"height", ArgType::Number}},
       [&d](const Args& args) -> Reply {
         resize_quick_panel(d, args.number("height"));
         return nullptr;
       }},
  };
}

void place_ball_at_start(Desktop& desktop, platform::Window& ball, std::optional<int> x, std::optional<int> y) {
  if (x && y) {
    snap_ball(desktop, ball, *x, *y);
  } else {
    place_ball_first(desktop, ball);
  }
}

void start_quick_watcher(Desktop& desktop) { run_polling(desktop, [&desktop](auto& input, auto& timing) { quick_watcher(desktop, input, timing); }); }

void start_ball_watcher(Desktop& desktop) { run_polling(desktop, [&desktop](auto& input, auto& timing) { ball_watcher(desktop, input, timing); }); }

}  // namespace tavrin::windows
