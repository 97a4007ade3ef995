#pragma once
// A window's page: keeps every frame on our own origin and refuses new windows.
#include <QWebEnginePage>
#include <string_view>

namespace tavrin::shell {

class ShellPage final : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  // The page's alert and confirm as the program's own dialogs.
  void javaScriptAlert(const QUrl& security_origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& security_origin, const QString& text) override;
};

// How a renderer ended, as the diagnostic line names it: normal, abnormal, crashed or killed.
std::string_view renderer_ending(QWebEnginePage::RenderProcessTerminationStatus status);

}  // namespace tavrin::shell
