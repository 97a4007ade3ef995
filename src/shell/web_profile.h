#pragma once
// The one persistent web profile that all four windows share.
#include <QWebEngineProfile>
#include <filesystem>
#include <memory>
#include <optional>

namespace tavrin::shell {

inline constexpr char kProfileName[] = "tavrin";

class AssetCache;
class PageAnswers;

// A named (never off-the-record) profile that serves our pages from `assets` and the large
// answers kept in `answers`. With a folder, the profile keeps its storage there; without, at
// the engine's default place for the named profile.
std::unique_ptr<QWebEngineProfile> make_web_profile(const std::optional<std::filesystem::path>& folder,
                                                    std::shared_ptr<AssetCache> assets,
                                                    std::shared_ptr<PageAnswers> answers);

}  // namespace tavrin::shell
