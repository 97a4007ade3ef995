/*
 * Carries out one request for a shell operation: its name is checked against the granted list,
 * split into family and operation, and handed to the branch of its family. Window operations run
 * through a chain of comparisons that reports whether it knew the name, and what no branch takes
 * ends in the rejection at the bottom. Each path answers the responder once, and a new branch must
 * keep to that. In the other direction, a window's page is told of its changed geometry.
 */
#include "shell/shell_commands.h"

#include <QWindow>
#include <QtGlobal>
#include <map>

#include "base/product.h"
#include "shell/link_opener.h"
#include "shell/page_bridge.h"
#include "shell/permissions.h"
#include "shell/shell.h"
#include "shell/shell_window.h"

namespace tavrin::shell {

namespace {

using nlohmann::json;

// A missing key and a value of another type both give an empty string, so {"url": 5} reads as no
// url. Arguments that are no object at all, such as null, give the same.
std::string string_arg(const json& args, const char* key) {
  const auto it = args.find(key);
  return (it != args.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// A Point serves as a size here: x is the width, y the height.
json size_json(platform::Point p) { return {{"width", p.x}, {"height", p.y}}; }
json position_json(platform::Point p) { return {{"x", p.x}, {"y", p.y}}; }

// Names are matched exactly, case included. A corner joins two edges, so "NorthEast" gives TopEdge
// | RightEdge; an unknown name gives nullopt rather than an empty set of edges.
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

// Window operations; answers false when the operation is not one of them.
bool run_window_operation(const std::string& op, ShellWindow& w, const json& args, Responder& r) {
  // A branch that matches has answered `r`; when the chain ends in false, `r` is untouched and the
  // caller still has to answer. For unmaximize, showNormal is kept to maximized windows because it
  // would also restore a minimized one.
  if (op == "minimize") { w.showMinimized(); r.resolve(nullptr); }
  else if (op == "maximize") { w.showMaximized(); r.resolve(nullptr); }
  else if (op == "unmaximize") { if (w.isMaximized()) w.showNormal(); r.resolve(nullptr); }
  else if (op == "toggle_maximize" || op == "internal_toggle_maximize") { w.toggle_maximize(); r.resolve(nullptr); }
  else if (op == "unminimize") { w.unminimize(); r.resolve(nullptr); }
  else if (op == "set_focus") { w.focus_window(); r.resolve(nullptr); }
  else if (op == "close") { w.close(); r.resolve(nullptr); }
  else if (op == "start_dragging") {
    // The handle is null until the window has a native window; that and a refused move give the
    // same rejection.
    QWindow* handle = w.windowHandle();
    if (handle && handle->startSystemMove()) r.resolve(nullptr);
    else r.reject("the window manager refused to start a move");
  } else if (op == "start_resize_dragging") {
    const auto edges = resize_edges(string_arg(args, "direction"));
    QWindow* handle = w.windowHandle();
    // The direction is judged before the handle, so a wrong name is reported as such even when
    // there is no native window.
    if (!edges) r.reject("unknown resize direction: " + string_arg(args, "direction"));
    else if (handle && handle->startSystemResize(*edges)) r.resolve(nullptr);
    else r.reject("the window manager refused to start a resize");
  }
  else if (op == "is_maximized") r.resolve(w.isMaximized());
  else if (op == "is_minimized") r.resolve(w.isMinimized());
  else if (op == "is_visible") r.resolve(w.isVisible());
  else if (op == "is_focused") r.resolve(w.isActiveWindow());
  else if (op == "is_fullscreen") r.resolve(w.isFullScreen());
  else if (op == "is_decorated") r.resolve(false);
  else if (op == "is_resizable") r.resolve(w.definition().kind == WindowKind::Main);
  else if (op == "is_maximizable") r.resolve(w.definition().kind == WindowKind::Main);
  else if (op == "is_minimizable") r.resolve(w.definition().kind == WindowKind::Main);
  else if (op == "is_closable") r.resolve(true);
  else if (op == "is_enabled") r.resolve(w.isEnabled());
  else if (op == "is_always_on_top") r.resolve(w.definition().kind == WindowKind::Satellite);
  else if (op == "inner_size" || op == "outer_size") r.resolve(size_json(w.physical_size()));
  else if (op == "inner_position" || op == "outer_position") r.resolve(position_json(w.physical_position()));
  else if (op == "scale_factor") r.resolve(w.devicePixelRatioF());
  else if (op == "title") r.resolve(w.windowTitle().toStdString());
  else return false;
  return true;
}

}  // namespace

// Takes the size from physical_size(), as the inner_size query does, so the event and a later
// query speak of the same measure.
void notify_geometry(Shell& shell, ShellWindow& w) {
  const platform::Point size = w.physical_size();
  shell.emit_event_to(w.definition().label, "window://resized",
                      {{"width", size.x}, {"height", size.y}, {"maximized", w.isMaximized()},
                       {"minimized", w.isMinimized()}});
}

void run_shell_operation(Shell& shell, CommandRequest request) {
  Responder& r = request.responder;
  // This check comes before the split, which relies on it: each granted name contains a '|'.
  if (!is_granted(request.name)) {
    r.reject(request.name + " not allowed: the operation is not granted to window " + request.window);
    return;
  }
  // "window|minimize" has its separator at 6, giving the family "window" and the operation
  // "minimize".
  const std::string family = request.name.substr(0, request.name.find('|'));
  const std::string op = request.name.substr(request.name.find('|') + 1);
  const json& args = request.args;

  if (family == "event") {
    ShellWindow* caller = shell.window(request.window);
    const std::string event = string_arg(args, "event");
    if (event.empty()) { r.reject("missing event name"); return; }
    // An absent payload is sent as null. contains() has to come first, as operator[] on a const
    // json must not be given a missing key.
    const json payload = args.contains("payload") ? args["payload"] : json(nullptr);
    if (op == "listen" || op == "unlisten") {
      // What a page listens to is kept by its window's bridge; without a window or bridge nothing
      // is noted, yet the call still answers null.
      if (caller && caller->bridge()) {
        if (op == "listen") caller->bridge()->listen(event); else caller->bridge()->unlisten(event);
      }
      r.resolve(nullptr);
    } else if (op == "emit") {
      shell.emit_event(event, payload);
      r.resolve(nullptr);
    } else {  // emit_to
      shell.emit_event_to(string_arg(args, "target"), event, payload);
      r.resolve(nullptr);
    }
    return;
  }
  if (family == "app") {
    if (op == "name") { r.resolve(base::kProductName); return; }
    if (op == "version") { r.resolve(base::kVersion); return; }
    if (op == "identifier") { r.resolve(base::kIdentifier); return; }
    if (op == "shell_version") { r.resolve(qVersion()); return; }
  }
  if (family == "opener" && op == "open_url") {
    if (auto error = open_url_externally(string_arg(args, "url"))) r.reject(*error);
    else r.resolve(nullptr);
    return;
  }
  if (family == "window") {
    // The calling window is meant only when no label is given; a label in the arguments comes
    // first.
    const std::string label = args.contains("label") ? string_arg(args, "label") : request.window;
    ShellWindow* w = shell.window(label);
    if (!w) { r.reject("window not found: " + label); return; }
    if (run_window_operation(op, *w, args, r)) return;
  }
  // Granted names without a branch end here, such as "menu|popup" or "window|theme".
  r.reject(request.name + " is not supported by this build");
}

}  // namespace tavrin::shell
