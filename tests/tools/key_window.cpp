// Benchmark tool: the plain X client that the ring benchmark measures the toolbox against. It
// grabs Ctrl+grave on the root window and maps its 460 x 460 window at (X, Y) on one press,
// unmaps it on the next. Prints "ready WINDOW" once the grab holds.
//
//   key_window X Y
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: key_window X Y\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const auto x = static_cast<int16_t>(std::atoi(argv[1])), y = static_cast<int16_t>(std::atoi(argv[2]));

  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, x, y, 460, 460, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL, values);
  // Where it was asked to stand: the window manager keeps a position the user chose.
  // WM_NORMAL_HINTS: 18 words, the first the flags (USPosition), then x and y.
  uint32_t hints[18] = {1, static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);

  xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0x0060);
  const xcb_keycode_t grave = codes ? codes[0] : 0;
  std::free(codes);
  xcb_key_symbols_free(symbols);
  if (!grave) return 1;
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_grab_key_checked(c, 0, screen->root, XCB_MOD_MASK_CONTROL, grave, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  if (error) {
    std::fprintf(stderr, "key_window: Ctrl+grave is taken\n");
    return 1;
  }
  std::printf("ready %u\n", window);
  std::fflush(stdout);

  bool mapped = false;
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
      mapped = !mapped;
      if (mapped) {
        xcb_map_window(c, window);
      } else {
        xcb_unmap_window(c, window);
      }
      xcb_flush(c);
    }
    std::free(event);
  }
  xcb_disconnect(c);
  return 0;
}
