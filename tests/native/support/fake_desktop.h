#pragma once
// Desktop services for tests: the fake clipboard and shortcuts, monitors set by the test, and
// window hints that are only recorded.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop_services.h"
#include "support/fake_clipboard_service.h"
#include "support/fake_global_shortcuts.h"

namespace tavrin::testing {

class FakeScreens final : public platform::Screens {
 public:
  std::vector<platform::Monitor> monitors;

  std::optional<platform::Monitor> monitor_at(platform::Point p) const override {
    for (const auto& m : monitors) {
      if (m.contains_physical(p)) return m;
    }
    return std::nullopt;
  }
};

class FakeWindowHints final : public platform::WindowHints {
 public:
  std::vector<std::uintptr_t> kept_off_taskbar;
  void keep_off_taskbar(std::uintptr_t window) override { kept_off_taskbar.push_back(window); }
};

// The services, and the fakes behind them for the test to drive.
struct FakeDesktop {
  FakeClipboardService* clipboard = nullptr;
  FakeGlobalShortcuts* shortcuts = nullptr;
  FakeScreens* screens = nullptr;
  FakeWindowHints* window_hints = nullptr;
  platform::DesktopServices services;

  FakeDesktop() {
    auto c = std::make_unique<FakeClipboardService>();
    auto s = std::make_unique<FakeGlobalShortcuts>();
    auto m = std::make_unique<FakeScreens>();
    auto h = std::make_unique<FakeWindowHints>();
    clipboard = c.get();
    shortcuts = s.get();
    screens = m.get();
    window_hints = h.get();
    services = {std::move(c), std::move(s), std::move(m), std::move(h)};
  }
};

}  // namespace tavrin::testing
