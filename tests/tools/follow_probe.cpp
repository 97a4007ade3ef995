// Benchmark tool: how long a window takes to stand at its new place, timed in one process so
// that starting programs costs nothing.
//
//   follow_probe pointer WINDOW PX PY WX WY   moves the pointer to (PX, PY) through XTest and
//                                             waits until WINDOW's top-left is at (WX, WY)
//   follow_probe move WINDOW X Y              asks for WINDOW at (X, Y) (ConfigureWindow) and
//                                             waits until its top-left has moved
//
// Prints the milliseconds, or fails after 5 s.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::optional<std::pair<int, int>> top_left(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
  xcb_translate_coordinates_reply_t* r =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  if (!r) return std::nullopt;
  const std::pair<int, int> at{r->dst_x, r->dst_y};
  std::free(r);
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  const bool pointer = argc == 7 && std::strcmp(argv[1], "pointer") == 0;
  const bool move = argc == 5 && std::strcmp(argv[1], "move") == 0;
  if (!pointer && !move) {
    std::fprintf(stderr, "usage: follow_probe pointer WINDOW PX PY WX WY | move WINDOW X Y\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
  const auto before = top_left(c, root, window);
  if (!before) return 1;

  const auto t0 = Clock::now();
  if (pointer) {
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(x), static_cast<int16_t>(y),
                        XCB_NONE);
  } else {
    const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  }
  xcb_flush(c);
  const std::pair<int, int> wanted{pointer ? std::atoi(argv[5]) : 0, pointer ? std::atoi(argv[6]) : 0};
  for (;;) {
    const auto at = top_left(c, root, window);
    if (at && (pointer ? *at == wanted : *at != *before)) break;
    if (Clock::now() - t0 > std::chrono::seconds(5)) {
      std::fprintf(stderr, "follow_probe: the window did not arrive\n");
      return 1;
    }
  }
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  xcb_disconnect(c);
  return 0;
}
