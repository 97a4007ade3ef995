// Test tool: copies COUNT texts in a row, as fast as a reader takes them: it takes the X
// clipboard with a new text each time ("PREFIX N " and then SIZE letters) and moves on once
// that text was read as UTF8_STRING, or after a second. Prints "done READ" with how many of
// the texts were read, and ends.
//
//   clip_burst COUNT SIZE PREFIX
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: clip_burst COUNT SIZE PREFIX\n");
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const std::size_t size = std::strtoul(argv[2], nullptr, 10);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  // The text goes in one property change: no INCR transfer here.
  if (size + 64 > xcb_get_maximum_request_length(c) * 4 - 64) {
    std::fprintf(stderr, "clip_burst: SIZE is over one request\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    screen->root_visual, 0, nullptr);
  const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  const xcb_atom_t targets = atom(c, "TARGETS");

  int read = 0;
  for (int n = 1; n <= count; ++n) {
    const std::string text = std::string(argv[3]) + " " + std::to_string(n) + " " + std::string(size, 'z');
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < end) {
      xcb_generic_event_t* event = xcb_poll_for_event(c);
      if (!event) {
        if (xcb_connection_has_error(c)) return 1;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, 20);
        continue;
      }
      if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
        const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = request->property == xcb_atom_t{XCB_ATOM_NONE} ? request->target : request->property;
        if (request->target == targets) {
          const xcb_atom_t offered[] = {targets, utf8};
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, notify.property, XCB_ATOM_ATOM, 32, 2,
                              offered);
        } else if (request->target == utf8) {
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, notify.property, utf8, 8,
                              static_cast<uint32_t>(text.size()), text.data());
          taken = true;
        } else {
          notify.property = XCB_ATOM_NONE;
        }
        xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
      }
      std::free(event);
    }
    if (taken) ++read;
  }
  std::printf("done %d\n", read);
  std::fflush(stdout);
  xcb_disconnect(c);
  return 0;
}
