#pragma once
// The program's top-level windows, driven from any thread.
//
// Positions are physical pixels on the desktop; sizes are asked for in logical pixels and
// read back in physical ones (window_geometry.h says how one becomes the other). Writes are
// carried out on the GUI thread in the order they were made, from whatever thread; reads answer
// at once from a snapshot that already holds what was last asked for, so a size set and read
// back right away reads the new size, although the window system applies it later.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/screens.h"

namespace tavrin::platform {

enum class Activation {
  Activate,    // the window manager gives the window the focus
  NoActivate,  // shown without taking the focus from the window that has it
};

class Window {
 public:
  virtual ~Window() = default;

  // The outer rectangle's top-left corner and size in physical pixels (frameless windows:
  // outer equals inner), and whether it is shown. nullopt once the window is gone.
  virtual std::optional<Point> outer_position() const = 0;
  virtual std::optional<Size> outer_size() const = 0;
  virtual std::optional<bool> is_visible() const = 0;

  // Moves the outer top-left corner to `physical`, exactly.
  virtual void set_position(Point physical) = 0;
  // Resizes to `width` x `height` logical pixels (rounded to whole ones).
  virtual void set_logical_size(double width, double height) = 0;
  // Shows the window. A window that never takes the focus is shown without it whatever is
  // asked; a satellite is raised above the others and kept off the taskbar and pager.
  virtual void show(Activation activation) = 0;
  virtual void hide() = 0;
  virtual void unminimize() = 0;
  // Raises the window and asks the window manager for the focus.
  virtual void focus() = 0;
  // Shows and raises the window as the answer to the user's input event of X server time
  // `user_time` (a key press that the toolkit has seen), and gives it the focus: the window
  // manager learns of that input when it maps the window and is asked for the focus with that
  // time once the window is mapped, so focus-stealing prevention lets the window take the focus
  // from the one the user worked in before that event. A window that never takes the focus is
  // only shown.
  virtual void show_for_input(std::uint32_t user_time) = 0;
  // As show_for_input, for the latest key or mouse-button press the toolkit saw in one of the
  // program's windows: the click there that led to this window.
  virtual void show_for_latest_input() = 0;
};

class Windows {
 public:
  virtual ~Windows() = default;
  // The window with this label, or null when it was not built (or is gone). Any thread.
  virtual std::shared_ptr<Window> window(std::string_view label) const = 0;
};

// The rectangle of a window in physical pixels; nullopt when its position or size cannot be read.
std::optional<Rect> outer_rect(const Window& window);

// The monitor a window is on: the one its rectangle overlaps most, else the nearest. nullopt
// when the window's rectangle cannot be read or there is no monitor.
std::optional<Monitor> current_monitor(const Screens& screens, const Window& window);

}  // namespace tavrin::platform
