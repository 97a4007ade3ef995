#include "shell/shell.h"

#include <QMetaObject>
#include <QThread>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "shell/bridge_script.h"
#include "shell/page_bridge.h"
#include "shell/permissions.h"
#include "shell/shell_commands.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"
#include "shell/web_profile.h"
#include "shell/window_definitions.h"

namespace tavrin::shell {

Shell::Shell() = default;

Shell::~Shell() {
  // Pages must be gone before their profile.
  windows_.clear();
  profile_.reset();
}

std::optional<std::string> Shell::build_main_window(const std::optional<std::filesystem::path>& folder) {
  windows_.clear();
  profile_ = make_web_profile(folder);
  if (!profile_ || profile_->isOffTheRecord()) {
    profile_.reset();
    return "the web profile could not be created";
  }
  if (!make_window("main")) return "the main window could not be created";
  return std::nullopt;
}

std::optional<std::string> Shell::build_satellite(std::string_view label) {
  if (!profile_) return "there is no web profile (the main window was not built)";
  if (window(label)) return "a window labelled " + std::string(label) + " already exists";
  if (!make_window(label)) return "the window " + std::string(label) + " could not be created";
  return std::nullopt;
}

ShellWindow* Shell::make_window(std::string_view label) {
  const WindowDefinition* definition = window_definition(label);
  if (!definition) return nullptr;
  auto win = std::make_unique<ShellWindow>(*definition, profile_.get());

  ShellPage* page = win->shell_page();
  auto* channel = new QWebChannel(page);
  auto* bridge = new PageBridge(std::string(label), page,
                                [this](CommandRequest request) { route(std::move(request)); }, channel);
  channel->registerObject(QStringLiteral("tavrin"), bridge);
  page->setWebChannel(channel, QWebEngineScript::MainWorld);
  win->attach_bridge(bridge);

  QWebEngineScript script;
  script.setName(QStringLiteral("tavrin-bridge"));
  script.setSourceCode(bridge_script_source());
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);

  ShellWindow* raw = win.get();
  raw->on_geometry_changed = [this, raw] { notify_geometry(*this, *raw); };
  windows_.push_back(std::move(win));
  return raw;
}

ShellWindow* Shell::window(std::string_view label) const {
  for (const auto& w : windows_) {
    if (w->definition().label == label) return w.get();
  }
  return nullptr;
}

void Shell::emit_event(const std::string& name, const nlohmann::json& payload) {
  emit_event_text(name, payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Shell::emit_event_ordered(const std::string& name, const nlohmann::ordered_json& payload) {
  emit_event_text(name, payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Shell::emit_event_text(const std::string& name, const std::string& text) {
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this, [this, name, text] { emit_event_text(name, text); }, Qt::QueuedConnection);
    return;
  }
  for (const auto& w : windows_) {
    if (w->bridge()) w->bridge()->send_event(name, text);
  }
}

void Shell::emit_event_to(std::string_view label, const std::string& name, const nlohmann::json& payload) {
  ShellWindow* w = window(label);
  if (!w || !w->bridge()) return;
  w->bridge()->send_event(name, payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Shell::route(CommandRequest request) {
  if (is_shell_operation(request.name)) {
    run_shell_operation(*this, std::move(request));
    return;
  }
  if (program_handler_ && program_handler_(request)) return;
  request.responder.reject("Command " + request.name + " not found");
}

}  // namespace tavrin::shell
