#pragma once
// The floating ball's native side: following a press to tell a drag from a click, snapping
// to the nearer side edge with the position remembered, single and double clicks, the right
// button's menu, and collapsing to an edge tab and back. Any thread.
#include <string>

#include "windows/satellites.h"

namespace tavrin::windows {

// Where the press ended up; every position in physical pixels.
struct PressOutcome {
  bool moved = false;  // a drag (else a click)
  int ticks = 0;
  platform::Point start;  // the ball's position when the press began
};

// Snaps the ball from the proposed position (x, y) to the nearer side edge of the monitor that
// holds the centre of the proposed rectangle (else the monitor nearest to that centre), then
// stores the snapped position in ui-state.json, whether or not the move worked.
void snap_ball(Desktop& desktop, platform::Window& ball, int x, int y);

// The ball's place when none is stored: the right edge of its monitor, vertically centred.
// Left alone when the monitor cannot be determined.
void place_ball_first(Desktop& desktop, platform::Window& ball);

// Follows one press of the left button on the ball, every 10 ms: once the cursor has moved 7
// pixels (x and y distances added) after the first tick, the ball follows it. Ends when the
// button is let go, after 2001 ticks, or when the thread is asked to stop.
PressOutcome track_ball_press(Desktop& desktop, platform::Window& ball, platform::InputSource& input,
                              base::Timing& timing);

// After the press: a drag snaps the ball; a click is a double click (hide the quick panel,
// show the main window) or a single one (open the quick panel 240 ms later unless another
// click came).
void finish_ball_press(Desktop& desktop, platform::Window& ball, const PressOutcome& outcome, base::Timing& timing);

// The body of the short thread of a single click.
void delayed_single_click(Desktop& desktop, std::uint64_t count, base::Timing& timing);

// begin_drag: starts a press thread for the ball when it exists.
void begin_drag(Desktop& desktop);

void collapse_ball(Desktop& desktop);
void expand_ball(Desktop& desktop);
// Whether ui-state.json stores the ball as collapsed.
bool ball_collapsed(Desktop& desktop);

// After the monitors changed: a ball whose window no longer lies wholly on one monitor moves
// onto the monitor that holds its centre, else the primary (ball_place_after_monitor_change),
// and its place is stored; a shown quick panel is placed by it again.
void follow_monitor_change(Desktop& desktop);

// The watcher's body: every 30 ms while the ball is shown and not collapsed, a new right
// press on it opens the quick panel as the ball's menu (at most once in 350 ms).
void ball_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing);

}  // namespace tavrin::windows
