/*
 * Uses weak pointers to see what an AssetCache keeps: a page fetched before release() outlives its
 * callers, while one fetched afterwards dies with the last shared pointer handed out.
 */
#include "shell/asset_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/embedded_assets.h"

namespace tavrin::shell {
namespace {

// Over the program's own pages: the start page is the smallest asset every build has.
TEST(AssetCache, KeepsDecompressedPagesUntilReleasedThenServesWithoutKeeping) {
  AssetCache cache(embedded_pages());
  std::weak_ptr<const Asset> kept;
  {
    const auto page = cache.get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->mime, "text/html;charset=utf-8");
    EXPECT_NE(page->bytes.find("<div id=\"root\">"), std::string::npos);
    // Shared pointers compare by address, so this asks for the very same object under both paths,
    // not for equal contents.
    EXPECT_EQ(cache.get("/index.html"), page);  // decompressed once
    kept = page;
  }
  EXPECT_FALSE(kept.expired());

  cache.release();
  EXPECT_TRUE(kept.expired());
  std::weak_ptr<const Asset> served;
  {
    const auto page = cache.get("/index.html");
    ASSERT_TRUE(page);
    EXPECT_NE(page->bytes.find("<div id=\"root\">"), std::string::npos);
    served = page;
  }
  EXPECT_TRUE(served.expired());
  EXPECT_EQ(cache.get("/assets/none.js"), nullptr);
}

TEST(AssetCache, WarmingAfterReleaseKeepsNothing) {
  AssetCache cache(embedded_pages());
  cache.release();
  cache.warm();
  // The temporary shared pointer dies with this statement, so a live weak pointer afterwards would
  // mean that the cache had stored the page.
  std::weak_ptr<const Asset> served = cache.get("/");
  EXPECT_TRUE(served.expired());
}

}  // namespace
}  // namespace tavrin::shell
