#pragma once
// Our window shell: the profile, the four windows by label, the channel to their pages and
// the events sent to them. GUI thread only, except `emit_event`, which any thread may call.
#include <QObject>
#include <QWebEngineProfile>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_request.h"

namespace tavrin::shell {

class ShellWindow;

class Shell final : public QObject {
  Q_OBJECT
 public:
  // Takes a request of the program's own commands; answers false (leaving the request
  // untouched) when the name is not one of them.
  using ProgramHandler = std::function<bool(CommandRequest&)>;

  Shell();
  ~Shell() override;

  void set_program_handler(ProgramHandler handler) { program_handler_ = std::move(handler); }

  // Builds the profile on `folder` (nullopt: the engine's default place for it) and the main
  // window on it. Answers an error text on failure. A later call replaces both.
  std::optional<std::string> build_main_window(const std::optional<std::filesystem::path>& folder);

  // Builds a satellite window (ball, quick, ring) on the profile of the main window.
  std::optional<std::string> build_satellite(std::string_view label);

  // The window with this label, or nullptr when it was not built.
  ShellWindow* window(std::string_view label) const;

  // Sends an event to every page that listens to it. Safe from any thread.
  void emit_event(const std::string& name, const nlohmann::json& payload);
  void emit_event_ordered(const std::string& name, const nlohmann::ordered_json& payload);
  // Sends an event to the page of one window. GUI thread.
  void emit_event_to(std::string_view label, const std::string& name, const nlohmann::json& payload);

  // Routes a request that came from a page: shell operations here, the rest to the program.
  void route(CommandRequest request);

 private:
  ShellWindow* make_window(std::string_view label);
  void emit_event_text(const std::string& name, const std::string& payload_json);

  std::unique_ptr<QWebEngineProfile> profile_;
  // Declared after the profile so the windows (and their pages) go first.
  std::vector<std::unique_ptr<ShellWindow>> windows_;
  ProgramHandler program_handler_;
};

}  // namespace tavrin::shell
