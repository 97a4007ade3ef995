#pragma once
// What a window does with a navigation: only our own origin may load in it.
#include <string_view>

namespace tavrin::shell {

enum class NavigationDecision {
  Allow,           // our own pages
  OpenExternally,  // a link to http(s), mailto or tel: handed to the system's opener
  Drop,            // anything else
};

// `scheme` and `host` as the web engine canonicalised them (lower case).
bool is_own_origin(std::string_view scheme, std::string_view host);

// `link_click`: the navigation comes from the user following a link.
NavigationDecision decide_navigation(std::string_view scheme, std::string_view host, bool link_click);

// The link opener's scope: mailto:, tel:, http: and https: (scheme in any letter case).
bool opener_allows_scheme(std::string_view scheme);

}  // namespace tavrin::shell
