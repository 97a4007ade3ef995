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
class PageAnswers;

// Answers from `assets`, which hold the pages decompressed once; a request only looks up and
// hands over bytes that are already in memory. Under the reserved answer path it hands a
// page of our own the large answer kept for it, once.
class AssetSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  AssetSchemeHandler(std::shared_ptr<AssetCache> assets, std::shared_ptr<PageAnswers> answers, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  void serve_answer(QWebEngineUrlRequestJob* job, std::string_view token);

  std::shared_ptr<AssetCache> assets_;
  std::shared_ptr<PageAnswers> answers_;
};

}  // namespace tavrin::shell
