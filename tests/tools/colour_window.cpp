// Test tool: a window filled with one colour by the X server, above the other windows and out
// of the window manager's hands, so what the screen shows there is known exactly.
//
//   colour_window WxH+X+Y RRGGBB
//
// Prints "ready" and the window's id once it is shown, then "button N" for each press of a mouse
// button on it and "key N" (the key code) for each key pressed while it has the keyboard, until
// it is ended (or the display goes).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Box {
  int width = 0, height = 0, x = 0, y = 0;
};

bool parse_box(const char* text, Box& out) {
  return std::sscanf(text, "%dx%d%d%d", &out.width, &out.height, &out.x, &out.y) == 4 && out.width > 0 &&
         out.height > 0;
}

bool parse_colour(const std::string& text, unsigned& out) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  out = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

// The pixel value of 0xRRGGBB in the root visual (true colour).
uint32_t pixel_of(const xcb_screen_t& screen, unsigned rgb) {
  for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem; xcb_depth_next(&d)) {
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
      if (v.data->visual_id != screen.root_visual) continue;
      const auto place = [](uint32_t mask, unsigned value) {
        int shift = 0;
        while (!(mask & (1u << shift))) ++shift;
        return (value * (mask >> shift) / 255) << shift;
      };
      return place(v.data->red_mask, rgb >> 16) | place(v.data->green_mask, (rgb >> 8) & 0xFF) |
             place(v.data->blue_mask, rgb & 0xFF);
    }
  }
  return 0;
}

xcb_window_t make_window(xcb_connection_t* c, const xcb_screen_t& screen, const Box& box, unsigned rgb) {
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {pixel_of(screen, rgb), 1,
                           XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_KEY_PRESS};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen.root, static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
                    static_cast<uint16_t>(box.width), static_cast<uint16_t>(box.height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  Box box;
  unsigned rgb = 0;
  if (argc != 3 || !parse_box(argv[1], box) || !parse_colour(argv[2], rgb)) {
    std::fprintf(stderr, "usage: colour_window WxH+X+Y RRGGBB\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "colour_window: cannot open the display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t top = make_window(c, *screen, box, rgb);
  xcb_map_window(c, top);
  xcb_flush(c);
  bool announced = false;
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const int type = event->response_type & 0x7F;
    const bool mapped = type == XCB_MAP_NOTIFY && reinterpret_cast<xcb_map_notify_event_t*>(event)->window == top;
    if (type == XCB_BUTTON_PRESS || type == XCB_KEY_PRESS) {
      std::printf("%s %u\n", type == XCB_BUTTON_PRESS ? "button" : "key",
                  static_cast<unsigned>(reinterpret_cast<xcb_button_press_event_t*>(event)->detail));
      std::fflush(stdout);
    }
    std::free(event);
    if (mapped && !announced) {
      // Raised above whatever was mapped meanwhile.
      const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
      xcb_configure_window(c, top, XCB_CONFIG_WINDOW_STACK_MODE, above);
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
      std::printf("ready %u\n", static_cast<unsigned>(top));
      std::fflush(stdout);
      announced = true;
    }
  }
  xcb_disconnect(c);
  return 0;
}
