#pragma once
// One window of the program: a top-level web view with its label and settings.
#include <QWebEngineView>
#include <functional>
#include <optional>
#include <string>

#include "platform/screens.h"
#include "platform/window_hints.h"
#include "shell/window_definitions.h"

class QWebEngineProfile;

namespace tavrin::shell {

class ShellPage;
class PageBridge;

class ShellWindow final : public QWebEngineView {
  Q_OBJECT
 public:
  ShellWindow(const WindowDefinition& definition, QWebEngineProfile* profile, platform::Screens& screens,
              platform::WindowHints& hints);

  const WindowDefinition& definition() const { return definition_; }
  std::string label() const { return std::string(definition_.label); }
  ShellPage* shell_page() const { return page_; }

  void attach_bridge(PageBridge* bridge) { bridge_ = bridge; }
  PageBridge* bridge() const { return bridge_; }

  // Replaces the page by a fresh one on the same profile and loads it: after the renderer of
  // the old one ended. The shell attaches its bridge to the new page.
  void renew_page();

  // Shows the window; `focus` asks the window manager to activate it.
  void show_window(bool focus);
  void hide_window() { hide(); }
  void focus_window();
  void unminimize();
  void toggle_maximize();

  void set_logical_size(int width, int height);
  // Outer size in physical pixels (frameless windows: outer equals inner).
  platform::Point physical_size() const;
  platform::Point physical_position() const;
  void set_physical_position(platform::Point p);
  // The monitor the window is on, or nullopt when it cannot be determined.
  std::optional<platform::Monitor> current_monitor() const;

  // Asked on a close request; answering true keeps the window (the close is prevented).
  std::function<bool()> on_close_requested;
  // Told after the window was resized or changed between normal, maximized and minimized.
  std::function<void()> on_geometry_changed;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void install_page();
  void load_page();

  const WindowDefinition& definition_;
  QWebEngineProfile* profile_;
  platform::Screens& screens_;
  platform::WindowHints& hints_;
  ShellPage* page_ = nullptr;     // owned by this view
  PageBridge* bridge_ = nullptr;  // owned by the page's channel; null on a fresh page
};

}  // namespace tavrin::shell
