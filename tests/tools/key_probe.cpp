// Benchmark tool: how long a key stroke takes to map or unmap a window, timed in one process so
// that starting programs costs nothing.
//
//   key_probe WINDOW shown X Y   presses Ctrl+grave through XTest and waits until WINDOW is
//                                viewable with its top-left at (X, Y)
//   key_probe WINDOW shown       the same, wherever the window stands
//   key_probe WINDOW hidden      presses Ctrl+grave and waits until WINDOW is no longer viewable
//
// Prints the milliseconds from the press to that state, or fails after 5 s.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kGrave = 0x0060;

std::optional<bool> viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!r) return std::nullopt;
  const bool v = r->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(r);
  return v;
}

std::optional<std::pair<int, int>> top_left(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
  xcb_translate_coordinates_reply_t* r =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  if (!r) return std::nullopt;
  const std::pair<int, int> at{r->dst_x, r->dst_y};
  std::free(r);
  return at;
}

xcb_keycode_t keycode(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
  const xcb_keycode_t code = codes ? codes[0] : 0;
  std::free(codes);
  return code;
}

void key(xcb_connection_t* c, xcb_window_t root, std::uint8_t type, xcb_keycode_t code) {
  xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, root, 0, 0, XCB_NONE);
}

}  // namespace

int main(int argc, char** argv) {
  const bool shown = argc >= 3 && std::strcmp(argv[2], "shown") == 0 && (argc == 3 || argc == 5);
  const bool hidden = argc == 3 && std::strcmp(argv[2], "hidden") == 0;
  if (!shown && !hidden) {
    std::fprintf(stderr, "usage: key_probe WINDOW shown [X Y] | WINDOW hidden\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const std::optional<std::pair<int, int>> wanted =
      argc == 5 ? std::optional(std::pair{std::atoi(argv[3]), std::atoi(argv[4])}) : std::nullopt;
  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
  const xcb_keycode_t ctrl = keycode(symbols, kControlL), grave = keycode(symbols, kGrave);
  xcb_key_symbols_free(symbols);
  if (!ctrl || !grave) return 1;

  const auto t0 = Clock::now();
  key(c, root, XCB_KEY_PRESS, ctrl);
  key(c, root, XCB_KEY_PRESS, grave);
  key(c, root, XCB_KEY_RELEASE, grave);
  key(c, root, XCB_KEY_RELEASE, ctrl);
  xcb_flush(c);
  for (;;) {
    const auto v = viewable(c, window);
    if (v && *v == shown && (!shown || !wanted || top_left(c, root, window) == wanted)) break;
    if (Clock::now() - t0 > std::chrono::seconds(5)) {
      std::fprintf(stderr, "key_probe: the window did not reach the state\n");
      return 1;
    }
  }
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  xcb_disconnect(c);
  return 0;
}
