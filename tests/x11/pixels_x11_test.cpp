// Screen pixels and the picker on a real X server: a window of one known colour is read back
// exactly, on a thread of the reader's own, and points off every monitor answer nothing.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <future>
#include <thread>

#include "base/thread_set.h"
#include "base/timing.h"
#include "picker/picker_commands.h"
#include "platform/qt/qt_screens.h"
#include "platform/x11/x11_input.h"
#include "platform/x11/x11_pixels.h"
#include "support/recording_sink.h"
#include "x_session.h"
#include "x_support.h"

namespace tavrin::x11test {
namespace {

using platform::Point;
using platform::Rgb;

// An unmanaged window filled by the server with one colour, for as long as it lives.
class ColourWindow {
 public:
  ColourWindow(platform::Rect r, Rgb rgb) : c_(xcb_connect(nullptr, nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    const uint32_t values[] = {pixel_of(*screen, rgb), 1};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, static_cast<int16_t>(r.x),
                      static_cast<int16_t>(r.y), static_cast<uint16_t>(r.width), static_cast<uint16_t>(r.height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c_, window_);
    xcb_flush(c_);
  }
  ~ColourWindow() { xcb_disconnect(c_); }
  ColourWindow(const ColourWindow&) = delete;
  ColourWindow& operator=(const ColourWindow&) = delete;

 private:
  // The pixel value of `rgb` in the root visual (true colour).
  static uint32_t pixel_of(const xcb_screen_t& screen, Rgb rgb) {
    for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != screen.root_visual) continue;
        const auto place = [](uint32_t mask, uint8_t value) {
          int shift = 0;
          while (!(mask & (1u << shift))) ++shift;
          const uint32_t field = mask >> shift;
          return (static_cast<uint32_t>(value) * field / 255) << shift;
        };
        return place(v.data->red_mask, rgb.r) | place(v.data->green_mask, rgb.g) | place(v.data->blue_mask, rgb.b);
      }
    }
    return 0;
  }

  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
};

// The sample at `p`, read on a thread of its own (as the picker thread reads).
std::optional<Rgb> sample_on_worker(platform::PixelSamplers& samplers, Point p) {
  return std::async(std::launch::async, [&samplers, p] { return samplers.open()->sample(p); }).get();
}

// A point on the last monitor, away from the others.
Point spot(const std::vector<platform::Monitor>& monitors) {
  const auto& m = monitors.back();
  return {m.x + 30, m.y + 40};
}

TEST(Pixels, AWindowOfOneColourIsReadExactlyAndPointsOffEveryMonitorAnswerNothing) {
  platform::qt::QtScreens screens;
  platform::x11::X11PixelSamplers samplers(screens);
  const auto monitors = screens.monitors();
  ASSERT_FALSE(monitors.empty());
  const Point p = spot(monitors);
  const Rgb colour{0x0A, 0x7F, 0xFF};
  ColourWindow window({p.x, p.y, 40, 30}, colour);
  ASSERT_TRUE(wait_until([&] { return sample_on_worker(samplers, p) == colour; }));
  // The screen is painted in steps (a compositor may run): each pixel is waited for.
  EXPECT_TRUE(wait_until([&] { return sample_on_worker(samplers, {p.x + 39, p.y + 29}) == colour; }))
      << "the window's last pixel";
  {
    ColourWindow black({p.x, p.y, 2, 2}, {0, 0, 0});
    ColourWindow white({p.x + 2, p.y, 2, 2}, {255, 255, 255});
    ASSERT_TRUE(wait_until([&] { return sample_on_worker(samplers, {p.x + 2, p.y}) == Rgb{255, 255, 255}; }));
    EXPECT_TRUE(wait_until([&] { return sample_on_worker(samplers, p) == Rgb{0, 0, 0}; }));
  }

  int right = 0, bottom = 0;
  for (const auto& m : monitors) {
    right = std::max(right, m.x + m.width);
    bottom = std::max(bottom, m.y + m.height);
  }
  const Point off[] = {{-1, 0}, {0, -1}, {right, 0}, {0, bottom}, {-40000, 5}, {5, 40000}};
  for (const Point q : off) EXPECT_EQ(sample_on_worker(samplers, q), std::nullopt) << q.x << "," << q.y;
  // Monitors of different heights leave a part of the root window on no monitor.
  for (const auto& m : monitors) {
    const Point below{m.x, m.y + m.height};
    const bool covered = std::any_of(monitors.begin(), monitors.end(), [&](const auto& n) { return n.contains(below); });
    if (!covered && below.y < bottom) {
      EXPECT_EQ(sample_on_worker(samplers, below), std::nullopt) << m.name;
    }
  }
}

TEST(Pixels, ThePickerPreviewsPicksAndCancelsWithTheRealPointerKeysAndScreen) {
  platform::qt::QtScreens screens;
  platform::x11::X11PixelSamplers samplers(screens);
  platform::x11::X11InputSources inputs;
  testing::RecordingSink events;
  picker::PickerState state;
  base::ThreadSet threads;
  picker::Host host{state, inputs, samplers, events,
                    [&threads](std::function<void(std::stop_token)> body) { threads.start(std::move(body)); },
                    [](std::stop_token stop) { return std::make_unique<base::StoppableTiming>(std::move(stop)); }};
  const Point p = spot(screens.monitors());
  ColourWindow window({p.x, p.y, 40, 30}, {0x12, 0xAB, 0x34});
  ASSERT_TRUE(wait_until([&] { return sample_on_worker(samplers, p) == Rgb{0x12, 0xAB, 0x34}; }));
  const auto seen = [&events](const std::string& name, const std::string& payload) {
    for (const auto& e : events.events()) {
      if (e.name == name && e.payload == payload) return true;
    }
    return false;
  };
  const std::string at_spot = R"({"r":18,"g":171,"b":52,"hex":"#12AB34","x":)" + std::to_string(p.x + 5) +
                              ",\"y\":" + std::to_string(p.y + 5) + "}";

  pointer_to(p.x + 5, p.y + 5);
  picker::start_picker(host);
  ASSERT_TRUE(wait_until([&] { return seen("picker://preview", at_spot); }));
  button(1, true);
  hold_for(std::chrono::milliseconds(100));
  button(1, false);
  ASSERT_TRUE(wait_until([&] { return seen("picker://picked", at_spot); }));
  EXPECT_FALSE(state.active());

  picker::start_picker(host);
  ASSERT_TRUE(wait_until([&] { return events.events().back().name == "picker://preview"; }));
  key(0xFF1B, true);
  hold_for(std::chrono::milliseconds(100));
  key(0xFF1B, false);
  ASSERT_TRUE(wait_until([&] { return seen("picker://cancelled", "null"); }));
  EXPECT_FALSE(state.active());
  int ends = 0;
  for (const auto& e : events.events()) ends += e.name != "picker://preview";
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace tavrin::x11test
