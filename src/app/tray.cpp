/*
 * Shows the system tray icon and turns its menu choices and activations into calls on the
 * application's services. build_tray asks TrayIcon::create for a finished icon, stores it in
 * Services and then fills the two callbacks. Qt's signals reach those callbacks through lambdas
 * that look them up at the moment of the event.
 */
#include "app/tray.h"

#include <QAction>
#include <QMenu>

#include "app/services.h"
#include "base/console.h"
#include "base/product.h"

namespace tavrin::app {

TrayIcon::TrayIcon(std::string id, const QIcon& icon)
    : id_(std::move(id)), menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>(icon)) {}

TrayIcon::~TrayIcon() = default;

base::Result<std::unique_ptr<TrayIcon>> TrayIcon::create(
    const std::string& id, const std::string& tooltip, const QIcon& icon,
    const std::vector<TrayMenuItem>& items) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    return base::Failure{"no system tray is available on this desktop"};
  }
  std::unique_ptr<TrayIcon> tray(new TrayIcon(id, icon));
  TrayIcon* self = tray.get();
  for (const auto& item : items) {
    QAction* action = self->menu_->addAction(QString::fromStdString(item.text));
    const std::string item_id = item.id;
    // The item's id is copied into the lambda, since `items` belongs to the caller. The callback
    // is still empty when create returns, hence the check before each call.
    QObject::connect(action, &QAction::triggered, self, [self, item_id] {
      if (self->on_menu_item) self->on_menu_item(item_id);
    });
  }
  self->icon_->setToolTip(QString::fromStdString(tooltip));
  // QSystemTrayIcon does not own its context menu. Because icon_ is declared after menu_, it is
  // destroyed first, while the menu still exists.
  self->icon_->setContextMenu(self->menu_.get());
  QObject::connect(self->icon_.get(), &QSystemTrayIcon::activated, self,
                   [self](QSystemTrayIcon::ActivationReason reason) {
                     if (self->on_icon_event) self->on_icon_event(reason);
                   });
  self->icon_->show();
  return tray;
}

void build_tray(Services& services, const QIcon& icon) {
  auto tray = TrayIcon::create("tavrin-tray", base::kProductName, icon,
                               {{"open", "打开主界面"}, {"quit", std::string("退出") + base::kProductName}});
  if (const auto error = base::error_of(tray)) {
    base::console::write(base::console::tray_failed(*error));
    return;
  }
  services.tray = std::move(std::get<std::unique_ptr<TrayIcon>>(tray));
  // The callbacks hold `services` by reference, so it must stay alive as long as the tray it
  // stores.
  services.tray->on_menu_item = [&services](const std::string& id) {
    if (id == "open") {
      services.show_main_window();
    } else if (id == "quit") {
      services.request_exit(0);
    }
  };
  services.tray->on_icon_event = [&services](QSystemTrayIcon::ActivationReason reason) {
    // The menu opens on a right click by itself.
    if (reason == QSystemTrayIcon::Trigger) services.show_main_window();
  };
}

}  // namespace tavrin::app
