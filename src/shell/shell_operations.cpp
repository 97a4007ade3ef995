#include "shell/shell_operations.h"

#include <QWindow>
#include <QtGlobal>
#include <map>

#include "base/product.h"
#include "shell/page_bridge.h"
#include "shell/permissions.h"
#include "shell/shell.h"
#include "shell/shell_window.h"

namespace tavrin::shell {

namespace {

using nlohmann::json;
using bridge::Json;
using bridge::Reply;
using base::Failure;

std::string string_arg(const json& args, const char* key) {
  const auto it = args.find(key);
  return (it != args.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

json size_json(platform::Point p) { return {{"width", p.x}, {"height", p.y}}; }
json position_json(platform::Point p) { return {{"x", p.x}, {"y", p.y}}; }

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

// Window operations; nullopt when the operation is not one of them.
std::optional<Reply> run_window_operation(const std::string& op, ShellWindow& w, const json& args) {
  const bool main = w.definition().kind == WindowKind::Main;
  if (op == "minimize") { w.showMinimized(); return nullptr; }
  if (op == "maximize") { w.showMaximized(); return nullptr; }
  if (op == "unmaximize") { if (w.isMaximized()) w.showNormal(); return nullptr; }
  if (op == "toggle_maximize" || op == "internal_toggle_maximize") { w.toggle_maximize(); return nullptr; }
  if (op == "unminimize") { w.unminimize(); return nullptr; }
  if (op == "set_focus") { w.focus_window(); return nullptr; }
  if (op == "close") { w.close(); return nullptr; }
  if (op == "start_dragging") {
    QWindow* handle = w.windowHandle();
    if (handle && handle->startSystemMove()) return nullptr;
    return Failure{"the window manager refused to start a move"};
  }
  if (op == "start_resize_dragging") {
    const auto edges = resize_edges(string_arg(args, "direction"));
    QWindow* handle = w.windowHandle();
    if (!edges) return Failure{"unknown resize direction: " + string_arg(args, "direction")};
    if (handle && handle->startSystemResize(*edges)) return nullptr;
    return Failure{"the window manager refused to start a resize"};
  }
  if (op == "is_maximized") return w.isMaximized();
  if (op == "is_minimized") return w.isMinimized();
  if (op == "is_visible") return w.isVisible();
  if (op == "is_focused") return w.isActiveWindow();
  if (op == "is_fullscreen") return w.isFullScreen();
  if (op == "is_decorated") return false;
  if (op == "is_resizable" || op == "is_maximizable" || op == "is_minimizable") return main;
  if (op == "is_closable") return true;
  if (op == "is_enabled") return w.isEnabled();
  if (op == "is_always_on_top") return w.definition().kind == WindowKind::Satellite;
  if (op == "inner_size" || op == "outer_size") return Json(size_json(w.physical_size()));
  if (op == "inner_position" || op == "outer_position") return Json(position_json(w.physical_position()));
  if (op == "scale_factor") return w.devicePixelRatioF();
  if (op == "title") return w.windowTitle().toStdString();
  return std::nullopt;
}

Reply run_event_operation(Shell& shell, const std::string& op, const bridge::CommandRequest& request) {
  const json& args = request.args;
  const std::string event = string_arg(args, "event");
  if (event.empty()) return Failure{"missing event name"};
  const Json payload = args.contains("payload") ? Json(args["payload"]) : Json(nullptr);
  if (op == "listen" || op == "unlisten") {
    ShellWindow* caller = shell.window(request.window);
    if (caller && caller->bridge()) {
      if (op == "listen") caller->bridge()->listen(event); else caller->bridge()->unlisten(event);
    }
  } else if (op == "emit") {
    shell.emit(event, payload);
  } else {  // emit_to
    shell.emit_to(string_arg(args, "target"), event, payload);
  }
  return nullptr;
}

}  // namespace

void notify_geometry(Shell& shell, ShellWindow& w) {
  const platform::Point size = w.physical_size();
  shell.emit_to(w.definition().label, "window://resized",
                Json(json{{"width", size.x}, {"height", size.y}, {"maximized", w.isMaximized()},
                          {"minimized", w.isMinimized()}}));
}

Reply run_shell_operation(Shell& shell, const bridge::CommandRequest& request) {
  if (!is_granted(request.name)) {
    return Failure{request.name + " not allowed: the operation is not granted to window " + request.window};
  }
  const std::string family = request.name.substr(0, request.name.find('|'));
  const std::string op = request.name.substr(request.name.find('|') + 1);
  const json& args = request.args;

  if (family == "event") return run_event_operation(shell, op, request);
  if (family == "app") {
    if (op == "name") return base::kProductName;
    if (op == "version") return base::kVersion;
    if (op == "identifier") return base::kIdentifier;
    if (op == "shell_version") return qVersion();
  }
  if (family == "window") {
    const std::string label = args.contains("label") ? string_arg(args, "label") : request.window;
    ShellWindow* w = shell.window(label);
    if (!w) return Failure{"window not found: " + label};
    if (auto reply = run_window_operation(op, *w, args)) return std::move(*reply);
  }
  return Failure{request.name + " is not supported by this build"};
}

}  // namespace tavrin::shell
