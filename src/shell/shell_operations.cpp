/*
 * Builds the table of shell operations that Shell::route dispatches requests against. Implemented
 * operations pair a manifest constant with a body, and small wrappers make those bodies from short
 * lambdas by finding the window, checking the event name or turning a value into a reply. The
 * groups are joined first, then the granted names still absent are filled in, and last each entry
 * is given the windows it is granted to. Bodies refer to the shell and the link opener without
 * owning them, so none may run once either is gone.
 */
#include "shell/shell_operations.h"

#include <QWindow>
#include <QtGlobal>
#include <map>
#include <memory>

#include "base/product.h"
#include "shell/link_opener.h"
#include "shell/operation_manifest.h"
#include "shell/page_bridge.h"
#include "shell/permissions.h"
#include "shell/shell.h"
#include "shell/shell_window.h"

namespace tavrin::shell {

namespace {

using nlohmann::json;
using bridge::Args;
using bridge::Json;
using bridge::Reply;
using bridge::manifest::command;
using base::Failure;

// Sizes travel as a Point too, with x as the width and y as the height; the two helpers differ
// only in the keys the page sees.
json size_json(platform::Point p) { return {{"width", p.x}, {"height", p.y}}; }
json position_json(platform::Point p) { return {{"x", p.x}, {"y", p.y}}; }

// Turns a page's direction into the edges Qt resizes by. "SouthWest" gives BottomEdge | LeftEdge,
// while "southwest" gives nullopt because case counts.
std::optional<Qt::Edges> resize_edges(const std::string& direction) {
  static const std::map<std::string, Qt::Edges> kEdges{
      {"North", Qt::TopEdge},
      {"South", Qt::BottomEdge},
      {"East", Qt::RightEdge},
      {"West", Qt::LeftEdge},
      {"NorthEast", Qt::TopEdge | Qt::RightEdge},
      {"NorthWest", Qt::TopEdge | Qt::LeftEdge},
      {"SouthEast", Qt::BottomEdge | Qt::RightEdge},
      {"SouthWest", Qt::BottomEdge | Qt::LeftEdge},
  };
  const auto it = kEdges.find(direction);
  if (it == kEdges.end()) return std::nullopt;
  return it->second;
}

// Reads the name from the call, so one function can serve many entries: a call of "tray|new"
// answers "tray|new is not supported by this build".
Reply unsupported(const Args& args) { return Failure{std::string(args.command()) + " is not supported by this build"}; }

using WindowBody = std::function<Reply(ShellWindow&, const Args&)>;

// Runs `body` on the window named by `label`, or else on the calling window.
bridge::Body on_window(Shell& shell, WindowBody body) {
  // The window is looked up on each call, not when the table is built: Shell builds the table in
  // its constructor, before there are windows, and build_main_window may replace them later.
  // Keeping a ShellWindow pointer here instead would leave it dangling.
  return [&shell, body = std::move(body)](const Args& args) -> Reply {
    // Without a label the operation applies to the window whose page made the call.
    const std::string label = args.opt_text("label").value_or(std::string(args.window()));
    ShellWindow* w = shell.window(label);
    if (!w) return Failure{"window not found: " + label};
    return body(*w, args);
  };
}

// A window operation that only acts and answers null.
bridge::Body window_action(Shell& shell, void (*act)(ShellWindow&)) {
  // `act` is a plain function pointer, so a lambda passed here cannot capture. It returns nothing,
  // so the answer is null whatever came of it; operations that must report a refusal use on_window
  // directly.
  return on_window(shell, [act](ShellWindow& w, const Args&) -> Reply {
    act(w);
    return nullptr;
  });
}

// A window query answering what `read` gives.
template <typename Read>
bridge::Body window_query(Shell& shell, Read read) {
  // The conversion to Json happens here, so a query's lambda can return a plain bool, number or
  // string as well as an object.
  return on_window(shell, [read](ShellWindow& w, const Args&) -> Reply { return Json(read(w)); });
}

// The event operations name their event; the page's listening is kept by its bridge.
bridge::Body on_event(std::function<void(const std::string& event, const Args&)> body) {
  return [body = std::move(body)](const Args& args) -> Reply {
    // A missing name and an empty one are treated alike, and `body` does not run for either.
    const std::string event = args.opt_text("event").value_or("");
    if (event.empty()) return Failure{"missing event name"};
    body(event, args);
    return nullptr;
  };
}

std::vector<bridge::CommandSpec> window_operations(Shell& shell) {
  namespace m = manifest;
  // One test answers three queries: only a window of kind Main can be resized, maximized or
  // minimized. The answer comes from the window's definition, not from its present state.
  const auto main = [](ShellWindow& w) { return w.definition().kind == WindowKind::Main; };
  return {
      command(m::window_close, window_action(shell, [](ShellWindow& w) { w.close(); })),
      command(m::window_minimize, window_action(shell, [](ShellWindow& w) { w.showMinimized(); })),
      command(m::window_maximize, window_action(shell, [](ShellWindow& w) { w.showMaximized(); })),
      command(m::window_unmaximize, window_action(shell, [](ShellWindow& w) { if (w.isMaximized()) w.showNormal(); })),
      command(m::window_toggle_maximize, window_action(shell, [](ShellWindow& w) { w.toggle_maximize(); })),
      command(m::window_internal_toggle_maximize, window_action(shell, [](ShellWindow& w) { w.toggle_maximize(); })),
      command(m::window_unminimize, window_action(shell, [](ShellWindow& w) { w.unminimize(); })),
      command(m::window_set_focus, window_action(shell, [](ShellWindow& w) { w.focus_window(); })),
      command(m::window_start_dragging, on_window(shell, [](ShellWindow& w, const Args&) -> Reply {
                QWindow* handle = w.windowHandle();
                // A window without a native handle yet is reported just like a move the platform
                // refused.
                if (handle && handle->startSystemMove()) return nullptr;
                return Failure{"the window manager refused to start a move"};
              })),
      command(m::window_start_resize_dragging, on_window(shell, [](ShellWindow& w, const Args& args) -> Reply {
                const std::string direction = args.text("direction");
                const auto edges = resize_edges(direction);
                // Checked before the handle is fetched, so a misspelt direction is not blamed on
                // the window manager.
                if (!edges) return Failure{"unknown resize direction: " + direction};
                QWindow* handle = w.windowHandle();
                if (handle && handle->startSystemResize(*edges)) return nullptr;
                return Failure{"the window manager refused to start a resize"};
              })),
      command(m::window_is_maximized, window_query(shell, [](ShellWindow& w) { return w.isMaximized(); })),
      command(m::window_is_minimized, window_query(shell, [](ShellWindow& w) { return w.isMinimized(); })),
      command(m::window_is_visible, window_query(shell, [](ShellWindow& w) { return w.isVisible(); })),
      command(m::window_is_focused, window_query(shell, [](ShellWindow& w) { return w.isActiveWindow(); })),
      command(m::window_is_fullscreen, window_query(shell, [](ShellWindow& w) { return w.isFullScreen(); })),
      command(m::window_is_decorated, window_query(shell, [](ShellWindow&) { return false; })),
      command(m::window_is_resizable, window_query(shell, main)),
      command(m::window_is_maximizable, window_query(shell, main)),
      command(m::window_is_minimizable, window_query(shell, main)),
      command(m::window_is_closable, window_query(shell, [](ShellWindow&) { return true; })),
      command(m::window_is_enabled, window_query(shell, [](ShellWindow& w) { return w.isEnabled(); })),
      command(m::window_is_always_on_top, window_query(shell, [](ShellWindow& w) {
                // Answered from the window's kind; the window system is not asked.
                return w.definition().kind == WindowKind::Satellite;
              })),
      command(m::window_inner_size, window_query(shell, [](ShellWindow& w) { return size_json(w.physical_size()); })),
      command(m::window_outer_size, window_query(shell, [](ShellWindow& w) { return size_json(w.physical_size()); })),
      command(m::window_inner_position,
              window_query(shell, [](ShellWindow& w) { return position_json(w.physical_position()); })),
      command(m::window_outer_position,
              window_query(shell, [](ShellWindow& w) { return position_json(w.physical_position()); })),
      command(m::window_scale_factor, window_query(shell, [](ShellWindow& w) { return w.devicePixelRatioF(); })),
      command(m::window_title, window_query(shell, [](ShellWindow& w) { return w.windowTitle().toStdString(); })),
  };
}

// Gathers the operations that take no window label. The event ones that change listening still
// need a window, and they use the caller's.
std::vector<bridge::CommandSpec> other_operations(Shell& shell, LinkOpener& opener) {
  namespace m = manifest;
  // The string is copied into the body when the table is built, so later calls repeat that value
  // and read nothing anew.
  const auto fact = [](std::string value) { return [value](const Args&) -> Reply { return value; }; };
  return {
      command(m::app_name, fact(std::string(base::kProductName))),
      command(m::app_version, fact(std::string(base::kVersion))),
      command(m::app_identifier, fact(std::string(base::kIdentifier))),
      command(m::app_shell_version, fact(qVersion())),
      command(m::event_emit, on_event([&shell](const std::string& event, const Args& args) {
                // Goes to each window that has a bridge, the caller's own included.
                shell.emit(event, Json(args.any("payload")));
              })),
      command(m::event_emit_to, on_event([&shell](const std::string& event, const Args& args) {
                // A missing target becomes an empty label, which is compared like any other label;
                // it does not mean all windows.
                shell.emit_to(args.opt_text("target").value_or(""), event, Json(args.any("payload")));
              })),
      command(m::event_listen, on_event([&shell](const std::string& event, const Args& args) {
                ShellWindow* caller = shell.window(args.window());
                // With no such window or no bridge, nothing is noted and on_event still answers
                // null.
                if (caller && caller->bridge()) caller->bridge()->listen(event);
              })),
      command(m::event_unlisten, on_event([&shell](const std::string& event, const Args& args) {
                ShellWindow* caller = shell.window(args.window());
                if (caller && caller->bridge()) caller->bridge()->unlisten(event);
              })),
      // Answered once xdg-open has ended: a caller that waits learns whether it worked.
      command(m::opener_open_url, [&opener](const Args& args, bridge::Responder responder) {
                // This body takes the responder instead of returning a Reply, because the outcome
                // may come after the body has returned. The shared pointer keeps the responder
                // alive as long as the callback is held, and lets copies of the callback share it.
                opener.open(args.text("url"), [responder = std::make_shared<bridge::Responder>(std::move(responder))](
                                                  base::Result<base::Done> outcome) {
                  if (auto* failure = std::get_if<Failure>(&outcome)) responder->answer(std::move(*failure));
                  else responder->answer(nullptr);
                });
              }),
  };
}

}  // namespace

std::vector<bridge::CommandSpec> shell_operations(Shell& shell, LinkOpener& opener) {
  // The implemented operations go in first, because the loop below tells by them which granted
  // names still lack an entry.
  std::vector<bridge::CommandSpec> table = other_operations(shell, opener);
  for (auto& operation : window_operations(shell)) table.push_back(std::move(operation));
  // The granted operations this build does not offer say so, rather than being refused; a
  // window operation still names a missing window first.
  static constexpr std::array<bridge::ArgSpec, 1> kLabel{{{"label", bridge::ArgType::OptText}}};
  for (const std::string_view name : granted_operations()) {
    // Also finds entries added by earlier turns, so a name listed twice would get one filler.
    // "menu|popup" has no body above and gets the plain answer, while "window|theme" gets the one
    // that looks up its window.
    if (bridge::find_command(table, name)) continue;
    if (name.starts_with("window|")) {
      // on_window runs before the answer, so a call with an unknown label hears "window not
      // found"; the label is declared as an argument for that reason.
      table.push_back({std::string(name), bridge::RunKind::Call, {kLabel.begin(), kLabel.end()},
                       on_window(shell, [](ShellWindow&, const Args& args) { return unsupported(args); })});
    } else {
      table.push_back({std::string(name), bridge::RunKind::Call, {}, unsupported});
    }
  }
  // Comes after the fillers so that they get their windows too; an entry added below this loop
  // would miss them. Each entry holds its own copy of the labels.
  for (auto& operation : table) operation.windows = granted_windows();
  return table;
}

// Shell hooks this to each window's on_geometry_changed.
void notify_geometry(Shell& shell, ShellWindow& w) {
  const platform::Point size = w.physical_size();
  // Only the window's own page is told. emit_to turns the payload into text at once, so the page
  // gets the state as it was at this call, even if the sending is put off to the GUI thread.
  shell.emit_to(w.definition().label, "window://resized",
                Json(json{{"width", size.x}, {"height", size.y}, {"maximized", w.isMaximized()},
                          {"minimized", w.isMinimized()}}));
}

}  // namespace tavrin::shell
