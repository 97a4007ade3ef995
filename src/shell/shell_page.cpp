#include "shell/shell_page.h"

#include "shell/link_opener.h"
#include "shell/navigation_policy.h"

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

}  // namespace tavrin::shell
