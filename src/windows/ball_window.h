#pragma once
// Placing the ball window on its monitor. GUI thread.
namespace tavrin::shell {
class ShellWindow;
}

namespace tavrin::windows {

// The ball's first place when no position is stored: the right edge of the monitor it is on,
// vertically centred. Left where the shell put it when the monitor cannot be determined.
void place_ball_at_first_position(shell::ShellWindow& ball);

}  // namespace tavrin::windows
