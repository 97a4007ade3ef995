/*
 * Guards the map of window handles with one mutex. Lookups hand out a shared pointer, so a handle
 * already obtained outlives clear() or an add() that replaces its label.
 */
#include "shell/window_registry.h"

namespace tavrin::shell {

std::shared_ptr<platform::Window> WindowRegistry::window(std::string_view label) const {
  std::lock_guard lock(mutex_);
  const auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

void WindowRegistry::add(std::string label, std::shared_ptr<platform::Window> window) {
  std::lock_guard lock(mutex_);
  windows_[std::move(label)] = std::move(window);
}

void WindowRegistry::clear() {
  std::lock_guard lock(mutex_);
  windows_.clear();
}

}  // namespace tavrin::shell
