/*
 * Runs a private X server for the tests, with an optional window manager, font resolution and
 * monitor layout. start() launches Xvfb, learns its display number through a pipe and passes that
 * display to the helpers it spawns afterwards. The monitors come last, so that a running window
 * manager can be probed until it has caught up with them. Failures come back as a message and
 * success as nullopt. The server, window manager and monitor helper are kept as process ids, which
 * the destructor stops, the server last.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace tavrin::x11test {

namespace {

using Clock = std::chrono::steady_clock;

// Not owned: whoever calls set_session() keeps the session alive while tests use it.
XSession* g_session = nullptr;

// The pointers lead into `strings`, which must outlive the result and stay unchanged; the closing
// null is what the spawn calls need to find the end.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> environment_with_display(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    // The inherited DISPLAY is left out, so the one added below is the only one and no child
    // reaches the user's own screen through it.
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

// Starts `args` with standard output to `out_fd` (or /dev/null) and standard error to ours
// (or /dev/null when `quiet`); -1 when it cannot be started.
pid_t spawn(std::vector<std::string> args, const std::string& display, int out_fd = -1, int in_fd = -1,
            bool quiet = true) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates stay open across exec, while the pipe ends themselves, made with O_CLOEXEC,
  // close in the child.
  if (in_fd >= 0) posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto env = environment_with_display(display);
  auto argv = c_strings(args);
  auto envp = c_strings(env);
  pid_t pid = -1;
  // posix_spawnp returns the error itself, and the pid is unspecified after a failure, so it is
  // set back to -1.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads from `fd` until a line feed, end of file or `seconds`.
std::string read_line(int fd, int seconds) {
  std::string out;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end && out.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 100 ms lets the loop notice the deadline. What was read by then is
    // returned, so callers must check for the line feed themselves.
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = read(fd, buf, sizeof buf);
    // End of file: the writer is gone, so waiting longer would bring nothing.
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

// Whether the window manager lists `window` among its clients.
bool listed(xcb_connection_t* c, xcb_window_t root, xcb_atom_t client_list, xcb_window_t window) {
  xcb_get_property_reply_t* prop =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, client_list, XCB_ATOM_WINDOW, 0, 4096), nullptr);
  bool found = false;
  if (prop) {
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(prop));
    // The length is in bytes and a window id takes four, so 12 bytes are three windows.
    for (int i = 0; i < xcb_get_property_value_length(prop) / 4; ++i) found = found || windows[i] == window;
  }
  std::free(prop);
  return found;
}

// Maps a window and waits until the window manager has taken it on, then lets it go: the
// window manager has then handled everything that happened before (a change of monitors).
bool window_manager_caught_up(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool done = false;
  if (!xcb_connection_has_error(c)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const char name[] = "_NET_CLIENT_LIST";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (atom && !done && Clock::now() < end) {
      // Mapped again now and then: a window mapped before the window manager redirected maps
      // would never be taken on.
      xcb_unmap_window(c, probe);
      xcb_map_window(c, probe);
      xcb_flush(c);
      // About half a second of looking, 100 times 5 ms, before the probe is mapped again.
      for (int i = 0; i < 100 && !done; ++i) {
        done = listed(c, screen->root, atom->atom, probe);
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    std::free(atom);
    xcb_destroy_window(c, probe);
  }
  // Even a failed xcb_connect returns an object that has to be released this way.
  xcb_disconnect(c);
  return done;
}

bool window_manager_ready(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool ready = false;
  if (!xcb_connection_has_error(c)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // Looked up without creating it: the atom is NONE until some client has interned the name.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
      xcb_get_property_reply_t* prop =
          xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      // A window manager following EWMH puts the id of its check window here; four bytes mean that
      // one id is present.
      ready = prop && xcb_get_property_value_length(prop) == 4;
      std::free(prop);
    }
    std::free(atom);
  }
  xcb_disconnect(c);
  return ready;
}

// Waits for `pid` to end (it is reaped); its exit status, or nullopt when it still runs.
std::optional<int> wait_exit(pid_t pid, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    int status = 0;
    // This is the raw wait status, so callers need WIFEXITED and WEXITSTATUS to get the exit code.
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

}  // namespace

SessionOptions parse_options(int argc, char** argv) {
  SessionOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--screen=", 0) == 0) o.screen = a.substr(9);
    if (a.rfind("--dpi=", 0) == 0) o.dpi = std::atoi(a.c_str() + 6);
    if (a == "--no-wm") o.window_manager = false;
    if (a.rfind("--monitors=", 0) == 0) {
      std::string rest = a.substr(11);
      // "A;B" gives A, then B from offset 2. After a trailing semicolon the offset equals the
      // size, which substr accepts; the empty piece is skipped and the loop ends.
      for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t semi = rest.find(';', at);
        const std::string one = rest.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        if (!one.empty()) o.monitors.push_back(one);
        if (semi == std::string::npos) break;
        at = semi + 1;
      }
    }
  }
  return o;
}

XSession::~XSession() {
  // The helpers are clients of the server, so they end while it still runs.
  stop_pid(monitors_);
  stop_pid(wm_);
  stop_pid(xvfb_);
}

void XSession::stop_pid(pid_t& pid) {
  // Negative and zero ids must not reach kill(), which would take them for whole groups of
  // processes. The -1 set at the end makes a second call do nothing.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (!wait_exit(pid, 5)) {  // never signalled again once reaped: the id may be another's by then
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

std::optional<std::string> XSession::start(const SessionOptions& options) {
  options_ = options;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
  // Xvfb writes the display number it picked to this descriptor once it accepts clients.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // -noreset: the server would otherwise reset each time its last client leaves (our probes
  // below), dropping a client that connects meanwhile.
  std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", options.screen + "x24",
                                "-nolisten", "tcp", "-noreset"};
  auto argv = c_strings(args);
  if (posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) xvfb_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With our copy closed, Xvfb holds the only write end, so read_line sees end of file at once if
  // the server dies.
  close(fds[1]);
  const std::string number = read_line(fds[0], 15);
  close(fds[0]);
  // A number without its line feed may be cut short, so it counts as a failure; "99\n" becomes
  // ":99" below.
  if (xvfb_ <= 0 || number.empty() || number.back() != '\n') return "Xvfb did not open a display";
  display_ = ":" + number.substr(0, number.size() - 1);

  if (options.window_manager) {
    wm_ = spawn({"openbox"}, display_);
    if (wm_ <= 0) return "openbox could not be started";
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (!window_manager_ready(display_)) {
      int status = 0;
      if (waitpid(wm_, &status, WNOHANG) == wm_) {
        // waitpid has just reaped it, so the destructor must not signal this id any more.
        wm_ = -1;
        return "openbox ended before it managed the screen (status " + std::to_string(status) + ")";
      }
      if (Clock::now() > end) return "openbox did not manage the screen";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (options.dpi > 0) {
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0) return "no pipe";
    const pid_t xrdb = spawn({"xrdb", "-merge"}, display_, -1, in[0]);
    close(in[0]);
    const std::string line = "Xft.dpi: " + std::to_string(options.dpi) + "\n";
    (void)!write(in[1], line.data(), line.size());
    // xrdb reads its input to the end, so it finishes only after this close.
    close(in[1]);
    if (xrdb <= 0) return "xrdb could not be started";
    const auto status = wait_exit(xrdb, 10);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return "xrdb failed";
  }
  if (!options.monitors.empty()) return set_monitors(options.monitors);
  return std::nullopt;
}

std::optional<std::string> XSession::set_monitors(const std::vector<std::string>& monitors) {
  // The previous helper is gone before the new one sets its layout, so two never run side by side.
  stop_pid(monitors_);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "no pipe";
  std::vector<std::string> args{TAVRIN_HOLD_MONITORS};
  args.insert(args.end(), monitors.begin(), monitors.end());
  monitors_ = spawn(args, display_, out[1], -1, false);
  close(out[1]);
  const std::string line = read_line(out[0], 15);
  close(out[0]);
  if (monitors_ <= 0 || line != "ready\n") return "hold_monitors did not set the monitors";
  // Without a window manager there is nothing to wait for; with one, tests start only after it has
  // seen the new layout.
  if (wm_ > 0 && !window_manager_caught_up(display_)) return "openbox did not take a window on";
  options_.monitors = monitors;
  return std::nullopt;
}

// set_session() must have run before, as the pointer is used unchecked.
XSession& session() { return *g_session; }
void set_session(XSession* s) { g_session = s; }

}  // namespace tavrin::x11test
