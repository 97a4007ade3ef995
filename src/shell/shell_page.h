#pragma once
// A window's page: keeps every frame on our own origin and refuses new windows.
#include <QUrl>
#include <QWebEnginePage>
#include <string_view>

namespace tavrin::shell {

class ShellPage final : public QWebEnginePage {
  Q_OBJECT
 public:
  ShellPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  // The pages ask and tell in their own dialogs, never in the browser's blocking boxes. A stray
  // alert or confirm shows no stock message box: it is noted in the diagnostic log, and a
  // confirm answers Cancel.
  void javaScriptAlert(const QUrl& security_origin, const QString& text) override;
  bool javaScriptConfirm(const QUrl& security_origin, const QString& text) override;

 private:
  // Some navigations (about:blank) never reach the check above, and the page's own guard runs
  // in reach of its scripts: a main frame found elsewhere loads our page it left again.
  void keep_on_our_pages(const QUrl& url);

  QUrl last_own_url_;
};

// How a renderer ended, as the diagnostic line names it: normal, abnormal, crashed or killed.
std::string_view renderer_ending(QWebEnginePage::RenderProcessTerminationStatus status);

}  // namespace tavrin::shell
