/*
 * Joins a window's separately read position and size into one physical rectangle, by which its
 * monitor is found.
 */
#include "platform/windows.h"

namespace tavrin::platform {

std::optional<Rect> outer_rect(const Window& window) {
  const auto position = window.outer_position();
  const auto size = window.outer_size();
  // The window may go between the two reads, so either can be empty alone.
  if (!position || !size) return std::nullopt;
  return Rect{position->x, position->y, size->width, size->height};
}

std::optional<Monitor> current_monitor(const Screens& screens, const Window& window) {
  const auto rect = outer_rect(window);
  if (!rect) return std::nullopt;
  return monitor_for_rect(screens.monitors(), *rect);
}

}  // namespace tavrin::platform
