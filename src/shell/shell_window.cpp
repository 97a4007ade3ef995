/*
 * Builds a top-level web view from a WindowDefinition and looks after the page inside it. The
 * constructor installs a page, sets flags and size by kind, wraps the view in a platform handle
 * and loads the main window at once, while a satellite waits for load(). renew_page installs and
 * loads again whatever loaded_ says. Close, resize and state events reach the owner through the
 * two callbacks, if they are set.
 */
#include "shell/shell_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "platform/qt/qt_window.h"
#include "shell/shell_page.h"

namespace tavrin::shell {

// The definition is kept by reference and must outlive the window, as the entries of
// kWindowDefinitions do.
ShellWindow::ShellWindow(const WindowDefinition& definition, QWebEngineProfile* profile,
                         const platform::Screens& screens, platform::WindowHints& hints)
    : QWebEngineView(), definition_(definition), profile_(profile) {
  install_page();
  setWindowTitle(QString::fromUtf8(definition.title.data(), static_cast<qsizetype>(definition.title.size())));
  resize(definition.size.width, definition.size.height);
  if (definition.min_size) setMinimumSize(definition.min_size->width, definition.min_size->height);

  if (definition.kind == WindowKind::Main) {
    // The page draws its own title bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  } else {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(definition.size.width, definition.size.height);
  }
  if (!definition.takes_focus) {
    // Must follow the setWindowFlags calls above: they replace the whole set and would drop this
    // flag.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }
  setContextMenuPolicy(Qt::NoContextMenu);

  const bool satellite = definition.kind == WindowKind::Satellite;
  handle_ = std::make_shared<platform::qt::QtWindow>(
      *this, screens, hints,
      platform::qt::WindowTraits{.satellite = satellite, .never_focus = !definition.takes_focus, .fixed_size = satellite});
  if (!satellite) load();
}

void ShellWindow::install_page() {
  auto* page = new ShellPage(profile_, this);
  // The page paints its own background, which would otherwise cover the view's translucency.
  if (definition_.kind == WindowKind::Satellite) page->setBackgroundColor(Qt::transparent);
  ShellPage* old = std::exchange(page_, page);
  setPage(page);
  // The old bridge goes with the old page, so keeping the pointer would leave it dangling.
  bridge_ = nullptr;
  // The view keeps an earlier page alive; it goes with its channel and bridge.
  if (old) old->deleteLater();
}

void ShellWindow::renew_page() {
  install_page();
  load_page();
}

void ShellWindow::load() {
  if (!loaded_) load_page();
}

void ShellWindow::load_page() {
  loaded_ = true;
  QString url = QStringLiteral("app://localhost/index.html");
  if (!definition_.hash.empty()) {
    url += QLatin1Char('#') + QString::fromUtf8(definition_.hash.data(), static_cast<qsizetype>(definition_.hash.size()));
  }
  setUrl(QUrl(url));
}

void ShellWindow::focus_window() {
  raise();
  activateWindow();
}

void ShellWindow::unminimize() {
  // Clears only the minimized bit, so a window that was maximized before comes back maximized.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void ShellWindow::toggle_maximize() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

platform::Point ShellWindow::physical_size() const {
  const auto size = handle_->outer_size();
  return size ? platform::Point{size->width, size->height} : platform::Point{};
}

platform::Point ShellWindow::physical_position() const {
  return handle_->outer_position().value_or(platform::Point{});
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  if (on_close_requested && on_close_requested()) {
    event->ignore();
    return;
  }
  QWebEngineView::closeEvent(event);
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  QWebEngineView::resizeEvent(event);
  if (on_geometry_changed) on_geometry_changed();
}

void ShellWindow::changeEvent(QEvent* event) {
  QWebEngineView::changeEvent(event);
  // Other changes, such as a new title or font, arrive here too and are passed over. Maximizing
  // can call the callback twice, here and from resizeEvent.
  if (event->type() == QEvent::WindowStateChange && on_geometry_changed) on_geometry_changed();
}

}  // namespace tavrin::shell
