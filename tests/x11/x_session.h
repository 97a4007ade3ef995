#pragma once
// A private X session for the integration tests: Xvfb on a display it picks itself, openbox,
// the RandR monitors held by a fixture process for as long as the test runs (the server drops
// a client's monitors when it disconnects), and Xft.dpi for the toolkit's scale. Every process
// is stopped by its id.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrin::x11test {

struct SessionOptions {
  std::string screen = "1920x1080";
  std::vector<std::string> monitors;  // "NAME=WxH+X+Y", a trailing "*" for the primary
  int dpi = 0;                        // Xft.dpi; 0 leaves it unset (scale 1)
  bool window_manager = true;
};

// Reads --screen=, --monitors=A=...;B=..., --dpi= and --no-wm from the command line.
SessionOptions parse_options(int argc, char** argv);

class XSession {
 public:
  XSession() = default;
  ~XSession();  // stops everything it started
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Starts the session; an error text when a part did not come up (what was started is stopped).
  std::optional<std::string> start(const SessionOptions& options);

  // Replaces the monitors (the old fixture ends, a new one holds these).
  std::optional<std::string> set_monitors(const std::vector<std::string>& monitors);

  const std::string& display() const { return display_; }
  const SessionOptions& options() const { return options_; }
  double scale() const { return options_.dpi ? options_.dpi / 96.0 : 1.0; }

 private:
  void stop_pid(pid_t& pid);

  SessionOptions options_;
  std::string display_;
  pid_t xvfb_ = -1, wm_ = -1, monitors_ = -1;
};

// The session the test program runs in.
XSession& session();
void set_session(XSession* session);

}  // namespace tavrin::x11test
