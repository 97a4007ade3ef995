#pragma once
// The tray icon with its menu of two items, and the start-up step that builds it.
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "base/result.h"

class QMenu;

namespace tavrin::app {
struct Services;
}

namespace tavrin::app {

struct TrayMenuItem {
  std::string id;
  std::string text;
};

class TrayIcon final : public QObject {
  Q_OBJECT
 public:
  // Builds the tray; a failure when the desktop has no tray host.
  static base::Result<std::unique_ptr<TrayIcon>> create(
      const std::string& id, const std::string& tooltip, const QIcon& icon,
      const std::vector<TrayMenuItem>& items);
  ~TrayIcon() override;

  const std::string& id() const { return id_; }

  // Called with the id of the chosen menu item.
  std::function<void(const std::string&)> on_menu_item;
  // Called for every activation of the icon (the menu opens on a right click by itself).
  std::function<void(QSystemTrayIcon::ActivationReason)> on_icon_event;

 private:
  TrayIcon(std::string id, const QIcon& icon);

  std::string id_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

// Start-up's tray step: the tray `tavrin-tray` with its tooltip and its two items, `open`
// (brings the main window forward) and `quit` (exit code 0); a left click on the icon brings
// the main window forward too. On failure writes its console line and builds nothing.
void build_tray(Services& services, const QIcon& icon);

}  // namespace tavrin::app
