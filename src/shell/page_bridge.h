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

class PageBridge final : public QObject {
  Q_OBJECT
 public:
  using Router = std::function<void(bridge::CommandRequest)>;

  // Large answers are kept in `answers` and the page reads them from the asset scheme; null:
  // every answer goes over the channel.
  PageBridge(std::string window_label, QWebEnginePage* page, Router router, std::shared_ptr<PageAnswers> answers,
             QObject* parent);

  const std::string& window_label() const { return label_; }

  // Sends an event to this page when it listens to `name`. GUI thread only.
  void send_event(const std::string& name, const std::string& payload_json);

  void listen(const std::string& name) { listened_.insert(name); }
  void unlisten(const std::string& name) { listened_.erase(name); }

  // Called from JavaScript. The page must be of our own origin, else the call is refused.
  Q_INVOKABLE void invoke(int id, const QString& name, const QJsonValue& args);

 Q_SIGNALS:
  void reply(int id, bool ok, const QString& payload);
  // A successful answer the page reads once from the asset scheme under `token`.
  void replyByToken(int id, const QString& token);
  void event(const QString& name, const QString& payload_json);

 private:
  bridge::Responder make_responder(int id);

  std::string label_;
  QPointer<QWebEnginePage> page_;
  Router router_;
  std::shared_ptr<PageAnswers> answers_;
  std::set<std::string> listened_;
};

}  // namespace tavrin::shell
