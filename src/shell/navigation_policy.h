#pragma once
// What a window does with a navigation: no window ever leaves our own pages.
#include <string_view>

namespace tavrin::shell {

// How the engine says a navigation began. A script's navigation arrives as a link click: the
// engine cannot tell them apart, so links to the outside are opened by the page's click
// watcher (trusted clicks only), never from here.
enum class NavigationKind { LinkClicked, Typed, FormSubmitted, BackForward, Reload, Redirect, Other };

struct Navigation {
  std::string_view scheme;  // as the engine canonicalised it (lower case)
  std::string_view host;
  std::string_view path;
  NavigationKind kind = NavigationKind::Other;
  bool main_frame = true;
};

// A main frame loads only our document (app://localhost/ or /index.html, any query or
// fragment), by a load, link, reload, back or forward, never by a form; a sub-frame only
// something of our origin, never by a form either. Everything else is dropped: nothing is
// opened from here.
bool may_navigate(const Navigation& navigation);

// `scheme` and `host` as the web engine canonicalised them (lower case).
bool is_own_origin(std::string_view scheme, std::string_view host);

// The link opener's scope: mailto:, tel:, http: and https: (scheme in any letter case).
bool opener_allows_scheme(std::string_view scheme);

}  // namespace tavrin::shell
