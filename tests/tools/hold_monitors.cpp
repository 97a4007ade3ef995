// Test tool: splits the X screen into RandR monitors and holds a connection while they are
// used. Monitors set by clients are dropped when the server resets, which it does when its
// last client leaves (unless started with -noreset): the held connection keeps that from
// happening between the test's own clients.
//
//   hold_monitors NAME=WxH+X+Y[*] ...     (a trailing * marks the primary monitor)
//
// Monitors set before that are not named here are deleted. The first monitor takes over the
// screen's output, so its automatic monitor goes away; the others have no output. Prints
// "ready" once the server lists exactly these, then waits to be ended.
#include <sys/uio.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct MonitorArg {
  std::string name;
  int width = 0, height = 0, x = 0, y = 0;
  bool primary = false;
};

bool parse(const char* arg, MonitorArg& out) {
  const char* eq = std::strchr(arg, '=');
  if (!eq) return false;
  out.name.assign(arg, eq);
  char star = 0;
  const int n = std::sscanf(eq + 1, "%dx%d%d%d%c", &out.width, &out.height, &out.x, &out.y, &star);
  out.primary = n == 5 && star == '*';
  return n >= 4 && out.width > 0 && out.height > 0 && !out.name.empty();
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// RRSetMonitor, sent by hand: libxcb 1.15's generated request closes the connection with a
// request-length error.
xcb_void_cookie_t set_monitor(xcb_connection_t* c, xcb_window_t root, const xcb_randr_monitor_info_t& info,
                              const xcb_randr_output_t* outputs) {
  struct {
    uint8_t major, minor;
    uint16_t length;
    uint32_t window;
  } header{0, 0, 0, root};
  iovec parts[5];
  parts[2] = {&header, sizeof header};
  parts[3] = {const_cast<xcb_randr_monitor_info_t*>(&info), sizeof info};
  parts[4] = {const_cast<xcb_randr_output_t*>(outputs), info.nOutput * sizeof(xcb_randr_output_t)};
  xcb_protocol_request_t request{3, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1};
  return {xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &request)};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<MonitorArg> monitors_wanted;
  for (int i = 1; i < argc; ++i) {
    MonitorArg s;
    if (!parse(argv[i], s)) {
      std::fprintf(stderr, "usage: hold_monitors NAME=WxH+X+Y[*] ...\n");
      return 2;
    }
    monitors_wanted.push_back(s);
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "hold_monitors: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  Reply<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr), &std::free);
  if (!version || version->major_version < 1 || (version->major_version == 1 && version->minor_version < 5)) {
    std::fprintf(stderr, "hold_monitors: the server has no RandR 1.5\n");
    return 1;
  }
  Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(c, xcb_randr_get_screen_resources_current(c, root), nullptr),
      &std::free);
  const int outputs = resources ? xcb_randr_get_screen_resources_current_outputs_length(resources.get()) : 0;
  const xcb_randr_output_t output = outputs > 0 ? xcb_randr_get_screen_resources_current_outputs(resources.get())[0] : 0;

  // Earlier sets stay until deleted (the automatic monitor cannot be, and need not be).
  Reply<xcb_randr_get_monitors_reply_t> before(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr),
                                               &std::free);
  if (before) {
    for (auto it = xcb_randr_get_monitors_monitors_iterator(before.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
      if (!it.data->automatic) xcb_randr_delete_monitor(c, root, it.data->name);
    }
  }

  for (std::size_t i = 0; i < monitors_wanted.size(); ++i) {
    const MonitorArg& s = monitors_wanted[i];
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(s.name.size()), s.name.c_str()), nullptr),
        &std::free);
    if (!atom) return 1;
    struct {
      xcb_randr_monitor_info_t info;
      xcb_randr_output_t outputs[1];
    } record{};
    record.info.name = atom->atom;
    record.info.primary = s.primary ? 1 : 0;
    record.info.automatic = 0;
    record.info.nOutput = (i == 0 && output) ? 1 : 0;
    record.info.x = static_cast<int16_t>(s.x);
    record.info.y = static_cast<int16_t>(s.y);
    record.info.width = static_cast<uint16_t>(s.width);
    record.info.height = static_cast<uint16_t>(s.height);
    record.info.width_in_millimeters = static_cast<uint32_t>(s.width * 254 / 960);  // 96 dpi
    record.info.height_in_millimeters = static_cast<uint32_t>(s.height * 254 / 960);
    record.outputs[0] = output;
    Reply<xcb_generic_error_t> error(xcb_request_check(c, set_monitor(c, root, record.info, record.outputs)),
                                     &std::free);
    if (error) {
      std::fprintf(stderr, "hold_monitors: the server refused monitor %s (error %d)\n", s.name.c_str(),
                   error->error_code);
      return 1;
    }
  }
  Reply<xcb_randr_get_monitors_reply_t> listed(xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr),
                                               &std::free);
  if (!listed || static_cast<std::size_t>(listed->nMonitors) != monitors_wanted.size()) {
    std::fprintf(stderr, "hold_monitors: the server lists %d monitors, not %zu\n", listed ? listed->nMonitors : -1,
                 monitors_wanted.size());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  // Held until a signal ends the process or the display goes.
  while (!xcb_connection_has_error(c)) {
    if (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
      std::free(event);
    } else {
      break;
    }
  }
  xcb_disconnect(c);
  return 0;
}
