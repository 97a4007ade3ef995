#pragma once
// The app:// scheme that serves the embedded pages at app://localhost/.
#include <QWebEngineUrlSchemeHandler>
#include <memory>

namespace tavrin::shell {

inline constexpr char kAssetScheme[] = "app";
inline constexpr char kAssetHost[] = "localhost";

// Must run before the application object exists: a secure, CORS-enabled host scheme, so the
// pages are a secure context (Web Crypto, the async clipboard) and own their local storage.
void register_asset_scheme();

class AssetCache;

// Answers from `assets`, which hold the pages decompressed once; a request only looks up and
// hands over bytes that are already in memory.
class AssetSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  AssetSchemeHandler(std::shared_ptr<AssetCache> assets, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::shared_ptr<AssetCache> assets_;
};

}  // namespace tavrin::shell
