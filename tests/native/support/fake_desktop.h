#pragma once
// Desktop services for tests: the fake clipboard and shortcuts, monitors set by the test, window
// hints that are only recorded, and a pointer and screen pixels the test scripts.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/desktop_services.h"
#include "support/fake_clipboard_service.h"
#include "support/fake_global_shortcuts.h"
#include "support/fake_input.h"
#include "support/fake_pixels.h"

namespace tavrin::testing {

class FakeScreens final : public platform::Screens {
 public:
  std::vector<platform::Monitor> list;
  std::vector<platform::Monitor> monitors() const override { return list; }
  platform::Subscription subscribe(std::function<void()> on_change) override {
    return changed.add(std::move(on_change));
  }

  // The monitors change to `now`, and the subscribers hear of it.
  void change(std::vector<platform::Monitor> now) {
    list = std::move(now);
    changed.notify();
  }

 private:
  platform::Subscribers<> changed;
};

class FakeWindowHints final : public platform::WindowHints {
 public:
  std::vector<std::uintptr_t> kept_off_taskbar;
  std::vector<std::pair<std::uintptr_t, std::uint32_t>> activations;
  std::vector<std::uintptr_t> increments_dropped;
  std::uint32_t input_time = 0;
  void keep_off_taskbar(std::uintptr_t window) override { kept_off_taskbar.push_back(window); }
  void request_activation(std::uintptr_t window, std::uint32_t time) override { activations.emplace_back(window, time); }
  void drop_resize_increment(std::uintptr_t window) override { increments_dropped.push_back(window); }
  std::uint32_t latest_input_time() const override { return input_time; }
};

// The services, and the fakes behind them for the test to drive.
struct FakeDesktop {
  FakeClipboardService* clipboard = nullptr;
  FakeGlobalShortcuts* shortcuts = nullptr;
  FakeScreens* screens = nullptr;
  FakeWindowHints* window_hints = nullptr;
  FakeInputSources* input = nullptr;
  FakePixelSamplers* pixels = nullptr;
  platform::DesktopServices services;

  FakeDesktop() {
    auto c = std::make_unique<FakeClipboardService>();
    auto s = std::make_unique<FakeGlobalShortcuts>();
    auto m = std::make_unique<FakeScreens>();
    auto h = std::make_unique<FakeWindowHints>();
    auto i = std::make_unique<FakeInputSources>();
    auto p = std::make_unique<FakePixelSamplers>();
    clipboard = c.get();
    shortcuts = s.get();
    screens = m.get();
    window_hints = h.get();
    input = i.get();
    pixels = p.get();
    services = {std::move(c), std::move(s), std::move(m), std::move(h), std::move(i), std::move(p)};
  }
};

}  // namespace tavrin::testing
