#include "shell/shell_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "platform/qt/qt_screens.h"
#include "shell/shell_page.h"

namespace tavrin::shell {

ShellWindow::ShellWindow(const WindowDefinition& definition, QWebEngineProfile* profile,
                         platform::Screens& screens, platform::WindowHints& hints)
    : QWebEngineView(), definition_(definition), profile_(profile), screens_(screens), hints_(hints) {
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
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }
  setContextMenuPolicy(Qt::NoContextMenu);

  load_page();
}

void ShellWindow::install_page() {
  auto* page = new ShellPage(profile_, this);
  if (definition_.kind == WindowKind::Satellite) page->setBackgroundColor(Qt::transparent);
  ShellPage* old = std::exchange(page_, page);
  setPage(page);
  bridge_ = nullptr;
  // The view keeps an earlier page alive; it goes with its channel and bridge.
  if (old) old->deleteLater();
}

void ShellWindow::renew_page() {
  install_page();
  load_page();
}

void ShellWindow::load_page() {
  QString url = QStringLiteral("app://localhost/index.html");
  if (!definition_.hash.empty()) {
    url += QLatin1Char('#') + QString::fromUtf8(definition_.hash.data(), static_cast<qsizetype>(definition_.hash.size()));
  }
  setUrl(QUrl(url));
}

void ShellWindow::show_window(bool focus) {
  show();
  if (focus) focus_window();
}

void ShellWindow::focus_window() {
  raise();
  activateWindow();
}

void ShellWindow::unminimize() {
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
}

void ShellWindow::toggle_maximize() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

void ShellWindow::set_logical_size(int width, int height) {
  if (definition_.kind == WindowKind::Satellite) {
    setFixedSize(width, height);
  } else {
    resize(width, height);
  }
}

platform::Point ShellWindow::physical_size() const {
  const double scale = devicePixelRatioF();
  const QSize s = frameGeometry().size();
  return {static_cast<int>(std::lround(s.width() * scale)), static_cast<int>(std::lround(s.height() * scale))};
}

platform::Point ShellWindow::physical_position() const {
  const auto m = current_monitor();
  const QPoint p = frameGeometry().topLeft();
  if (!m) return {p.x(), p.y()};
  return platform::logical_to_physical(*m, p.x(), p.y());
}

void ShellWindow::set_physical_position(platform::Point p) {
  // Convert with the monitor that holds the point, so a window can move across monitors.
  std::optional<platform::Monitor> target = screens_.monitor_at(p);
  if (!target) target = current_monitor();
  const platform::Point logical = target ? platform::physical_to_logical(*target, p) : p;
  move(logical.x, logical.y);
}

std::optional<platform::Monitor> ShellWindow::current_monitor() const {
  const QWindow* handle = windowHandle();
  const QScreen* s = handle ? handle->screen() : screen();
  return platform::qt::monitor_of(s);
}

void ShellWindow::closeEvent(QCloseEvent* event) {
  if (on_close_requested && on_close_requested()) {
    event->ignore();
    return;
  }
  QWebEngineView::closeEvent(event);
}

void ShellWindow::showEvent(QShowEvent* event) {
  QWebEngineView::showEvent(event);
  if (definition_.kind == WindowKind::Satellite) hints_.keep_off_taskbar(winId());
}

void ShellWindow::resizeEvent(QResizeEvent* event) {
  QWebEngineView::resizeEvent(event);
  if (on_geometry_changed) on_geometry_changed();
}

void ShellWindow::changeEvent(QEvent* event) {
  QWebEngineView::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && on_geometry_changed) on_geometry_changed();
}

}  // namespace tavrin::shell
