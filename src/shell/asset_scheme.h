#pragma once
// The app:// scheme that serves the embedded pages at app://localhost/.
#include <QWebEngineUrlSchemeHandler>

namespace tavrin::shell {

inline constexpr char kAssetScheme[] = "app";
inline constexpr char kAssetHost[] = "localhost";

// Must run before the application object exists: a secure, CORS-enabled host scheme, so the
// pages are a secure context (Web Crypto, the async clipboard) and own their local storage.
void register_asset_scheme();

class AssetSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace tavrin::shell
