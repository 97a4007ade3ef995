/*
 * Drives a small floating window from polled pointer input and keeps its place and collapsed flag
 * in the state file. A press runs from begin_drag through track_ball_press to finish_ball_press,
 * which snaps the window after a drag or records a click; a lone click opens the panel later
 * through delayed_single_click. The right button is handled separately, in the loop of
 * ball_watcher. The collapsed flag is not cached here but read from the file when needed, so code
 * that changes it must store it.
 */
#include "windows/ball.h"

#include <cstdint>
#include <cstdlib>

#include "windows/ball_geometry.h"
#include "windows/quick_panel.h"
#include "windows/ui_state.h"

namespace tavrin::windows {

using namespace std::chrono_literals;

namespace {

constexpr auto kPressTick = 10ms;
// At 10 ms a tick this ends a press after about 20 seconds, even if the release is never seen.
constexpr int kPressTickLimit = 2001;
constexpr std::int64_t kDragThreshold = 7;
constexpr auto kSingleClickDelay = 240ms;
constexpr auto kWatcherTick = 30ms;
constexpr auto kMenuGuard = 350ms;
constexpr double kTabWidth = 14, kTabHeight = 52, kBallSize = 64;

std::string point_text(platform::Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

void emit_collapsed(Desktop& desktop, bool collapsed) { desktop.events.emit("ball://collapsed", collapsed); }

}  // namespace

// Either early return leaves both the window and the stored position untouched. The monitor is
// chosen from the proposed point, not from where the window stands now.
void snap_ball(Desktop& desktop, platform::Window& ball, int x, int y) {
  const auto size = ball.outer_size();
  if (!size) return;
  const auto monitor = snap_monitor(desktop.screens.monitors(), {x, y}, *size);
  if (!monitor) return;
  const platform::Point snapped = snapped_position(*monitor, {x, y}, *size);
  ball.set_position(snapped);
  update_ui_state_in(desktop.data_dir(), [snapped](UiState& s) {
    s.ball_x = snapped.x;
    s.ball_y = snapped.y;
  });
}

// Moves the window without storing the position. When the width can't be asked,
// first_ball_position derives one from the monitor's scale.
void place_ball_first(Desktop& desktop, platform::Window& ball) {
  const auto monitor = platform::current_monitor(desktop.screens, ball);
  if (!monitor) return;
  const auto size = ball.outer_size();
  const auto p = first_ball_position({monitor->x, monitor->y, monitor->width, monitor->height}, monitor->scale,
                                     size ? std::optional<int>(size->width) : std::nullopt);
  ball.set_position({p.x, p.y});
}

PressOutcome track_ball_press(Desktop& desktop, platform::Window& ball, platform::InputSource& input,
                              base::Timing& timing) {
  const auto first = input.pointer();
  const platform::Point c0 = first ? first->position : platform::Point{};
  PressOutcome out;
  out.start = ball.outer_position().value_or(platform::Point{});
  std::int64_t dx = 0, dy = 0;
  bool down = true;
  while (down && out.ticks < kPressTickLimit) {
    // A sleep that answers false means the thread is to stop; the outcome then holds what was seen
    // so far.
    if (!timing.sleep(kPressTick)) break;
    ++out.ticks;
    const auto now = input.pointer();
    if (now) {
      // Offsets are taken from the press point, not from the previous tick, so rounding or missed
      // ticks can't add up. With the press at (500,300), a cursor at (504,303) gives 4 + 3 = 7,
      // which starts a drag from the second tick on; a ball that stood at (100,100) then goes to
      // (104,103).
      dx = std::int64_t{now->position.x} - c0.x;
      dy = std::int64_t{now->position.y} - c0.y;
    }
    // The first tick never starts a drag: a quick click may wobble.
    if (!out.moved && out.ticks > 1 && std::llabs(dx) + std::llabs(dy) >= kDragThreshold) out.moved = true;
    // `moved` is never reset, so dragging back to the starting point still counts as a drag. The
    // move comes before the button check, so the distance covered in the tick of the release is
    // not lost.
    if (out.moved) ball.set_position({to_int32(out.start.x + dx), to_int32(out.start.y + dy)});
    // A pointer that can't be read counts as a release and ends the press.
    down = now && now->left;
  }
  desktop.diag("begin_drag: end moved=" + std::string(out.moved ? "true" : "false") +
               " ticks=" + std::to_string(out.ticks) + " start=" + point_text(out.start));
  return out;
}

void finish_ball_press(Desktop& desktop, platform::Window& ball, const PressOutcome& outcome, base::Timing& timing) {
  if (outcome.moved) {
    // Snapping starts from the position read back from the window, not from the last one asked
    // for.
    if (const auto at = ball.outer_position()) snap_ball(desktop, ball, at->x, at->y);
    return;
  }
  const BallClicks::Click click = desktop.state.clicks.record(timing.now());
  if (click.is_double) {
    desktop.diag("click: double -> show main");
    hide_quick_window(desktop);
    desktop.show_main_window();
    return;
  }
  desktop.diag("click: single -> schedule quick panel");
  // The click's count is copied into the task, which later compares it to learn whether another
  // click has come since. `desktop` is held by reference and must outlive the task.
  run_timed(desktop, [&desktop, count = click.count](base::Timing& t) { delayed_single_click(desktop, count, t); });
}

void delayed_single_click(Desktop& desktop, std::uint64_t count, base::Timing& timing) {
  if (!timing.sleep(kSingleClickDelay)) return;
  if (desktop.state.clicks.is_latest(count)) open_quick_panel(desktop, "features");
}

void begin_drag(Desktop& desktop) {
  desktop.diag("begin_drag: entered");
  const auto ball = desktop.windows.window("ball");
  if (!ball) {
    desktop.diag("begin_drag: no ball window");
    return;
  }
  // `ball` is captured by value because this function's local variable is gone once it returns.
  run_polling(desktop, [&desktop, ball](platform::InputSource& input, base::Timing& timing) {
    const PressOutcome outcome = track_ball_press(desktop, *ball, input, timing);
    finish_ball_press(desktop, *ball, outcome, timing);
  });
}

void collapse_ball(Desktop& desktop) {
  const auto ball = desktop.windows.window("ball");
  if (!ball) return;
  hide_quick_window(desktop);
  // The monitor and the side are taken before the resize: the resized window may reach onto a
  // neighbouring monitor.
  const auto monitor = platform::current_monitor(desktop.screens, *ball);
  const Side side = edge_side(monitor, ball->outer_position().value_or(platform::Point{}),
                              ball->outer_size().value_or(platform::Size{}));
  ball->set_logical_size(kTabWidth, kTabHeight);
  if (monitor) {
    // Asked again after the resize, because tab_position needs the tab's real width to sit flush:
    // on a monitor spanning 0 to 1920, a tab 14 pixels wide goes to x = 1906.
    const platform::Size tab = ball->outer_size().value_or(platform::Size{});
    const int y = ball->outer_position().value_or(platform::Point{}).y;
    ball->set_position(tab_position(*monitor, side, tab, y));
  }
  // Only the flag changes, so ball_x and ball_y keep the expanded ball's place. The save comes
  // before the event so that a listener reading the file in response does not find the old flag.
  update_ui_state_in(desktop.data_dir(), [](UiState& s) { s.ball_collapsed = true; });
  emit_collapsed(desktop, true);
  desktop.diag("ball: collapsed to tab");
}

void expand_ball(Desktop& desktop) {
  const auto ball = desktop.windows.window("ball");
  if (!ball) return;
  // Taken on the tab, before the resize: the ball may reach onto the neighbouring monitor.
  const auto monitor = platform::current_monitor(desktop.screens, *ball);
  const Side side = edge_side(monitor, ball->outer_position().value_or(platform::Point{}),
                              ball->outer_size().value_or(platform::Size{}));
  // The size is asked for a second time right after the first.
  ball->set_logical_size(kBallSize, kBallSize);
  ball->set_logical_size(kBallSize, kBallSize);
  if (monitor) {
    const platform::Size size = ball->outer_size().value_or(platform::Size{});
    const int y = ball->outer_position().value_or(platform::Point{}).y;
    ball->set_position(expanded_position(*monitor, side, size, y));
  }
  // Read back after the move so that the file records where the window really stands. If it can't
  // be read, the old coordinates stay and only the flag changes.
  const auto at = ball->outer_position();
  update_ui_state_in(desktop.data_dir(), [at](UiState& s) {
    s.ball_collapsed = false;
    if (at) {
      s.ball_x = at->x;
      s.ball_y = at->y;
    }
  });
  emit_collapsed(desktop, false);
  desktop.diag("ball: expanded");
}

void follow_monitor_change(Desktop& desktop) {
  if (const auto ball = desktop.windows.window("ball")) {
    const auto rect = platform::outer_rect(*ball);
    // The flag decides what the rectangle means: for a collapsed ball it is the tab, and the place
    // to store is then not the window's own.
    const bool collapsed = load_ui_state_from(desktop.data_dir()).ball_collapsed.value_or(false);
    const auto place =
        rect ? ball_place_after_monitor_change(desktop.screens.monitors(), *rect, collapsed) : std::nullopt;
    if (place) {
      ball->set_position(place->window);
      update_ui_state_in(desktop.data_dir(), [stored = place->stored](UiState& s) {
        s.ball_x = stored.x;
        s.ball_y = stored.y;
      });
    }
  }
  // Comes after the ball's move because the panel is placed by the ball.
  const auto quick = desktop.windows.window("quick");
  if (quick && quick->is_visible().value_or(false)) place_quick_panel(desktop);
}

bool ball_collapsed(Desktop& desktop) {
  return load_ui_state_from(desktop.data_dir()).ball_collapsed.value_or(false);
}

void ball_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing) {
  bool was_down = false;  // at the previous tick at which the ball was shown
  std::optional<base::Timing::Clock::time_point> last_menu;
  while (timing.sleep(kWatcherTick)) {
    const auto ball = desktop.windows.window("ball");
    if (!ball || !ball->is_visible().value_or(false)) continue;
    const auto pointer = input.pointer();
    const bool down = pointer && pointer->right;
    // Only the change from up to down counts, so holding the button elsewhere and sliding onto the
    // ball opens nothing.
    if (down && !was_down) {
      const auto rect = platform::outer_rect(*ball);
      const auto now = timing.now();
      // The stored state is read only for a new press on the ball: reading the file on every
      // tick cost the idle program half a percent of a core for the same answers.
      if (rect && contains(*rect, pointer->position) && (!last_menu || now - *last_menu > kMenuGuard) &&
          !load_ui_state_from(desktop.data_dir()).ball_collapsed.value_or(false)) {
        // Set only when the menu opens, so refused presses do not lengthen the guard time. A press
        // exactly 350 ms later is still refused.
        last_menu = now;
        desktop.diag("ball: right click -> menu");
        open_quick_panel(desktop, "ball");
      }
    }
    was_down = down;
  }
}

}  // namespace tavrin::windows
