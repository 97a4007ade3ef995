#pragma once
// The object each page reaches over its web channel. Calls come in as (id, name, arguments
// as the channel parsed them); answers and events go out as signals, always on the GUI thread.
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "bridge/request.h"

class QWebEnginePage;

namespace tavrin::shell {

class PageAnswers;
class PageArguments;

// Where a page's large values travel aside from the channel: answers it reads from the asset
// scheme, arguments it uploads to `upload_url` (empty: none are uploaded). Null stores: all
// goes over the channel.
struct PageSideways {
  std::shared_ptr<PageAnswers> answers;
  std::shared_ptr<PageArguments> arguments;
  QString upload_url;
};

class PageBridge final : public QObject {
  Q_OBJECT
  // Read once by the page's script when its channel opens.
  Q_PROPERTY(QString uploadUrl READ upload_url CONSTANT)

 public:
  using Router = std::function<void(bridge::CommandRequest)>;

  PageBridge(std::string window_label, QWebEnginePage* page, Router router, PageSideways sideways, QObject* parent);

  const std::string& window_label() const { return label_; }

  // Sends an event to this page when it listens to `name`. GUI thread only.
  void send_event(const std::string& name, const std::string& payload_json);

  void listen(const std::string& name) { listened_.insert(name); }
  void unlisten(const std::string& name) { listened_.erase(name); }

  // Called from JavaScript. The page must be of our own origin, else the call is refused.
  Q_INVOKABLE void invoke(int id, const QString& name, const QJsonValue& args);

  // The same call with the arguments the page uploaded under `token` (read once). A token
  // that names nothing (unknown, read before or expired) fails the call.
  Q_INVOKABLE void invokeUploaded(int id, const QString& name, const QString& token);

  QString upload_url() const { return sideways_.upload_url; }

  // Called from JavaScript once, when the page has painted its first content. Calls from a
  // page of another origin are ignored.
  Q_INVOKABLE void painted();

 Q_SIGNALS:
  void reply(int id, bool ok, const QString& payload);
  // A successful answer the page reads once from the asset scheme under `token`.
  void replyByToken(int id, const QString& token);
  void event(const QString& name, const QString& payload_json);
  // The page has painted its first content.
  void firstPaint();

 private:
  bridge::Responder make_responder(int id);
  bool own_page() const;
  // Whether the page is one of ours; else `responder` is answered with the refusal.
  bool from_own_page(bridge::Responder& responder) const;

  std::string label_;
  QPointer<QWebEnginePage> page_;
  Router router_;
  PageSideways sideways_;
  std::set<std::string> listened_;
};

}  // namespace tavrin::shell
