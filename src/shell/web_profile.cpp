/*
 * Builds the named web engine profile, places its storage in the given folder or leaves the
 * engine's default, and installs the handler that serves the page scheme from the shared assets
 * and answers.
 */
#include "shell/web_profile.h"

#include "shell/asset_scheme.h"

namespace tavrin::shell {

std::unique_ptr<QWebEngineProfile> make_web_profile(const std::optional<std::filesystem::path>& folder,
                                                    std::shared_ptr<AssetCache> assets,
                                                    std::shared_ptr<PageAnswers> answers) {
  auto profile = std::make_unique<QWebEngineProfile>(QString::fromLatin1(kProfileName));
  if (folder) {
    const QString path = QString::fromStdString(folder->string());
    profile->setPersistentStoragePath(path);
    // The cache sits inside the storage folder, so one folder holds both.
    profile->setCachePath(path + QStringLiteral("/cache"));
  }
  // The handler is owned by the profile.
  profile->installUrlSchemeHandler(kAssetScheme, new AssetSchemeHandler(std::move(assets), std::move(answers), profile.get()));
  return profile;
}

}  // namespace tavrin::shell
