/*
 * Registers the pages' URL scheme and answers its requests from memory. A request passes the host
 * and method check first, then goes either to serve_answer, when its path holds an answer token,
 * or to the asset cache. Both ways end in a SharedBuffer handed to the job, which keeps the bytes
 * alive while the engine reads them after the handler has returned.
 */
#include "shell/asset_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "shell/asset_store.h"
#include "shell/navigation_policy.h"
#include "shell/page_bridge_answers.h"

namespace tavrin::shell {

void register_asset_scheme() {
  QWebEngineUrlScheme scheme(kAssetScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

namespace {

// Reads bytes in place: the buffer keeps them alive through `owner` and never copies them.
class SharedBuffer final : public QBuffer {
 public:
  SharedBuffer(std::shared_ptr<const void> owner, std::string_view bytes, QObject* parent)
      : QBuffer(parent), owner_(std::move(owner)) {
    // fromRawData only points at the bytes, so they must live as long as owner_. The data is set
    // before open, since QBuffer ignores setData while it is open.
    setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    open(QIODevice::ReadOnly);
  }

 private:
  std::shared_ptr<const void> owner_;
};

}  // namespace

AssetSchemeHandler::AssetSchemeHandler(std::shared_ptr<AssetCache> assets, std::shared_ptr<PageAnswers> answers,
                                       QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(std::move(assets)), answers_(std::move(answers)) {}

void AssetSchemeHandler::serve_answer(QWebEngineUrlRequestJob* job, std::string_view token) {
  // Only our own pages may read an answer; anything else leaves it waiting for them.
  const QUrl from = job->initiator();
  // Checked before take, so a refused request does not use up the answer.
  if (!answers_ || !is_own_origin(from.scheme().toStdString(), from.host().toStdString())) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  auto answer = answers_->take(token);
  if (!answer) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* buffer = new SharedBuffer(std::move(answer->owner), answer->text, job);
  job->reply(QByteArrayLiteral("application/json"), buffer);
}

void AssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(kAssetHost) || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const std::string path = url.path().toStdString();
  // Answer paths are tried before the assets, so an asset under such a path would not be reached.
  if (const auto token = answer_token_of_path(path)) {
    serve_answer(job, *token);
    return;
  }
  auto asset = assets_->get(path);
  if (!asset) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The job reads the buffer after this returns; the job owns it through the parent.
  auto* buffer = new SharedBuffer(asset, asset->bytes, job);
  // The type is a view with no promised end mark, so its length is passed along.
  job->reply(QByteArray(asset->mime.data(), static_cast<qsizetype>(asset->mime.size())), buffer);
}

}  // namespace tavrin::shell
