/*
 * Carries a page's calls to the router and the answers and events back as signals. Each call first
 * gets a responder bound to its id, then passes the origin check, then has its arguments read; a
 * failure at either step is answered through that responder and the router never sees the call.
 */
#include "shell/page_bridge.h"

#include <QMetaObject>
#include <QThread>
#include <QWebEnginePage>

#include "platform/qt/qt_text.h"
#include "shell/navigation_policy.h"
#include "shell/page_args.h"
#include "shell/page_bridge_answers.h"

namespace tavrin::shell {

PageBridge::PageBridge(std::string window_label, QWebEnginePage* page, Router router, PageSideways sideways,
                       QObject* parent)
    : QObject(parent),
      label_(std::move(window_label)),
      page_(page),
      router_(std::move(router)),
      sideways_(std::move(sideways)) {}

bridge::Responder PageBridge::make_responder(int id) {
  QPointer<PageBridge> self(this);
  return bridge::Responder([self, id, answers = sideways_.answers](bool ok, bridge::JsonText payload) {
    auto send = [self, id, ok, answers, payload = std::move(payload)]() {
      if (!self) return;
      // Sent in the same order as every other answer and event; the page holds back what
      // comes after it until it has read the bytes.
      if (ok && payload.owner && payload.text.size() >= kAnswerByTokenBytes && answers) {
        // When the store gives no token, the answer falls through to the ordinary reply below and
        // still arrives, only over the channel.
        if (auto token = answers->put({payload.owner, payload.text})) {
          Q_EMIT self->replyByToken(id, QString::fromLatin1(token->data(), static_cast<qsizetype>(token->size())));
          return;
        }
      }
      Q_EMIT self->reply(id, ok, platform::qt::utf8_qstring(payload.text));
    };
    if (!self) return;
    if (QThread::currentThread() == self->thread()) {
      send();
    } else {
      // An answer given on another thread is queued to the bridge's own; one given on that thread
      // is emitted at once, possibly before invoke has returned.
      QMetaObject::invokeMethod(self.data(), std::move(send), Qt::QueuedConnection);
    }
  });
}

bool PageBridge::own_page() const {
  // A page already destroyed reads as null here, and the empty URL that stands in has no scheme,
  // so it fails the origin check.
  const QUrl url = page_ ? page_->url() : QUrl();
  return is_own_origin(url.scheme().toStdString(), url.host().toStdString());
}

bool PageBridge::from_own_page(bridge::Responder& responder) const {
  if (own_page()) return true;
  responder.answer(base::Failure{"refused: the calling page is not one of the program's own pages"});
  return false;
}

void PageBridge::invoke(int id, const QString& name, const QJsonValue& args_value) {
  bridge::Responder responder = make_responder(id);
  if (!from_own_page(responder)) return;
  auto args = read_page_args(args_value);
  if (auto* failure = std::get_if<base::Failure>(&args)) {
    responder.answer(std::move(*failure));
    return;
  }
  // From here the request owns the responder, so the answer is up to whoever holds the request.
  router_(bridge::CommandRequest{label_, name.toStdString(), std::move(std::get<nlohmann::json>(args)), std::move(responder)});
}

void PageBridge::invokeUploaded(int id, const QString& name, const QString& token) {
  bridge::Responder responder = make_responder(id);
  if (!from_own_page(responder)) return;
  // Taken only after the origin check, so a refused call does not use up the token. Without an
  // argument store every token fails the same way.
  auto args = sideways_.arguments ? sideways_.arguments->take(token.toStdString()) : std::nullopt;
  if (!args) {
    responder.answer(base::Failure{"the uploaded arguments are gone (read before, or kept too long)"});
    return;
  }
  router_(bridge::CommandRequest{label_, name.toStdString(), std::move(*args), std::move(responder)});
}

void PageBridge::painted() {
  if (own_page()) Q_EMIT firstPaint();
}

void PageBridge::send_event(const std::string& name, const std::string& payload_json) {
  // An event nobody listens to yet is dropped, not kept for a later listen.
  if (listened_.count(name) == 0) return;
  Q_EMIT event(platform::qt::utf8_qstring(name), platform::qt::utf8_qstring(payload_json));
}

}  // namespace tavrin::shell
