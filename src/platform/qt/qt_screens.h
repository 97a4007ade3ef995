#pragma once
// The monitor snapshot kept from Qt's screens: each screen's native rectangle from its
// platform screen (the X server's RandR monitor), its scale from devicePixelRatio.
#include <QObject>
#include <mutex>
#include <vector>

#include "platform/screens.h"

class QScreen;

namespace tavrin::platform::qt {

// The monitor record of a toolkit screen.
Monitor monitor_of(const QScreen& screen);

// Create it on the GUI thread after the application object exists; it refreshes its snapshot
// there whenever a screen is added, removed or changes.
class QtScreens final : public QObject, public Screens {
  Q_OBJECT
 public:
  QtScreens();
  std::vector<Monitor> monitors() const override;
  Subscription subscribe(std::function<void()> on_change) override;

 private:
  void watch(QScreen* screen);
  // Takes the toolkit's screens into the snapshot (all but `except`), then tells the subscribers.
  void refresh(const QScreen* except = nullptr);

  mutable std::mutex mutex_;
  std::vector<Monitor> monitors_;
  Subscribers<> changed_;  // GUI thread
};

}  // namespace tavrin::platform::qt
