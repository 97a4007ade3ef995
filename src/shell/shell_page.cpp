/*
 * Holds a page to the addresses that may_navigate accepts, at two points. acceptNavigationRequest
 * judges a navigation before it starts, and keep_on_our_pages judges the address the engine
 * reports afterwards, going back to the last accepted one if it is refused. Both pass through
 * may_load, so one policy decides. Requests for new windows and script dialogs are answered
 * without showing anything.
 */
#include "shell/shell_page.h"

#include "shell/navigation_policy.h"

#include "base/diag_log.h"

#include <QMetaObject>
#include <string>

namespace tavrin::shell {

std::string_view renderer_ending(QWebEnginePage::RenderProcessTerminationStatus status) {
  switch (status) {
    case QWebEnginePage::NormalTerminationStatus: return "normal";
    case QWebEnginePage::AbnormalTerminationStatus: return "abnormal";
    case QWebEnginePage::CrashedTerminationStatus: return "crashed";
    case QWebEnginePage::KilledTerminationStatus: return "killed";
  }
  // Reached only by a value outside the four cases; with no default label, a compiler can warn
  // when the enum gains one.
  return "abnormal";
}

namespace {

NavigationKind kind_of(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return NavigationKind::LinkClicked;
    case QWebEnginePage::NavigationTypeTyped: return NavigationKind::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted: return NavigationKind::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return NavigationKind::BackForward;
    case QWebEnginePage::NavigationTypeReload: return NavigationKind::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return NavigationKind::Redirect;
    case QWebEnginePage::NavigationTypeOther: return NavigationKind::Other;
  }
  return NavigationKind::Other;
}

bool may_load(const QUrl& url, NavigationKind kind, bool main_frame) {
  const std::string scheme = url.scheme().toStdString();
  const std::string host = url.host().toStdString();
  // Fully encoded, so an escape such as %2F reaches the policy as written and not as a slash.
  const std::string path = url.path(QUrl::FullyEncoded).toStdString();
  return may_navigate({scheme, host, path, kind, main_frame});
}

}  // namespace

ShellPage::ShellPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::urlChanged, this, &ShellPage::keep_on_our_pages);
}

void ShellPage::keep_on_our_pages(const QUrl& url) {
  if (url.isEmpty()) return;
  if (may_load(url, NavigationKind::Other, true)) {
    last_own_url_ = url;
    return;
  }
  // Before a first accepted address there is nothing to go back to.
  if (!last_own_url_.isValid()) return;
  // Not from inside the engine's notice.
  QMetaObject::invokeMethod(this, [this] { setUrl(last_own_url_); }, Qt::QueuedConnection);
}

bool ShellPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) {
  return may_load(url, kind_of(type), is_main_frame);
}

// Null tells the engine that no window was made, so the request for one is dropped.
QWebEnginePage* ShellPage::createWindow(WebWindowType /*type*/) { return nullptr; }

void ShellPage::javaScriptAlert(const QUrl& /*security_origin*/, const QString& /*text*/) {
  base::diag_log("page: a browser alert was not shown");
}

bool ShellPage::javaScriptConfirm(const QUrl& /*security_origin*/, const QString& /*text*/) {
  base::diag_log("page: a browser confirm was not shown -> Cancel");
  return false;
}

}  // namespace tavrin::shell
