#include "shell/asset_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "shell/asset_store.h"

namespace tavrin::shell {

void register_asset_scheme() {
  QWebEngineUrlScheme scheme(kAssetScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

namespace {

// Reads an asset in place: the buffer keeps the cached bytes alive and never copies them.
class AssetBuffer final : public QBuffer {
 public:
  AssetBuffer(std::shared_ptr<const Asset> asset, QObject* parent) : QBuffer(parent), asset_(std::move(asset)) {
    setData(QByteArray::fromRawData(asset_->bytes.data(), static_cast<qsizetype>(asset_->bytes.size())));
    open(QIODevice::ReadOnly);
  }

 private:
  std::shared_ptr<const Asset> asset_;
};

}  // namespace

AssetSchemeHandler::AssetSchemeHandler(std::shared_ptr<AssetCache> assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(std::move(assets)) {}

void AssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(kAssetHost) || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  auto asset = assets_->get(url.path().toStdString());
  if (!asset) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The job reads the buffer after this returns; the job owns it through the parent.
  auto* buffer = new AssetBuffer(asset, job);
  job->reply(QByteArray(asset->mime.data(), static_cast<qsizetype>(asset->mime.size())), buffer);
}

}  // namespace tavrin::shell
