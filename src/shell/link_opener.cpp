#include "shell/link_opener.h"

#include <QProcess>
#include <QUrl>

#include "shell/navigation_policy.h"

namespace tavrin::shell {

std::optional<std::string> open_url_externally(std::string_view url) {
  const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!parsed.isValid() || !opener_allows_scheme(parsed.scheme().toStdString())) {
    return "not allowed to open " + std::string(url) + ": only mailto:, tel:, http: and https: URLs";
  }
  // Hand the text on as it came: re-encoding could change what the handler receives.
  const QString text = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
  if (!QProcess::startDetached(QStringLiteral("xdg-open"), {text})) {
    return "could not start xdg-open";
  }
  return std::nullopt;
}

}  // namespace tavrin::shell
