#pragma once
// A window's page: keeps every frame on our own origin and refuses new windows.
#include <QWebEnginePage>

namespace tavrin::shell {

class ShellPage final : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace tavrin::shell
