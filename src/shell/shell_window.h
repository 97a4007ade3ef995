#pragma once
// One window of the program: a top-level web view with its label and settings.
#include <QWebEngineView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/screens.h"
#include "platform/window_hints.h"
#include "platform/windows.h"
#include "shell/window_definitions.h"

class QWebEngineProfile;

namespace tavrin::shell {

class ShellPage;
class PageBridge;

class ShellWindow final : public QWebEngineView {
  Q_OBJECT
 public:
  ShellWindow(const WindowDefinition& definition, QWebEngineProfile* profile, const platform::Screens& screens,
              platform::WindowHints& hints);

  const WindowDefinition& definition() const { return definition_; }
  std::string label() const { return std::string(definition_.label); }
  ShellPage* shell_page() const { return page_; }

  void attach_bridge(PageBridge* bridge) { bridge_ = bridge; }
  PageBridge* bridge() const { return bridge_; }

  // Replaces the page by a fresh one on the same profile and loads it: after the renderer of
  // the old one ended. The shell attaches its bridge to the new page.
  void renew_page();

  // Loads the window's page unless it is loaded already. The main window loads it when it is
  // built; a satellite when the shell says so.
  void load();
  bool loaded() const { return loaded_; }

  // The window as the program drives it from any thread (platform/qt/qt_window.h: the
  // coordinate model).
  const std::shared_ptr<platform::Window>& handle() const { return handle_; }

  void focus_window();
  void unminimize();
  void toggle_maximize();

  // Outer size and position in physical pixels (frameless windows: outer equals inner).
  platform::Point physical_size() const;
  platform::Point physical_position() const;

  // Asked on a close request; answering true keeps the window (the close is prevented).
  std::function<bool()> on_close_requested;
  // Told after the window was resized or changed between normal, maximized and minimized.
  std::function<void()> on_geometry_changed;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void install_page();
  void load_page();

  const WindowDefinition& definition_;
  QWebEngineProfile* profile_;
  ShellPage* page_ = nullptr;     // owned by this view
  PageBridge* bridge_ = nullptr;  // owned by the page's channel; null on a fresh page
  std::shared_ptr<platform::Window> handle_;
  bool loaded_ = false;
};

}  // namespace tavrin::shell
