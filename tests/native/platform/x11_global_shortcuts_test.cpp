// The X11 facility against a real X server: a private Xvfb, keys sent by xdotool, and this test
// program itself as the other client that holds a key. The facility runs in a child process
// (this program again, on the xcb platform), so no other test's application is disturbed.
#include "platform/global_shortcuts.h"
#include "platform/x11/x11_global_shortcuts.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/in_english.h"
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tavrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kChildFlag = "TAVRIN_SHORTCUT_TEST_CHILD";

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::filesystem::path dir(std::string(rest.substr(0, colon)));
    if (!dir.empty() && access((dir / name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Reads everything from `fd` until end of file or until `deadline_ms` has passed.
std::string read_until_eof(int fd, int deadline_ms) {
  std::string out;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < deadline_ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    std::array<char, 4096> buf;
    const ssize_t n = read(fd, buf.data(), buf.size());
    if (n <= 0) break;
    out.append(buf.data(), static_cast<std::size_t>(n));
  }
  return out;
}

// The child's wait status; a child still running after `deadline_ms` is killed.
int wait_for_exit(pid_t pid, int deadline_ms) {
  int status = 0;
  QElapsedTimer clock;
  clock.start();
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (clock.elapsed() > deadline_ms) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(10000);
  }
  return status;
}

// A private X server on a display number it chooses itself; stopped by its process id.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                  "640x480x24", "-nolisten", "tcp"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto argv = c_strings(args);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes the display number once it accepts connections.
    const std::string number = read_until_eof(fds[0], 10000);
    close(fds[0]);
    if (pid_ > 0 && !number.empty() && number.back() == '\n') {
      display_ = ":" + number.substr(0, number.size() - 1);
    }
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Another X client holding Ctrl+Shift+K (without CapsLock or NumLock) on the root window.
class KeyHolder {
 public:
  explicit KeyHolder(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {}
  ~KeyHolder() { xcb_disconnect(c_); }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;

  bool hold_ctrl_shift_k() {
    if (xcb_connection_has_error(c_)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c_);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'k');
    const xcb_keycode_t k = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    if (k == 0) return false;
    const auto cookie = xcb_grab_key_checked(c_, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, k,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(c_, cookie);
    std::free(error);
    return error == nullptr;
  }

 private:
  xcb_connection_t* c_;
};

using X11GlobalShortcutsOnXvfb = tavrin::testing::InEnglish;
using X11GlobalShortcutsOnXvfbChild = tavrin::testing::InEnglish;

TEST_F(X11GlobalShortcutsOnXvfb, PressesReleasesAndTakenKeys) {
  if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  KeyHolder other(server.display());
  ASSERT_TRUE(other.hold_ctrl_shift_k());

  // The checks run in this program again, on the new display.
  std::vector<std::string> args{"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                "--gtest_filter=X11GlobalShortcutsOnXvfbChild.DISABLED_Run"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("DISPLAY=") || entry.starts_with("QT_QPA_PLATFORM=")) continue;
    // The child runs its one test whichever shard of the tests started it.
    if (entry.starts_with("GTEST_TOTAL_SHARDS=") || entry.starts_with("GTEST_SHARD_INDEX=")) continue;
    env.emplace_back(entry);
  }
  env.push_back("DISPLAY=" + server.display());
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back(std::string(kChildFlag) + "=1");

  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  auto argv = c_strings(args);
  auto envp = c_strings(env);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  ASSERT_EQ(spawned, 0);
  const std::string output = read_until_eof(out[0], 60000);
  close(out[0]);
  const int status = wait_for_exit(child, 5000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Counts the key presses the server sends to the root window, before the facility sees them.
class RootPressCounter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
      ++presses;
      last_state = reinterpret_cast<const xcb_key_press_event_t*>(event)->state;
    }
    return false;
  }
  int presses = 0;
  std::uint16_t last_state = 0;
};

// Sets the symbols of some keys, as a layout switch would, from a connection of its own.
void remap_keys(const std::vector<std::pair<xcb_keycode_t, std::array<xcb_keysym_t, 2>>>& keys) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  for (const auto& [code, syms] : keys) {
    xcb_change_keyboard_mapping(c, 1, code, 2, syms.data());
  }
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // wait until done
  xcb_disconnect(c);
}

