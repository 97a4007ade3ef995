#include "app/startup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "app/context.h"
#include "app/crash_report.h"
#include "app/data_folder_start.h"
#include "app/deep_link.h"
#include "app/deep_link_rules.h"
#include "app/exit_signals.h"
#include "app/pending_link.h"
#include "app/scheme_registration.h"
#include "app/services.h"
#include "app/single_instance.h"
#include "app/tray.h"
#include "app/web_engine_flags.h"
#include "app/webview_dir_choice.h"
#include "base/atomic_file.h"
#include "base/console.h"
#include "base/diag_log.h"
#include "base/paths.h"
#include "base/product.h"
#include "base/stack_thread.h"
#include "bridge/event_sink.h"
#include "engine/engine_commands.h"
#include "files/unique_path.h"
#include "platform/desktop_services.h"
#include "shell/asset_scheme.h"
#include "shell/download_saver.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"
#include "windows/ball.h"
#include "windows/main_geometry.h"
#include "windows/main_window.h"
#include "windows/ring.h"
#include "uistate/ui_state.h"
#include "windows/windows_commands.h"

namespace tavrin::app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kContextStack = 8 * 1024 * 1024;
// How long running tasks may take to end once the event loop has ended.
constexpr std::chrono::milliseconds kTaskExitBound{2000};

// For the start-up benchmark only: when TAVRIN_TRACE_STARTUP is set, marks each phase with the
// wall-clock time in milliseconds, so the benchmark can tell where the time goes.
void trace_phase(const char* phase) {
  static const bool enabled = std::getenv("TAVRIN_TRACE_STARTUP") != nullptr;
  if (!enabled) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "[trace] %s %lld\n", phase, static_cast<long long>(ms));
}

// The console shows the program's own lines and real errors, not the web engine's reports.
// Both must be set before the application object and the engine exist.
void configure_web_engine() {
  // Qt Quick's own software renderer draws the web views: it repaints only the changed part of
  // a window, where OpenGL redraws all of it every frame, which costs a core's tenth or more
  // whenever a page changes several times a second (the colour picker's preview) and OpenGL is
  // a CPU rasteriser. The pages need no GPU. A backend the user chose stays.
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  const std::string flags = web_engine_flags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString());
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
  QLoggingCategory::setFilterRules(QString::fromUtf8(kQuietLoggingRules.data(), static_cast<qsizetype>(kQuietLoggingRules.size())));
}

// Takes the images: the icon's pixmaps are their only copy kept.
QIcon icon_from(std::vector<QImage> images) {
  QIcon icon;
  for (QImage& image : images) icon.addPixmap(QPixmap::fromImage(std::move(image)));
  return icon;
}

void show_startup_box(const std::string& body) {
  QMessageBox::warning(nullptr, QString::fromUtf8(base::kProductName) + QStringLiteral(" - 启动失败"),
                       QString::fromStdString(body));
}

// The first size clamped to the primary monitor's work area and centred in it: at 150 % on a
// 1920 x 1080 screen the 1280 x 800 window would be taller than the screen, its title bar above it.
void place_main_window(shell::ShellWindow& window) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return;
  const QRect area = primary->availableGeometry();
  const shell::WindowDefinition& def = window.definition();
  const platform::Size minimum = def.min_size ? platform::Size{def.min_size->width, def.min_size->height} : platform::Size{};
  const platform::Rect r = windows::first_main_rect({area.x(), area.y(), area.width(), area.height()},
                                                    {def.size.width, def.size.height}, minimum);
  window.resize(r.width, r.height);
  window.move(r.x, r.y);
}

void build_ball(Services& services, const uistate::UiState& state) {
  if (auto error = base::error_of(services.shell.build_satellite("ball"))) {
    base::console::write(base::console::ball_failed(*error));
    return;
  }
  platform::Window& ball = *services.shell.window("ball")->handle();
  ball.set_logical_size(64, 64);
  if (const auto size = ball.outer_size()) base::console::write(base::console::ball_size(size->width, size->height));
  windows::place_ball_at_start(services.windows_desktop, ball, state.ball_x, state.ball_y);
}

// The ring, quick-panel and ball watchers, in this order.
void start_watchers(Services& services) {
  windows::start_ring_watcher(services.windows_desktop);
  windows::start_quick_watcher(services.windows_desktop);
  windows::start_ball_watcher(services.windows_desktop);
}

