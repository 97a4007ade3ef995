/*
 * Opens, places, resizes and hides the quick panel, finding its window by name each time and
 * giving up quietly when it is gone. The mode lives in shared state behind a mutex and is also
 * sent to the pages as an event. Opening and resizing both go through the same placement, which
 * reads the ball's current position.
 */
#include "windows/quick_panel.h"

#include <algorithm>

#include "windows/quick_geometry.h"

namespace tavrin::windows {

using namespace std::chrono_literals;

void open_quick_panel(Desktop& desktop, const std::string& mode) {
  {
    // Stored before the window lookup, so quick_mode answers the new mode even when there is no
    // panel window.
    std::lock_guard lock(desktop.state.quick_mode_mutex);
    desktop.state.quick_mode = mode;
  }
  const auto quick = desktop.windows.window("quick");
  if (!quick) return;
  place_quick_panel(desktop);
  // With the keyboard, as the answer to the click that opened it (on the ball, or a button in
  // another window): Escape closes it at once. The window manager focuses no new panel itself.
  quick->show_for_latest_input();
  // The body runs on another thread after this call has returned, so it holds its own copy of the
  // mode. A sleep that answers false sends no event.
  run_timed(desktop, [&desktop, mode](base::Timing& timing) {
    if (timing.sleep(80ms)) desktop.events.emit("quick://mode", mode);
  });
}

void place_quick_panel(Desktop& desktop) {
  const auto quick = desktop.windows.window("quick");
  const auto ball = desktop.windows.window("ball");
  if (!quick || !ball) return;
  const auto ball_at = ball->outer_position();
  if (!ball_at) return;
  const platform::Size ball_size = ball->outer_size().value_or(platform::Size{});
  const platform::Size panel_size = quick->outer_size().value_or(platform::Size{});
  const auto monitor = platform::current_monitor(desktop.screens, *ball);
  if (!monitor) return;
  quick->set_position(quick_panel_position(*monitor, *ball_at, ball_size, panel_size));
}

void hide_quick_window(Desktop& desktop) {
  if (const auto quick = desktop.windows.window("quick")) quick->hide();
}

void resize_quick_panel(Desktop& desktop, double height) {
  const auto quick = desktop.windows.window("quick");
  if (!quick) return;
  quick->set_logical_size(kQuickPanelWidth, std::clamp(height, kQuickMinHeight, kQuickMaxHeight));
  // The place depends on the height: a panel above the ball must move up as it grows to keep its
  // gap.
  place_quick_panel(desktop);
}

std::string quick_mode(Desktop& desktop) {
  std::lock_guard lock(desktop.state.quick_mode_mutex);
  return desktop.state.quick_mode;
}

void quick_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing) {
  const auto first = input.pointer();
  // A button already held at the start is not a new press, so the click that opened the panel does
  // not hide it.
  bool was_down = first && first->left;
  while (timing.sleep(40ms)) {
    const auto quick = desktop.windows.window("quick");
    if (!quick) return;
    const auto pointer = input.pointer();
    const bool down = pointer && pointer->left;
    if (down && !was_down && quick->is_visible().value_or(false)) {
      const auto rect = platform::outer_rect(*quick);
      if (rect && !contains(*rect, pointer->position)) {
        quick->hide();
        return;
      }
    }
    // Updated after presses inside too, so dragging from the panel to the outside does not count
    // as a new press.
    was_down = down;
  }
}

}  // namespace tavrin::windows
