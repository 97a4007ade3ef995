#include "shell/navigation_policy.h"

#include <gtest/gtest.h>

#include "shell/permissions.h"

namespace tavrin::shell {
namespace {

TEST(NavigationPolicy, OnlyOurOriginLoadsAndOnlyLinksToTheOpenerScopeLeave) {
  struct Case {
    const char* scheme;
    const char* host;
    bool link;
    NavigationDecision expected;
  };
  using D = NavigationDecision;
  const Case cases[] = {
      {"app", "localhost", false, D::Allow},
      {"app", "localhost", true, D::Allow},
      {"app", "evil", true, D::Drop},
      {"https", "example.com", true, D::OpenExternally},
      {"http", "example.com", true, D::OpenExternally},
      {"mailto", "", true, D::OpenExternally},
      {"tel", "", true, D::OpenExternally},
      {"https", "example.com", false, D::Drop},  // scripted navigation, redirects
      {"file", "", true, D::Drop},
      {"javascript", "", true, D::Drop},
      {"tavrin", "auth-callback", true, D::Drop},
      {"data", "", false, D::Drop},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_navigation(c.scheme, c.host, c.link), c.expected) << c.scheme << "://" << c.host;
  }
}

TEST(NavigationPolicy, OriginCheckOfTheBridge) {
  EXPECT_TRUE(is_own_origin("app", "localhost"));
  EXPECT_FALSE(is_own_origin("https", "localhost"));
  EXPECT_FALSE(is_own_origin("app", "localhost.evil"));
  EXPECT_FALSE(is_own_origin("", ""));
  EXPECT_FALSE(is_own_origin("about", ""));
}

TEST(NavigationPolicy, OpenerScopeIgnoresLetterCase) {
  EXPECT_TRUE(opener_allows_scheme("HTTPS"));
  EXPECT_TRUE(opener_allows_scheme("MailTo"));
  EXPECT_FALSE(opener_allows_scheme("ftp"));
  EXPECT_FALSE(opener_allows_scheme("file"));
}

TEST(Permissions, TheGrantedListHasItsHundredAndThreeOperations) {
  EXPECT_EQ(granted_operations().size(), 103u);
  for (const char* granted : {"window|start_dragging", "event|emit", "opener|open_url", "app|version"}) {
    EXPECT_TRUE(is_granted(granted)) << granted;
  }
  for (const char* refused : {"window|hide", "window|show", "window|set_position", "window|create",
                              "global-shortcut|register", "opener|open_path", "webview|create"}) {
    EXPECT_FALSE(is_granted(refused)) << refused;
  }
}

}  // namespace
}  // namespace tavrin::shell