void setup(Services& services, const std::vector<std::string>& args) {
  // 1-3: the URL scheme, deep links, the launch link.
  if (auto error = base::error_of(register_url_scheme())) {
    base::console::write(base::console::scheme_registration_failed(*error));
  }
  if (auto link = launch_link(args)) set_pending_link(std::move(*link));

  // 4: the web data folder and the main window; only here can start-up fail for good.
  const char* env_folder = std::getenv("TAVRIN_WEBVIEW_DATA_DIR");
  const CandidateInputs inputs{env_folder ? std::optional<std::string>(env_folder) : std::nullopt,
                               base::executable_dir(), base::local_data_home(), base::user_temp_dir()};
  const WebviewChoice choice = choose_webview_dir(
      webview_dir_candidates(inputs),
      webview_choice_steps(
          [&services](const std::optional<fs::path>& folder) { return services.shell.build_main_window(folder); },
          [](const std::string& line) { base::console::write(line); }));
  if (!choice.built) report_startup_failure(choice.failure, show_startup_box);
  shell::ShellWindow& main = *services.shell.window("main");
  shell::save_downloads(*main.shell_page()->profile(), files::unique_path_in);
  place_main_window(main);
  main.handle()->show(platform::Activation::Activate);
  trace_phase("main_window");

  // 5-8: the UI state and the three satellites, hidden.
  const uistate::UiState state = uistate::load_ui_state();
  build_ball(services, state);
  if (auto error = base::error_of(services.shell.build_satellite("quick"))) {
    base::console::write(base::console::quick_panel_failed(*error));
  }
  if (auto error = base::error_of(services.shell.build_satellite("ring"))) {
    base::console::write(base::console::ring_failed(*error));
  } else {
    // Each showing sizes the ring (place_ring); until the first, it stays 1 x 1, since the
    // engine keeps a drawing buffer of a hidden page's size (0.8 MB at 460 x 460).
    services.shell.window("ring")->handle()->set_logical_size(1, 1);
  }

  // 9-11: the tray and the main window's close handler; other threads emit through the sink
  // their host was given.
  build_tray(services, QApplication::windowIcon());
  main.on_close_requested = [&services] { return windows::on_main_window_close_requested(services.shell.windows()); };

  // 12-16: the machinery of the subsystems, in their order.
  clipboard::start_clipboard_history(services.clipboard_host);
  hotkeys::start_hotkeys(services.hotkeys_host);
  windows::register_ring_shortcut(services.windows_desktop, *services.desktop.shortcuts,
                                  [](const std::string& line) { base::console::write(line); });
  engine::register_emergency_stop(services.engine_host);
  start_watchers(services);
  // A monitor can go while the program runs: what stood on it would be left off every screen.
  services.monitors_watch = services.desktop.screens->subscribe(
      [&services] { windows::follow_monitor_change(services.windows_desktop); });
  trace_phase("setup_done");
}

// The event loop has ended. Tasks are asked to stop and get a short while: one stuck in the
// system (a read on a hung disk) must not keep the process, and with it the instance lock,
// alive. State files are saved as they change; only the clipboard changes already taken may
// still wait for their save, so they are saved before the process ends at once.
int end_of_run(Services& services, int code) {
  if (services.tasks.shutdown(kTaskExitBound)) return code;
  base::diag_log("exit: a task is still running -> ending now");
  services.clipboard.recorder.drain();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace

int run(int argc, char** argv) {
  trace_phase("run");
  shell::register_asset_scheme();
  configure_web_engine();

  std::optional<Context> context;
  const bool started = base::run_on_thread_with_stack(kContextStack, [&context] {
    try {
      context = build_context();
    } catch (...) {
      context.reset();
    }
  });
  if (!started) {
    std::fputs("[岚舟] cannot start the thread that builds the generated context\n", stderr);
    return 1;
  }
  if (!context) {
    std::fputs("[岚舟] creating the generated context failed\n", stderr);
    return 101;
  }

  QCoreApplication::setApplicationName(QString::fromUtf8(context->identifier.data(),
                                                         static_cast<qsizetype>(context->identifier.size())));
  QApplication qapp(argc, argv);
  // No application display name: Qt would append it to every window title (" — name"), and
  // each window's title is exactly its own.
  QApplication::setQuitOnLastWindowClosed(false);
  trace_phase("app_object");
  const QIcon icon = icon_from(std::exchange(context->icon_images, {}));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);

  std::vector<std::string> args(argv, argv + argc);
  std::error_code cwd_error;
  const std::string cwd = std::filesystem::current_path(cwd_error).string();
  const auto runtime = base::runtime_dir(SingleInstance::socket_name(context->identifier).size());
  if (const auto* failure = std::get_if<base::Failure>(&runtime)) {
    std::fprintf(stderr, "[岚舟] %s\n", failure->message.c_str());
    return 1;
  }
  auto instance = SingleInstance::acquire(std::get<std::filesystem::path>(runtime), std::string(context->identifier),
                                          {args, cwd});
  if (instance.outcome == SingleInstance::Outcome::HandedOver) return 0;
  if (instance.outcome == SingleInstance::Outcome::Failed) {
    std::fprintf(stderr, "[岚舟] %s\n", instance.error.c_str());
    return 1;
  }
  tidy_data_folder(base::data_dir());
  // The orphans of what the program starts become its children, so that a stop of the engine
  // still finds the processes it started (see base/child_reaper.h).
  if (auto error = base::error_of(base::ChildReaper::become_subreaper())) {
    base::diag_log("children: cannot adopt orphans: " + *error);
  }

  // Declared after the instance guard, so the services go first.
  Services services(platform::make_desktop_services(), [](int code) {
    QMetaObject::invokeMethod(qApp, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
  });
  // An adopted orphan that ends is reaped at once; declared after the services, so it goes first.
  auto child_end_watch = base::ChildEndWatch::install(services.children);
  if (const auto error = base::error_of(child_end_watch)) base::diag_log("children: " + *error);

  // Before the set-up: a signal while the windows are built quits as soon as the event loop runs.
  const auto exit_signals = ExitSignals::install([&services](int signal) {
    base::diag_log("exit: " + signal_name(signal) + " -> quit");
    services.request_exit(0);
  });
  if (const auto error = base::error_of(exit_signals)) base::diag_log("exit: " + *error);
  setup(services, args);
  instance.guard->set_handler([&services](SecondStart start) {
    on_second_instance(services.shell, [&services] { services.show_main_window(); }, start.args, start.cwd);
  });
  return end_of_run(services, QApplication::exec());
}

}  // namespace tavrin::app