// Runs xdotool with the event loop turning, then lets the loop settle for a while.
void xdotool(const QStringList& args, int settle_ms = 300) {
  QProcess tool;
  tool.start("xdotool", args);
  ASSERT_TRUE(tool.waitForStarted(5000));
  QElapsedTimer clock;
  clock.start();
  while (tool.state() != QProcess::NotRunning && clock.elapsed() < 15000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    tool.waitForFinished(5);
  }
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  clock.restart();
  while (clock.elapsed() < settle_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(X11GlobalShortcutsOnXvfbChild, DISABLED_Run) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "started by X11GlobalShortcutsOnXvfb";
  int argc = 3;
  char arg0[] = "shortcut-test", arg1[] = "-platform", arg2[] = "xcb";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  QGuiApplication app(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");

  x11::X11GlobalShortcuts shortcuts;
  RootPressCounter counter;  // installed last, so it sees each event first
  app.installNativeEventFilter(&counter);

  std::vector<std::string> seen;
  std::vector<std::uint32_t> times;  // event_time() as each handler call saw it
  const auto record = [&seen, &times, &shortcuts](ShortcutState s) {
    seen.push_back(s == ShortcutState::Pressed ? "pressed" : "released");
    times.push_back(shortcuts.event_time());
  };
  ASSERT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Alt+B", record)), std::nullopt);
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("alt+ctrl+b", record)),
            "the shortcut alt+ctrl+b is already registered as Ctrl+Alt+B");
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Shift+Ctrl+K", record)),
            "the shortcut Shift+Ctrl+K is already taken by another program");

  // A stroke; the press's handler sees the key event's server time, nothing else does.
  xdotool({"key", "--clearmodifiers", "ctrl+alt+b"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NE(times[0], 0u);
  EXPECT_EQ(shortcuts.event_time(), 0u);

  // Held past the server's auto-repeat delay.
  seen.clear();
  counter.presses = 0;
  xdotool({"keydown", "ctrl+alt+b", "sleep", "1.5", "keyup", "b", "keyup", "alt", "keyup", "ctrl"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));
  EXPECT_GT(counter.presses, 3) << "the server sent no auto-repeat";

  // The modifiers let go before the key.
  seen.clear();
  xdotool({"keydown", "ctrl+alt+b", "keyup", "ctrl", "keyup", "alt", "keyup", "b"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));

  // With NumLock on (the keymap puts it on Mod2 here).
  seen.clear();
  xdotool({"key", "Num_Lock", "key", "ctrl+alt+b", "key", "Num_Lock"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));
  EXPECT_TRUE(counter.last_state & XCB_MOD_MASK_2) << "NumLock was not on";

  // Given back: the keys no longer reach the handler, and the key is free again.
  seen.clear();
  EXPECT_EQ(base::error_of(shortcuts.unregister_shortcut("Ctrl+Alt+B")), std::nullopt);
  xdotool({"key", "--clearmodifiers", "ctrl+alt+b"});
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_EQ(base::error_of(shortcuts.register_shortcut("Alt+Ctrl+B", record)), std::nullopt);

  // Another layout, set while running (y and z swapped as on a German keyboard, a dead key in
  // place of the backquote): a key is grabbed where the layout puts it, and a key the layout
  // lacks where a US keyboard has it.
  remap_keys({{52, {'y', 'Y'}}, {29, {'z', 'Z'}}, {49, {0xfe52, 0xb0}}});
  ASSERT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Alt+Y", record)), std::nullopt);
  ASSERT_EQ(base::error_of(shortcuts.register_shortcut("Ctrl+Backquote", record)), std::nullopt);
  seen.clear();
  xdotool({"key", "--clearmodifiers", "ctrl+alt+y"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));
  seen.clear();
  xdotool({"key", "--clearmodifiers", "ctrl+dead_circumflex"});
  EXPECT_THAT(seen, ElementsAre("pressed", "released"));
}

}  // namespace
}  // namespace tavrin::platform
