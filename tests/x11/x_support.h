#pragma once
// What the X11 tests do beside the program: wait for a state with the event loop turning, ask
// the server where a window really is and what the window manager was told, and drive the
// pointer through XTest. Each helper uses a connection of its own.
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/screens.h"

namespace tavrin::platform {
// Rectangles and points in failure messages.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }
}  // namespace tavrin::platform

namespace tavrin::x11test {

// Turns the event loop until `check` holds; false after `timeout` (a failing test, never a pause).
bool wait_until(const std::function<bool()>& check, std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Turns the event loop for at least `duration`: only for holding a button down as a user would.
void hold_for(std::chrono::milliseconds duration);

struct XWindowState {
  platform::Rect rect;  // on the root window, device pixels
  bool mapped = false;
};
std::optional<XWindowState> x_window_state(unsigned long window);

// The atom names of the window's _NET_WM_STATE.
std::vector<std::string> net_wm_state(unsigned long window);

// Whether the window manager lists the window among its clients (it has taken it on).
bool managed(unsigned long window);

// The window that has the keyboard focus (the top-level client, as the window manager set it).
unsigned long focused_window();

// The X server's time now, as a user's input event now would carry it.
std::uint32_t server_time();

// The pointer, moved and pressed as a user would (button 1 left, 3 right).
void pointer_to(int x, int y);
void button(int number, bool press);
// A key, by the X key symbol it gives, pressed or released as a user would.
void key(unsigned keysym, bool press);

}  // namespace tavrin::x11test
