#include "shell/shell_page.h"

#include <QWebEngineView>

#include "shell/link_opener.h"
#include "shell/navigation_policy.h"
#include "shell/page_dialogs.h"

namespace tavrin::shell {

std::string_view renderer_ending(QWebEnginePage::RenderProcessTerminationStatus status) {
  switch (status) {
    case QWebEnginePage::NormalTerminationStatus: return "normal";
    case QWebEnginePage::AbnormalTerminationStatus: return "abnormal";
    case QWebEnginePage::CrashedTerminationStatus: return "crashed";
    case QWebEnginePage::KilledTerminationStatus: return "killed";
  }
  return "abnormal";
}

bool ShellPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool /*is_main_frame*/) {
  const auto decision = decide_navigation(url.scheme().toStdString(), url.host().toStdString(),
                                          type == NavigationTypeLinkClicked);
  switch (decision) {
    case NavigationDecision::Allow:
      return true;
    case NavigationDecision::OpenExternally:
      open_url_externally(url.toString(QUrl::FullyEncoded).toStdString());
      return false;
    case NavigationDecision::Drop:
      return false;
  }
  return false;
}

QWebEnginePage* ShellPage::createWindow(WebWindowType /*type*/) { return nullptr; }

void ShellPage::javaScriptAlert(const QUrl& /*security_origin*/, const QString& text) {
  run_page_dialog(QWebEngineView::forPage(this), PageDialogKind::Alert, text);
}

bool ShellPage::javaScriptConfirm(const QUrl& /*security_origin*/, const QString& text) {
  return run_page_dialog(QWebEngineView::forPage(this), PageDialogKind::Confirm, text);
}

}  // namespace tavrin::shell
