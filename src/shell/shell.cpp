#include "shell/shell.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "base/diag_log.h"
#include "base/heap.h"
#include "base/json.h"
#include "bridge/dispatcher.h"
#include "shell/argument_uploads.h"
#include "shell/asset_store.h"
#include "shell/bridge_script.h"
#include "shell/file_drop_filter.h"
#include "shell/file_drops.h"
#include "shell/page_bridge.h"
#include "shell/page_bridge_answers.h"
#include "shell/permissions.h"
#include "shell/shell_operations.h"
#include "shell/shell_page.h"
#include "shell/shell_window.h"
#include "shell/web_profile.h"
#include "shell/window_definitions.h"

namespace tavrin::shell {

Shell::Shell(const platform::Screens& screens, platform::WindowHints& hints, base::ChildReaper& children)
    : screens_(screens),
      hints_(hints),
      assets_(std::make_shared<AssetCache>(embedded_pages())),
      answers_(std::make_shared<PageAnswers>()),
      arguments_(std::make_shared<PageArguments>()),
      uploads_(std::make_unique<ArgumentUploads>(arguments_, nullptr)),
      opener_(children) {
  operations_ = shell_operations(*this, opener_);
  // The pages are decompressed while the windows are being built, so their requests find
  // them ready.
  QThreadPool::globalInstance()->start([assets = assets_] { assets->warm(); });
}

Shell::~Shell() {
  // Pages ending with the shell are no renderer to recover.
  for (const auto& w : windows_) w->shell_page()->disconnect(this);
  // Pages must be gone before their profile.
  registry_.clear();
  windows_.clear();
  profile_.reset();
}

base::Result<base::Done> Shell::build_main_window(const std::optional<std::filesystem::path>& folder) {
  registry_.clear();
  windows_.clear();
  satellites_may_load_ = false;
  profile_ = make_web_profile(folder, assets_, answers_);
  if (!profile_ || profile_->isOffTheRecord()) {
    profile_.reset();
    return base::Failure{"the web profile could not be created"};
  }
  if (!make_window("main")) return base::Failure{"the main window could not be created"};
  return base::Done{};
}

base::Result<base::Done> Shell::build_satellite(std::string_view label) {
  if (!profile_) return base::Failure{"there is no web profile (the main window was not built)"};
  if (window(label)) return base::Failure{"a window labelled " + std::string(label) + " already exists"};
  if (!make_window(label)) return base::Failure{"the window " + std::string(label) + " could not be created"};
  return base::Done{};
}

ShellWindow* Shell::make_window(std::string_view label) {
  const WindowDefinition* definition = window_definition(label);
  if (!definition) return nullptr;
  auto win = std::make_unique<ShellWindow>(*definition, profile_.get(), screens_, hints_);
  ShellWindow* raw = win.get();
  connect_page(*raw);
  raw->on_geometry_changed = [this, raw] { notify_geometry(*this, *raw); };
  // Files dragged over a window are told to that window's page only.
  new FileDropFilter(raw, [this, to = std::string(label)](const bridge::Json& payload) {
    emit_to(to, kDragDropEvent, payload);
  });
  registry_.add(std::string(label), raw->handle());
  windows_.push_back(std::move(win));
  if (satellites_may_load_) raw->load();
  return raw;
}

void Shell::let_satellites_load() {
  satellites_may_load_ = true;
  for (const auto& w : windows_) w->load();
}

void Shell::main_page_loaded(const ShellWindow& main, bool ok) {
  if (satellites_may_load_) return;
  if (!ok || !main.isVisible()) {
    let_satellites_load();
    return;
  }
  // A shown window that the window system never draws (another desktop) gets no paint either.
  QTimer::singleShot(kFirstPaintWait, this, [this] { let_satellites_load(); });
}

void Shell::page_loaded() {
  if (heap_released_ || ++pages_loaded_ < windows_.size()) return;
  heap_released_ = true;
  // Every page has what it loaded; the decompressed copies are no longer needed at hand.
  assets_->release();
  base::release_free_heap();
  // The engine goes on freeing what the loads and first frames took for a moment after the
  // last load: a trim 1.5 s later still found 4 MB in about half the starts.
  QTimer::singleShot(kSettledHeapDelay, this, [] { base::release_free_heap(); });
}

void Shell::connect_page(ShellWindow& window) {
  ShellPage* page = window.shell_page();
  auto* channel = new QWebChannel(page);
  auto* bridge = new PageBridge(window.label(), page,
                                [this](bridge::CommandRequest request) { route(std::move(request)); },
                                PageSideways{answers_, arguments_, uploads_->url()},
                                channel);
  channel->registerObject(QStringLiteral("tavrin"), bridge);
  page->setWebChannel(channel, QWebEngineScript::MainWorld);
  window.attach_bridge(bridge);

  QWebEngineScript script;
  script.setName(QStringLiteral("tavrin-bridge"));
  script.setSourceCode(bridge_script_source());
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  page->scripts().insert(script);

  if (window.definition().kind == WindowKind::Main) {
    connect(bridge, &PageBridge::firstPaint, this, [this] { let_satellites_load(); });
    connect(page, &QWebEnginePage::loadFinished, this, [this, w = &window](bool ok) { main_page_loaded(*w, ok); });
  }
  connect(page, &QWebEnginePage::loadFinished, this, [this] { page_loaded(); }, Qt::SingleShotConnection);
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this, w = &window](QWebEnginePage::RenderProcessTerminationStatus status, int) { renderer_ended(*w, status); });
}

