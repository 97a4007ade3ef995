#include "shell/navigation_policy.h"

#include <gtest/gtest.h>

#include "shell/permissions.h"

namespace tavrin::shell {
namespace {

TEST(NavigationPolicy, NoWindowLeavesOurPagesAndNothingIsOpenedFromANavigation) {
  using K = NavigationKind;
  struct Case {
    const char* scheme;
    const char* host;
    const char* path;
    K kind;
    bool main_frame;
    bool allowed;
  };
  const Case cases[] = {
      // Our document: the first load, links and scripts to it (any query or hash), reload,
      // back and forward, a redirect to it.
      {"app", "localhost", "/index.html", K::Typed, true, true},
      {"app", "localhost", "/", K::Typed, true, true},
      {"app", "localhost", "", K::LinkClicked, true, true},
      {"app", "localhost", "/index.html", K::LinkClicked, true, true},
      {"app", "localhost", "/index.html", K::Reload, true, true},
      {"app", "localhost", "/index.html", K::BackForward, true, true},
      {"app", "localhost", "/index.html", K::Redirect, true, true},
      {"app", "localhost", "/index.html", K::Other, true, true},
      // A form, even to our own address (a POST ends on the engine's error page).
      {"app", "localhost", "/index.html", K::FormSubmitted, true, false},
      {"app", "localhost", "/index.html", K::FormSubmitted, false, false},
      // Not our document: an asset or a missing path would blank the window.
      {"app", "localhost", "/assets/index.js", K::LinkClicked, true, false},
      {"app", "localhost", "/nothing", K::Typed, true, false},
      {"app", "localhost", "/vessa.svg", K::Other, false, true},  // a frame of ours may show one
      // Away: dropped whatever began it; links to the outside are the click watcher's.
      {"https", "example.com", "/", K::LinkClicked, true, false},
      {"http", "example.com", "/", K::LinkClicked, true, false},
      {"https", "example.com", "/", K::Redirect, true, false},
      {"https", "example.com", "/", K::FormSubmitted, true, false},
      {"mailto", "", "a@example.com", K::LinkClicked, true, false},
      {"tel", "", "+100", K::LinkClicked, true, false},
      {"about", "", "blank", K::LinkClicked, true, false},
      {"about", "", "blank", K::Other, false, false},
      {"data", "", "text/html,x", K::Typed, true, false},
      {"file", "", "/etc/passwd", K::LinkClicked, true, false},
      {"javascript", "", "alert(1)", K::LinkClicked, true, false},
      {"tavrin", "auth-callback", "", K::LinkClicked, true, false},
      {"app", "evil", "/index.html", K::LinkClicked, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(may_navigate({c.scheme, c.host, c.path, c.kind, c.main_frame}), c.allowed)
        << c.scheme << "://" << c.host << c.path << " kind " << static_cast<int>(c.kind)
        << (c.main_frame ? " main frame" : " sub-frame");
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
