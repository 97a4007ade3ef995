#pragma once
// Our window shell: the profile, the four windows by label, the channel to their pages and
// the events sent to them. GUI thread only, except the event sink's methods, which any thread
// may call.
#include <QObject>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "bridge/command.h"
#include "bridge/event_sink.h"
#include "bridge/request.h"
#include "platform/screens.h"
#include "platform/window_hints.h"
#include "shell/link_opener.h"
#include "shell/window_registry.h"

namespace tavrin::shell {

class ShellWindow;
class AssetCache;
class PageAnswers;
class PageArguments;
class ArgumentUploads;

class Shell final : public QObject, public bridge::EventSink {
  Q_OBJECT
 public:
  // Takes a request that is none of the shell's own operations; answers false (leaving the
  // request untouched) when the name is none of the program's commands either.
  using ProgramHandler = std::function<bool(bridge::CommandRequest&)>;

  // The windows place themselves on `screens` and ask `hints` for what the toolkit cannot set;
  // the link opener registers its children with `children`. All three outlive the shell.
  Shell(const platform::Screens& screens, platform::WindowHints& hints, base::ChildReaper& children);
  ~Shell() override;

  void set_program_handler(ProgramHandler handler) { program_handler_ = std::move(handler); }

  // Builds the profile on `folder` (nullopt: the engine's default place for it) and the main
  // window on it. A later call replaces both.
  base::Result<base::Done> build_main_window(const std::optional<std::filesystem::path>& folder);

  // Builds a satellite window (ball, quick, ring) on the profile of the main window.
  base::Result<base::Done> build_satellite(std::string_view label);

  // The window with this label, or nullptr when it was not built.
  ShellWindow* window(std::string_view label) const;

  // The same windows for code on any thread.
  platform::Windows& windows() { return registry_; }

  void emit(std::string_view name, const bridge::Json& payload) override;
  void emit_to(std::string_view label, std::string_view name, const bridge::Json& payload) override;

  // Routes a request that came from a page: shell operations here, the rest to the program.
  void route(bridge::CommandRequest request);

  // The shell's own operations, as the command table holds them.
  std::span<const bridge::CommandSpec> operations() const { return operations_; }

 private:
  ShellWindow* make_window(std::string_view label);
  // Gives the window's page its channel, its bridge object and script, and the watch on its
  // renderer.
  void connect_page(ShellWindow& window);
  // A window's renderer ended (crash, out of memory, killed): the window gets a fresh page.
  void renderer_ended(ShellWindow& window, QWebEnginePage::RenderProcessTerminationStatus status);
  // The satellites' pages load once the main page has painted its first content: until then
  // the main page has the engine to itself. The satellite windows themselves exist (hidden)
  // from the start.
  void let_satellites_load();
  // The main page has loaded (`ok`: without failing). A page that will not paint soon (failed,
  // hidden) lets the satellites load at once; else they wait for its first paint, at most
  // kFirstPaintWait.
  void main_page_loaded(const ShellWindow& main, bool ok);
  // Once every window's page has loaded for the first time, start-up is over: what it freed
  // goes back to the system.
  void page_loaded();
  // Hands an event's text to the pages that listen, on the GUI thread: of every window, or of
  // the window labelled `label`.
  void send_event(std::optional<std::string> label, std::string name, std::string payload_json);

  const platform::Screens& screens_;
  platform::WindowHints& hints_;
  WindowRegistry registry_;
  // The embedded pages, decompressed once.
  std::shared_ptr<AssetCache> assets_;
  // Large answers waiting for their page to read them, and large arguments uploaded by the
  // pages waiting for their call.
  std::shared_ptr<PageAnswers> answers_;
  std::shared_ptr<PageArguments> arguments_;
  std::unique_ptr<ArgumentUploads> uploads_;
  std::unique_ptr<QWebEngineProfile> profile_;
  // Declared after the profile so the windows (and their pages) go first.
  std::vector<std::unique_ptr<ShellWindow>> windows_;
  std::vector<bridge::CommandSpec> operations_;
  ProgramHandler program_handler_;
  // Windows whose renderer ended, waiting to be loaded again.
  std::vector<QPointer<ShellWindow>> ended_;
  bool satellites_may_load_ = false;
  static constexpr std::chrono::milliseconds kFirstPaintWait{2000};
  std::size_t pages_loaded_ = 0;
  // When the heap goes back to the system a second time, after the last page's first load.
  static constexpr std::chrono::milliseconds kSettledHeapDelay{2000};
  bool heap_released_ = false;
  // Last, so that it goes first: its waits answer through the windows' pages.
  LinkOpener opener_;
};

}  // namespace tavrin::shell
