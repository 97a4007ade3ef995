/*
 * Keeps a mutex-guarded copy of the monitor list, so that readers need not touch Qt's screen
 * objects. Screen signals lead to refresh, which rebuilds the whole list, puts it in place under
 * the lock and then notifies the subscribers.
 */
#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>

namespace tavrin::platform::qt {

Monitor monitor_of(const QScreen& screen) {
  // The platform screen's geometry is in device pixels, straight from the windowing system;
  // QScreen's own is logical and rounded.
  const QPlatformScreen* native = screen.handle();
  const QRect g = native ? native->geometry() : screen.geometry();
  return Monitor{screen.name().toStdString(), g.x(), g.y(), g.width(), g.height(), screen.devicePixelRatio(),
                 &screen == QGuiApplication::primaryScreen()};
}

QtScreens::QtScreens() {
  // Screens that already exist send no screenAdded, so they are watched from here.
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    watch(screen);
    refresh();
  });
  // The removed screen may still be listed while the signal is delivered.
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) { refresh(gone); });
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { refresh(); });
  refresh();
}

void QtScreens::watch(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, [this] { refresh(); });
  connect(screen, &QScreen::physicalDotsPerInchChanged, this, [this] { refresh(); });
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { refresh(); });
}

void QtScreens::refresh(const QScreen* except) {
  // Built before the lock is taken, so readers wait only for the move.
  std::vector<Monitor> fresh;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != except) fresh.push_back(monitor_of(*screen));
  }
  {
    std::lock_guard lock(mutex_);
    monitors_ = std::move(fresh);
  }
  // Called after the lock is released: a subscriber that calls monitors() would otherwise lock the
  // same mutex twice on one thread.
  changed_.notify();
}

Subscription QtScreens::subscribe(std::function<void()> on_change) { return changed_.add(std::move(on_change)); }

std::vector<Monitor> QtScreens::monitors() const {
  std::lock_guard lock(mutex_);
  return monitors_;
}

}  // namespace tavrin::platform::qt