void Shell::renderer_ended(ShellWindow& window, QWebEnginePage::RenderProcessTerminationStatus status) {
  // The four pages share one renderer, so its end reaches each of them in one go: they are
  // gathered and given fresh pages together, after the engine's notices, with one line. A
  // fresh page rather than a reload: the engine puts off reloading a hidden page until it is
  // shown, and does not hand the bridge script to the renderer it starts then.
  ended_.emplace_back(&window);
  if (ended_.size() > 1) return;
  QMetaObject::invokeMethod(
      this,
      [this, status] {
        base::diag_log("renderer: ended " + std::string(renderer_ending(status)) + " -> reload");
        for (const QPointer<ShellWindow>& w : std::exchange(ended_, {})) {
          if (!w) continue;
          w->renew_page();
          connect_page(*w);
        }
        let_satellites_load();
      },
      Qt::QueuedConnection);
}

ShellWindow* Shell::window(std::string_view label) const {
  for (const auto& w : windows_) {
    if (w->definition().label == label) return w.get();
  }
  return nullptr;
}

void Shell::emit(std::string_view name, const bridge::Json& payload) {
  send_event(std::nullopt, std::string(name), base::dump_compact(payload));
}

void Shell::emit_to(std::string_view label, std::string_view name, const bridge::Json& payload) {
  send_event(std::string(label), std::string(name), base::dump_compact(payload));
}

void Shell::send_event(std::optional<std::string> label, std::string name, std::string payload_json) {
  if (QThread::currentThread() != thread()) {
    QMetaObject::invokeMethod(
        this,
        [this, label = std::move(label), name = std::move(name), text = std::move(payload_json)]() mutable {
          send_event(std::move(label), std::move(name), std::move(text));
        },
        Qt::QueuedConnection);
    return;
  }
  for (const auto& w : windows_) {
    if (!w->bridge()) continue;
    if (!label || w->definition().label == *label) w->bridge()->send_event(name, payload_json);
  }
}

void Shell::route(bridge::CommandRequest request) {
  if (bridge::dispatch_command(operations_, request)) return;
  if (is_shell_operation(request.name)) {
    request.responder.answer(base::Failure{bridge::not_granted(request.name, request.window)});
    return;
  }
  if (program_handler_ && program_handler_(request)) return;
  request.responder.answer(base::Failure{"Command " + request.name + " not found"});
}

}  // namespace tavrin::shell
