#pragma once
// Window-manager hints the toolkit has no setting for, as EWMH states on X11.
#include "platform/window_hints.h"

namespace tavrin::platform::x11 {

// Does nothing when the display is not X11.
class X11WindowHints final : public WindowHints {
 public:
  void keep_off_taskbar(std::uintptr_t window) override;
  void request_activation(std::uintptr_t window, std::uint32_t time) override;
  void drop_resize_increment(std::uintptr_t window) override;
  std::uint32_t latest_input_time() const override;
};

}  // namespace tavrin::platform::x11
